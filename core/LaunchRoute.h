// LaunchRoute: how the game is started, decided in one place from the plan,
// the engine the player chose and what the system offers: the game's
// program started directly; started directly and watched for a moment,
// because the system may have nothing to run a DOS program with; run
// inside DOSBox; DOSBox asked for first, because nothing else can run the
// game here, or because the DOSBox there did not run it; or a source port
// started with its own line; or nothing, for a program of a kind that is
// not the game's, or for the DOS game where the game folder holds only the
// game's files (a port plays those). Each way carries what it alone needs
// beside what every way has. The actions carry the answer out and
// ask what it tells them to ask; a start that shows the system cannot run
// the program, or that DOSBox did not run it, is the same decision asked
// again with that fact. A port without a network game starts nothing in
// the multiplayer modes.
//
//   LaunchRoute route = DecideRoute(plan, facts);
//   if (route.Is<LaunchRoute::AskForDosBox>()) UseDosBox(facts, plan, picked, files);
//   LaunchOutcome outcome = Launch(route, runner, files, lock, journal);
//   if (MustAskAgain(route, outcome)) { NoteFailedStart(facts, route, outcome); ... }
#ifndef QUENTHRA_CORE_LAUNCHROUTE_H
#define QUENTHRA_CORE_LAUNCHROUTE_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "core/ArtSwap.h"
#include "core/DosBoxLine.h"
#include "core/Engines.h"
#include "core/LaunchPlan.h"
#include "core/NetworkGame.h"
#include "core/OperatingSystem.h"
#include "core/PortLine.h"
#include "core/ProgramKind.h"

struct LaunchOutcome;

// A DOSBox that did not run the game: the system would not start it, or it
// ended with a status other than 0 (at once, or when waited for to the end).
struct DosBoxFailure {
  std::string path;
  // Why the system would not start it; none when it started.
  std::optional<OsError> startError;
  // The status it ended with, when it started.
  std::uint32_t exitCode = 0;
  // It was waited for until it ended, as in the add-on modes, with the art
  // swapped around it: the status came at the end of a game, not at once.
  bool waitedToTheEnd = false;
};

// What the decision is made from, besides the plan.
struct RouteFacts {
  // What the player chose to start the game with, and where that port is;
  // none when it is not found.
  Engine engine = Engine::kDosGame;
  std::optional<std::string> port;
  // The add-on's own folder below the game folder, where the port is to be
  // told of it in the add-on modes.
  std::optional<std::string> addOnFolder;
  // The game folder holds the game's files without the DOS game's program.
  bool lacksTheDosGame = false;
  // What the plan's program holds.
  ProgramKind kind = ProgramKind::kWindows;
  // Whether the system runs a DOS program that it is handed directly.
  bool systemRunsDosPrograms = true;
  // The DOSBox found, or the one the player has just picked; none when
  // there is none.
  std::optional<std::string> dosBox;
  // The DOSBox kept in "dosbox" when that path no longer names a file; the
  // search went on without it.
  std::optional<std::string> goneDosBox;
  // The DOSBox that has just failed to run the game, and how.
  std::optional<DosBoxFailure> failedDosBox;
  // A DOSBox configuration that came with the game, and what it holds.
  std::optional<std::string> dosBoxConfiguration;
  std::string dosBoxConfigurationText;
  // Quenthra's own folder, outside the game's: DOSBox runs there unless it
  // is the edition's own, and it holds the settings Quenthra gives DOSBox.
  std::string ownFolder;
  // A direct start has just shown that the system cannot run the program.
  bool directStartFailed = false;
  // How the player answered the question a network game asks first; none
  // until it is asked.
  std::optional<NetworkAnswers> network;
};

// A file the start needs on the disk before it is made: written whole, in
// a folder that is made when missing.
struct NeededFile {
  std::string path;
  std::string content;

  bool operator==(const NeededFile&) const = default;
};

// The ways the game is launched, each with what it alone carries. A
// LaunchRoute names them as its own (LaunchRoute::InDosBox).
namespace launch_ways {

// What a way that starts a program starts: the line handed to the
// system, how long it is waited for and where it runs, and the renames
// before the start and once the program has ended.
struct Starting {
  ProgramStart start;
  std::span<const ArtRename> before = {};
  std::span<const ArtRename> after = {};
};

// The game's own line, as the system starts it.
struct Direct : Starting {};

// The same, watched for a moment for a missing DOS runner.
struct DirectWatching : Starting {};

// DOSBox's line, which runs the game inside it, and what must be on the
// disk first: Quenthra's own folder, when DOSBox runs there or reads from
// it, and the files in it.
struct InDosBox : Starting {
  std::vector<std::string> folders = {};
  std::vector<NeededFile> files = {};
};

// The chosen port's own line, in the game folder, nothing renamed, and
// what of the DOS game's line it does not take and leaves out: worth a
// warning before the start.
struct ThroughPort : Starting {
  std::vector<LeftOutPart> leftOut = {};
};

// Nothing here runs the game: the player is asked for DOSBox first. What
// the offer says besides: a direct start has just failed, the DOSBox used
// has just failed, or the one kept in "dosbox" is gone.
struct AskForDosBox {
  bool afterFailedStart = false;
  std::optional<DosBoxFailure> failedDosBox = std::nullopt;
  std::optional<std::string> goneDosBox = std::nullopt;
};

// DOSBox cannot be handed the game's line, and why.
struct Refused {
  DosBoxRefusal refusal;
};

// The chosen port is no longer where it was found.
struct PortMissing {};

// A multiplayer mode, with a port that has no network game: nothing
// starts.
struct NoNetworkGame {};

// The game's program is of a kind that is not the game's, and which:
// nothing starts.
struct UnfitProgram {
  ProgramKind kind;
};

// The game folder holds the game's files, not the DOS game: nothing
// starts.
struct NoDosGame {};

}  // namespace launch_ways

