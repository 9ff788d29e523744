// The game directory, remembered across runs in the file "blood" in the
// current directory and asked for on the first run; and the probe for the
// add-on's art, which decides whether the add-on modes are offered.
#ifndef QUENTHRA_FILES_GAMEDIRECTORYFILE_H
#define QUENTHRA_FILES_GAMEDIRECTORYFILE_H

class GameFilesUi;
struct LaunchSettings;

inline constexpr const char kGameDirectoryFile[] = "blood";
inline constexpr const char kAddOnProbeFile[] = "CPART15.AR_";

// Sets m_strGameDirectory from the file; when that is no drive-qualified
// path, asks the user to locate the game (which may end the program).
void LoadGameDirectory(LaunchSettings& settings, GameFilesUi& ui);

// Asks for blood.exe and remembers its folder, or ends the program when the
// pick is not drive-qualified.
void LocateGame(LaunchSettings& settings, GameFilesUi& ui);

// Disables the add-on modes when the add-on's art cannot be opened here.
void ProbeAddOn(GameFilesUi& ui);

#endif
