// DosBox: finding DOSBox on the player's machine and the command line that
// has it run a DOS game. Today's 64-bit Windows cannot run DOS programs; the
// game's blood.exe and setup.exe run in DOSBox instead.
//
//   std::optional<FoundDosBox> dosBox = FindDosBox(places, files);
//   DosBoxLine line = ComposeDosBoxLine({dosBox->path, folder, config, "blood.exe", args});
//   if (!line.refusal) start(dosBox->path, line.commandLine);
#ifndef QUENTHRA_CORE_DOSBOX_H
#define QUENTHRA_CORE_DOSBOX_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the search and the configuration lookup ask of the file system.
class FileQuery {
 public:
  virtual bool IsFile(const std::string& path) = 0;
  // The names, not the paths, of the folders right inside `folder`; none
  // when it has none or cannot be read.
  virtual std::vector<std::string> SubFolders(const std::string& folder) = 0;

 protected:
  ~FileQuery() = default;
};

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
std::optional<FoundDosBox> FindDosBox(const DosBoxPlaces& places, FileQuery& files);

// A DOSBox configuration that came with the game, when there is one: its
// [autoexec] section would start the game itself, so the line skips it and
// keeps the settings. Looked for in the game folder, then beside DOSBox.
std::optional<std::string> FindGameConfiguration(const std::string& gameFolder,
                                                 const std::string& dosBoxPath, FileQuery& files);

struct DosBoxRun {
  std::string dosBox;      // the DOSBox program, as found
  std::string gameFolder;  // becomes drive C:
  std::optional<std::string> configuration;
  std::string program;    // the game's program, a bare name in the game folder
  std::string arguments;  // everything after the program name, as composed
};

struct DosBoxLine {
  // What DOSBox must receive after its own name, one entry per argument.
  std::vector<std::string> arguments;
  // The whole line, DOSBox's path first, for CreateProcess: split by the
  // Windows run-time's rules, and by SDL's own, it gives back `arguments`.
  std::string commandLine;
  // Set when the run's arguments cannot be carried; then the rest is empty.
  std::optional<std::string> refusal;
};

DosBoxLine ComposeDosBoxLine(const DosBoxRun& run);

// The DOS command line the game gets: the program's name in capitals and
// its arguments after one blank.
std::string DosGameCommand(std::string_view program, std::string_view arguments);

#endif