// How the game is launched: one of the ways, and what every way has.
struct LaunchRoute {
  using Starting = launch_ways::Starting;
  using Direct = launch_ways::Direct;
  using DirectWatching = launch_ways::DirectWatching;
  using InDosBox = launch_ways::InDosBox;
  using ThroughPort = launch_ways::ThroughPort;
  using AskForDosBox = launch_ways::AskForDosBox;
  using Refused = launch_ways::Refused;
  using PortMissing = launch_ways::PortMissing;
  using NoNetworkGame = launch_ways::NoNetworkGame;
  using UnfitProgram = launch_ways::UnfitProgram;
  using NoDosGame = launch_ways::NoDosGame;

  using Way = std::variant<Direct, DirectWatching, InDosBox, ThroughPort, AskForDosBox, Refused,
                           PortMissing, NoNetworkGame, UnfitProgram, NoDosGame>;
  Way way;

  // The engine that plays: the chosen port for the ways of a port, the DOS
  // game for the others.
  Engine engine = Engine::kDosGame;
  // The program the line names: the game's, DOSBox or the port.
  std::string program;
  // The game's folder as the plan has it: the renames act there, and the
  // game's own program and a port start there.
  std::string gameFolder;
  // What the command box shows once the game has been started.
  std::string shownLine;

  template <class Of>
  bool Is() const {
    return std::holds_alternative<Of>(way);
  }
  template <class Of>
  const Of* As() const {
    return std::get_if<Of>(&way);
  }
  // What the way starts; none for the ways that start nothing.
  const Starting* Starts() const;
  // The game is a DOS program: what DOS will not take is worth a warning.
  bool DosGame() const;
};

LaunchRoute DecideRoute(const LaunchPlan& plan, const RouteFacts& facts);

// Whether the start just made shows that the game cannot be run this way:
// the system cannot run it directly, or the DOSBox did not start or ended
// at once (or, waited for, at the end) with a status other than 0. The
// decision is then asked again with what the start showed (NoteFailedStart),
// and that decision asks the player first. A start that left art under
// other names is not asked again: that is told first.
bool MustAskAgain(const LaunchRoute& route, const LaunchOutcome& outcome);

// The facts with what a start for which MustAskAgain holds has shown.
void NoteFailedStart(RouteFacts& facts, const LaunchRoute& route, const LaunchOutcome& outcome);

// The facts as the file system and the system tell them. A port is looked
// for when one is chosen; the DOSBox search and the configuration lookup
// run only for the DOS game when it is a DOS program. `storedDosBox` reads
// the DOSBox the player chose before; it is called only for that search.
RouteFacts LookAround(const LaunchPlan& plan, Engine engine, FileSystem& files,
                      SystemQueries& system,
                      const std::function<std::optional<std::string>()>& storedDosBox);

// The facts with this DOSBox, found or picked, and the configuration that
// the game's edition gives it; no DOSBox has failed with them yet.
void UseDosBox(RouteFacts& facts, const LaunchPlan& plan, std::string dosBox, FileSystem& files);

// Quenthra's own folder, as the system names the user's local application
// data (or, failing that, the roaming one, then the temporary folder).
std::string OwnFolder(SystemQueries& system);

// The longest line Windows hands a program (its ending zero aside), and the
// longest line of a batch file the command interpreter reads.
inline constexpr std::size_t kLongestProgramLine = 32766;
inline constexpr std::size_t kLongestBatchFileLine = 8191;

// A route's line that is longer than what reads it takes, and what made it
// so: the lines of the edition's DOSBox configuration that mount drives,
// each of which goes onto DOSBox's line.
struct LongLine {
  std::size_t length = 0;
  std::size_t limit = 0;
  // The program the line starts: DOSBox, a port or the game.
  std::string program;
  bool dosBox = false;
  std::optional<std::string> configuration;
  std::size_t mountLines = 0;
};

// None unless the route starts something with a line of `length`
// characters, as its reader gets them, beyond `limit`.
std::optional<LongLine> LineTooLong(const LaunchRoute& route, const RouteFacts& facts,
                                    std::size_t length, std::size_t limit);

// The name of the settings Quenthra gives a DOSBox of the player's own, in
// its own folder, and what they hold.
inline constexpr const char kOwnDosBoxSettings[] = "dosbox-blood.conf";
std::string OwnDosBoxSettings();

#endif
