// The game directory, remembered across runs in the file "blood" in the
// current directory and asked for on the first run; and the probe for the
// add-on's art, which decides whether the add-on modes are offered. What
// the dialog makes of the answers (ending the program on a refused pick,
// disabling the add-on modes) is up to the dialog.
#ifndef QUENTHRA_FILES_GAMEDIRECTORYFILE_H
#define QUENTHRA_FILES_GAMEDIRECTORYFILE_H

#include <cstddef>
#include <optional>
#include <string>

#include "core/OsError.h"

class FileStore;
class GameFilesUi;
struct LaunchSettings;

inline constexpr const char kGameDirectoryFile[] = "blood";
inline constexpr const char kAddOnProbeFile[] = "CPART15.AR_";

// The longest path Windows knows of. No more of "blood" than this is read:
// a file that holds no directory line within it names no folder.
inline constexpr std::size_t kMaxGameDirectoryLine = 32767;

struct LocateResult {
  enum class Outcome {
    kLocated,    // a drive-qualified game was picked; its folder is remembered
    kCancelled,  // the user closed the picker
    kRefused,    // the pick was no drive-qualified path and the user was told
  };
  Outcome outcome = Outcome::kCancelled;
  // The picked file's folder, backslash-ended, when located.
  std::string folder;
  // Whether the folder made it into the file; the user has been told when
  // it did not.
  OsStatus stored;
};

// Sets m_strGameDirectory from the file. When that is no drive-qualified
// path, runs the locate sequence and gives its answer; nothing when the
// file named the game's folder.
std::optional<LocateResult> LoadGameDirectory(LaunchSettings& settings, GameFilesUi& ui,
                                              FileStore& store);

// Asks for blood.exe and remembers its folder in the file; tells the user
// when the file cannot be written.
LocateResult LocateGame(GameFilesUi& ui, FileStore& store);

// Whether the add-on's art can be opened here.
bool ProbeAddOn();

// The first line of the file that holds anything, trimmed, read as "blood"
// is: nothing when the file is missing, or that line is longer than
// kMaxGameDirectoryLine or holds a NUL.
std::optional<std::string> ReadFirstLine(const char* name);

#endif
