// Finding DOSBox on the player's machine, and the DOSBox configuration that
// came with the game. Today's 64-bit Windows cannot run DOS programs; the
// game's blood.exe and setup.exe run in DOSBox instead.
//
//   DosBoxPlaces places = DosBoxPlacesOf(system, ReadDosBoxFile(files), gameFolder);
//   std::optional<FoundDosBox> dosBox = FindDosBox(places, files);
#ifndef QUENTHRA_CORE_DOSBOXSEARCH_H
#define QUENTHRA_CORE_DOSBOXSEARCH_H

#include <optional>
#include <string>
#include <vector>

class FileSystem;
class SystemQueries;

// Where to look, as the program finds it out at the moment of the search.
// Folders may end in a backslash or not; an empty one is not looked in.
struct DosBoxPlaces {
  // What the player chose before: the content of the file "dosbox" beside
  // "blood". One pair of quotes around it, as Explorer's "Copy as path"
  // writes, and surrounding white space are ignored.
  std::optional<std::string> storedPath;
  std::string gameFolder;
  std::string programFolder;                     // the folder quenthra.exe runs from
  std::string path;                              // the PATH variable: folders separated by ';'
  std::vector<std::string> programFilesFolders;  // ProgramFiles, ProgramFiles(x86)
};

// The places as the system tells them, with what the caller knows.
DosBoxPlaces DosBoxPlacesOf(SystemQueries& system, std::optional<std::string> storedPath,
                            std::string gameFolder);

enum class DosBoxPlace {
  kStoredPath,
  kGameFolder,  // the folder itself or one folder below, where the sold editions keep it
  kBesideProgram,
  kPath,
  kProgramFiles,  // a folder whose name begins with "DOSBox" in a program-files folder
};

struct FoundDosBox {
  std::string path;
  DosBoxPlace place;
};

// The names DOSBox goes by: the classic program (and DOSBox Staging, which
// keeps the name) and DOSBox-X.
inline constexpr const char kDosBoxExe[] = "dosbox.exe";
inline constexpr const char kDosBoxXExe[] = "dosbox-x.exe";

// The first DOSBox found, looking in the order of DosBoxPlace; within a
// place, dosbox.exe before dosbox-x.exe and folders in name order.
std::optional<FoundDosBox> FindDosBox(const DosBoxPlaces& places, FileSystem& files);

// The DOSBox the player chose before, when its path no longer names a
// file: FindDosBox passes over it, and the player is to hear that it is gone.
std::optional<std::string> StoredDosBoxGone(const DosBoxPlaces& places, FileSystem& files);

// A DOSBox configuration that came with the game, when there is one: its
// settings are the edition's. Looked for in the game folder, then beside
// a DOSBox that came with the game.
std::optional<std::string> FindGameConfiguration(const std::string& gameFolder,
                                                 const std::string& dosBoxPath, FileSystem& files);

#endif
