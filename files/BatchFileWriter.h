// WriteBatchFile: the Generate Batch File action. Writes the composed
// command line into a batch file that the user names; in the add-on modes
// the art renames stand around it, so running the file repeats a play.
#ifndef QUENTHRA_FILES_BATCHFILEWRITER_H
#define QUENTHRA_FILES_BATCHFILEWRITER_H

#include <string>

class GameFilesUi;
class SettingsView;
struct LaunchSettings;

// The file's whole content for the settings as composed.
std::string BatchFileText(const LaunchSettings& settings);

void WriteBatchFile(LaunchSettings& settings, SettingsView& view, GameFilesUi& ui);

#endif
