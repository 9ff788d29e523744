// The command line that has DOSBox run a DOS game: the edition's own drives
// mounted as its start-up lines mount them, the game folder mounted as C:,
// the game's program started there with exactly its arguments, and DOSBox
// ended when the game ends.
//
//   DosBoxLine line = ComposeDosBoxLine({dosBox, folder, config, "blood.exe", args});
//   if (!line.refusal) start(line.commandLine);
#ifndef QUENTHRA_CORE_DOSBOXLINE_H
#define QUENTHRA_CORE_DOSBOXLINE_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct DosBoxRun {
  std::string dosBox;      // the DOSBox program, as found
  std::string gameFolder;  // becomes drive C:
  // The configuration that came with the game: its settings are the
  // edition's, its start-up lines are skipped.
  std::optional<std::string> configuration;
  std::string program;    // the game's program, a bare name in the game folder
  std::string arguments;  // everything after the program name, as composed
  // Lines to run before the game: the edition's drives, its CD image.
  std::vector<std::string> startUpLines = {};
  // Without the edition's configuration: settings of Quenthra's own, read
  // after the player's own configuration, which stays in force.
  std::optional<std::string> ownSettings = std::nullopt;
  // A network game: its settings, read after every other configuration,
  // and the command that hosts or joins, run just before the game.
  std::optional<std::string> networkSettings = std::nullopt;
  std::optional<std::string> networkCommand = std::nullopt;
};

// Why a game cannot be handed to DOSBox; worded for the player with the
// program's other messages.
struct DosBoxRefusal {
  enum class Kind {
    kDosBoxCharacter,   // the arguments hold a character DOSBox takes as its own: `character`
    kControlCharacter,  // the arguments hold a control character
    kNoGameFolder,      // the game's folder is not known
    kFolderCharacter,   // a folder's name holds a quote or a control character
    kNoOwnFolder,       // a network game's settings have no folder of Quenthra's to go in
  };
  Kind kind;
  char character = 0;

  bool operator==(const DosBoxRefusal&) const = default;
};

struct DosBoxLine {
  // What DOSBox must receive after its own name, one entry per argument.
  std::vector<std::string> arguments;
  // The whole line, DOSBox's path first, for CreateProcess: split by the
  // Windows run-time's rules, and by SDL's own, it gives back `arguments`.
  std::string commandLine;
  // Set when the run cannot be carried; then the rest is empty.
  std::optional<DosBoxRefusal> refusal;
};

DosBoxLine ComposeDosBoxLine(const DosBoxRun& run);

// The DOS command line the game gets: the program's name in capitals and
// its arguments after one blank.
std::string DosGameCommand(std::string_view program, std::string_view arguments);

#endif
