// WriteBatchFile: the Generate Batch File action. Writes the composed
// command line into a batch file that the user names; in the add-on modes
// the art renames stand around it, so running the file repeats a play.
#ifndef QUENTHRA_FILES_BATCHFILEWRITER_H
#define QUENTHRA_FILES_BATCHFILEWRITER_H

#include <functional>
#include <string>

#include "core/OsError.h"

class FileStore;
class GameFilesUi;
class SettingsView;
struct LaunchPlan;
struct LaunchSettings;

// The file's whole content: the plan's renames as lines around its command.
std::string BatchFileText(const LaunchPlan& plan);

// Asked once the line is composed and before the file is named, with the
// record as read: false stops there, as a cancelled dialog does.
using BatchFileCheck = std::function<bool(const LaunchPlan& plan, const LaunchSettings& asRead)>;

// Writes the file whole or not at all. A file that cannot be written is
// named to the user with the system's reason, and the reason is returned;
// a cancelled dialog is no failure.
OsStatus WriteBatchFile(LaunchSettings& settings, SettingsView& view, GameFilesUi& ui,
                        FileStore& store, const BatchFileCheck& goOn = {});

#endif
