// LaunchGame: the Play action. Composes the command line from the controls
// and starts the game: directly in the base modes, and in the add-on modes
// through the command interpreter with the add-on's art swapped in until
// the game has ended.
#ifndef QUENTHRA_CORE_GAMELAUNCHER_H
#define QUENTHRA_CORE_GAMELAUNCHER_H

class FileSystem;
class ProgramRunner;
class SettingsView;
struct LaunchSettings;

// Appended to the command line in the add-on modes, after everything the
// composer wrote, its own " -ini " switches included.
inline constexpr const char kAddOnIniSwitch[] = " -ini cryptic.ini";

void LaunchGame(LaunchSettings& settings, SettingsView& view, ProgramRunner& runner,
                FileSystem& files);

#endif
