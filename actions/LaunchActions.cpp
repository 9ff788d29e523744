#include "actions/LaunchActions.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/ArgumentQuoting.h"
#include "core/DosBoxMemory.h"
#include "core/DosLimits.h"
#include "core/GameLauncher.h"
#include "core/LaunchPlan.h"
#include "core/LaunchRoute.h"
#include "core/NetworkGame.h"
#include "core/Paths.h"
#include "core/UserMessages.h"
#include "files/BatchFile.h"
#include "files/DosBoxFile.h"
#include "files/GameDirectoryFile.h"
#include "files/NetworkFile.h"
#include "files/SwapJournalFile.h"
#include "files/WholeFile.h"

namespace {

enum class Action { kLaunchGame, kWriteBatchFile };

// What DOS, or the port, will not take is asked about once, before
// anything else: OK goes on with the line as it is.
bool AcceptChecks(const LaunchPlan& plan, const LaunchRoute& route, Action action,
                  ActionView& view) {
  const bool forBatchFile = action == Action::kWriteBatchFile;
  if (const LaunchRoute::ThroughPort* port = route.As<LaunchRoute::ThroughPort>();
      port != nullptr && !port->leftOut.empty() &&
      !view.Ask(DescribeLeftOut(route.engine, port->leftOut, forBatchFile))) {
    return false;
  }
  if (!route.DosGame()) {
    return true;
  }
  const std::vector<DosLimitProblem> problems = DosLimitProblems(plan);
  return problems.empty() || view.Ask(DescribeDosLimits(problems, forBatchFile));
}

// Nothing is started or written without a game folder, as when the first
// run's picker was cancelled: the line would name the program bare, and
// the system would start whatever of that name lies beside Quenthra or
// along the PATH, a program nobody chose. Nor with a folder whose name the
// system cannot pass to Quenthra: no program would be found in it.
bool AcceptGameFolder(const LaunchPlan& plan, Action action, ActionView& view,
                      const OperatingSystem& os) {
  const bool forBatchFile = action == Action::kWriteBatchFile;
  if (FolderOf(plan.program).empty()) {
    view.Tell(DescribeNoGameFolder(forBatchFile));
    return false;
  }
  if (LostInCodePage(plan.gameFolder)) {
    view.Tell(
        DescribeUnpassableGameFolder(plan.gameFolder, forBatchFile, os.system.CurrentFolder()));
    return false;
  }
  return true;
}

// A port that was chosen and is gone: the DOS game takes its place as the
// choice, and the player is told; nothing starts this time, so that what
// starts is never a surprise.
void FallBackToTheDosGame(Engine port, EngineChoice& engine, LaunchSettings& settings,
                          ActionView& view, const OperatingSystem& os) {
  view.Tell(DescribePortGone(port, false));
  engine.Choose(Engine::kDosGame, settings, view, os);
}

// The offer of DOSBox, then the picker for it. A pick is remembered in
// "dosbox" and used from then on; one that cannot be remembered is used
// all the same, and the player is told.
std::optional<std::string> AskForDosBox(const LaunchPlan& plan,
                                        const LaunchRoute::AskForDosBox& route, ActionView& view,
                                        const OperatingSystem& os) {
  if (!view.Ask(DescribeDosBoxNeeded(plan, route))) {
    return std::nullopt;
  }
  std::optional<std::string> picked = view.PickFile(
      {.kind = FileToPick::Kind::kExisting,
       .filter = "DOSBox (dosbox.exe)|dosbox.exe;dosbox-x.exe|Programs (*.exe)|*.exe||"});
  if (!picked) {
    return std::nullopt;
  }
  const OsStatus stored = WriteDosBoxFile(os.store, *picked);
  if (!stored.Ok()) {
    view.Tell(DescribeDosBoxNotKept(Join(os.system.CurrentFolder(), kDosBoxFile), *stored.error));
  }
  return picked;
}

// True when DOSBox cannot be handed the line; the player has been told why.
bool TellRefusal(const LaunchRoute& route, ActionView& view) {
  const LaunchRoute::Refused* refused = route.As<LaunchRoute::Refused>();
  if (refused == nullptr) {
    return false;
  }
  view.Tell(DescribeDosBoxRefusal(refused->refusal));
  return true;
}

// A network game asks how it is played before anything is written or
// started, in the terms of the engine that plays it, offering the answers
// given last; once given, they are kept for the next time (a file that
// already holds them is left alone) and played by. False when the player
// cancelled.
bool AnswerNetworkQuestion(RouteFacts& facts, const LaunchRoute& route, ActionView& view,
                           const OperatingSystem& os) {
  std::optional<NetworkAnswers> answers =
      view.AskNetworkGame(NetworkQuestionFor(route), ReadNetworkFile(os.files));
  if (!answers) {
    return false;
  }
  const std::string text = NetworkFileText(*answers);
  if (os.files.ReadBytes(kNetworkFile, 0, text.size() + 1) != text) {
    if (const OsStatus kept = WriteNetworkFile(os.store, *answers); !kept.Ok()) {
      view.Tell(DescribeNetworkNotKept(Join(os.system.CurrentFolder(), kNetworkFile), *kept.error));
    }
  }
  facts.network = std::move(*answers);
  return true;
}

// The questions the route leaves open, answered: DOSBox asked for and
// picked where nothing else runs the game, or in place of one that did not
// run it, and the route decided again with it; then, for a network game,
// how it is played, and the route decided again with that. None when the
// player went back or nothing can carry the line; the player has been told
// why.
std::optional<LaunchRoute> Settle(Action action, const LaunchPlan& plan, RouteFacts& facts,
                                  LaunchRoute route, EngineChoice& engine, LaunchSettings& settings,
                                  ActionView& view, const OperatingSystem& os) {
  const bool forBatchFile = action == Action::kWriteBatchFile;
  if (route.Is<LaunchRoute::PortMissing>()) {
    FallBackToTheDosGame(route.engine, engine, settings, view, os);
    return std::nullopt;
  }
  if (route.Is<LaunchRoute::NoNetworkGame>()) {
    view.Tell(DescribeNoNetworkGame(route.engine, forBatchFile));
    return std::nullopt;
  }
  if (route.Is<LaunchRoute::UnfitProgram>()) {
    view.Tell(DescribeUnfitProgram(route, forBatchFile, os.system.CurrentFolder()));
    return std::nullopt;
  }
  if (route.Is<LaunchRoute::NoDosGame>()) {
    view.Tell(DescribeNoDosGame(route, forBatchFile, os.system.CurrentFolder()));
    return std::nullopt;
  }
  if (const LaunchRoute::AskForDosBox* ask = route.As<LaunchRoute::AskForDosBox>()) {
    std::optional<std::string> dosBox = AskForDosBox(plan, *ask, view, os);
    if (!dosBox) {
      return std::nullopt;
    }
    UseDosBox(facts, plan, std::move(*dosBox), os.files);
    route = DecideRoute(plan, facts);
  }
  if (TellRefusal(route, view)) {
    return std::nullopt;
  }
  // Asked once per play: a DOSBox picked after another failed plays by the
  // same answers.
  if (!facts.network && AsksNetworkQuestion(plan, route)) {
    if (!AnswerNetworkQuestion(facts, route, view, os)) {
      return std::nullopt;
    }
    route = DecideRoute(plan, facts);
    if (TellRefusal(route, view)) {
      return std::nullopt;
    }
  }
  // The system would refuse the start with a word about a parameter, the
  // interpreter the line with one about its length: told here, with what
  // made the line so long.
  if (const LaunchRoute::Starting* starting = route.Starts()) {
    const std::string& line = starting->start.commandLine;
    const std::size_t length = forBatchFile ? BatchFileCommand(line).size() : line.size();
    if (const std::optional<LongLine> tooLong = LineTooLong(
            route, facts, length, forBatchFile ? kLongestBatchFileLine : kLongestProgramLine)) {
      view.Tell(DescribeLineTooLong(*tooLong, forBatchFile));
      return std::nullopt;
    }
  }
  return route;
}

// The most of the player's DOSBox settings read; they run to about 12 KB.
constexpr std::uint64_t kDosBoxSettingsBytes = 1024 * 1024;

// Under Wine a DOS game started directly goes to the system's DOSBox with
// the player's own settings: where they give Blood less memory than it
// needs, the player is asked once whether to set it there. The file is
// written whole, every other line kept; whatever the answer, the play goes
// on.
void OfferDosBoxMemory(Action action, const LaunchRoute& route, LaunchHistory& history,
                       ActionView& view, const OperatingSystem& os) {
  if (!route.Is<LaunchRoute::DirectWatching>() || history.dosBoxMemoryAsked) {
    return;
  }
  const std::optional<std::string> path = WineDosBoxSettings(os.system.Environment("WINEHOMEDIR"));
  if (!path) {
    return;
  }
  // A file that cannot be read whole is the player's to see to: it is not
  // written over.
  std::optional<std::string> settings;
  if (const std::optional<FileFacts> facts = os.files.Facts(*path)) {
    if (facts->size > kDosBoxSettingsBytes) {
      return;
    }
    settings = os.files.ReadBytes(*path, 0, static_cast<std::size_t>(facts->size) + 1);
    if (!settings) {
      return;
    }
  }
  const int mb = DosBoxMemoryMb(settings.value_or(""));
  if (mb >= kBloodDosBoxMemoryMb) {
    return;
  }
  history.dosBoxMemoryAsked = true;
  const bool forBatchFile = action == Action::kWriteBatchFile;
  if (!view.Ask(DescribeDosBoxMemory(*path, mb, settings.has_value(), forBatchFile))) {
    return;
  }
  OsStatus written = os.store.MakeFolders(std::string(WithoutTrailingSeparator(FolderOf(*path))));
  if (written.Ok()) {
    written = WriteWholeFile(os.store, *path,
                             WithDosBoxMemory(settings.value_or(""), kBloodDosBoxMemoryMb));
  }
  if (!written.Ok()) {
    view.Tell(DescribeDosBoxMemoryNotSet(*path, *written.error, forBatchFile));
  }
}

// Everything both actions do before the one launches the game and the
// other writes it down: read, plan (the command box shows the freshly
// composed line), decide the route, and ask what it leaves open. None when the
// player went back, or the read was refused (the player has been told
// what is wrong, and a line from the fields read until then would not be
// the one on screen), or nothing can carry the line.
struct Decision {
  LaunchPlan plan;
  RouteFacts facts;
  LaunchRoute route;
};

std::optional<Decision> Decide(Action action, LaunchSettings& settings, EngineChoice& engine,
                               LaunchHistory& history, ActionView& view,
                               const OperatingSystem& os) {
  if (!view.Read()) {
    return std::nullopt;
  }
  Decision decision;
  decision.plan = action == Action::kLaunchGame ? PlanLaunch(settings) : PlanBatchFile(settings);
  view.Write();
  if (!AcceptGameFolder(decision.plan, action, view, os)) {
    return std::nullopt;
  }
  decision.facts = LookAround(decision.plan, engine.Current(settings.m_strGameDirectory, os),
                              os.files, os.system, [&os] { return ReadDosBoxFile(os.files); });
  decision.route = DecideRoute(decision.plan, decision.facts);
  if (!AcceptChecks(decision.plan, decision.route, action, view)) {
    return std::nullopt;
  }
  std::optional<LaunchRoute> settled =
      Settle(action, decision.plan, decision.facts, decision.route, engine, settings, view, os);
  if (!settled) {
    return std::nullopt;
  }
  decision.route = std::move(*settled);
  OfferDosBoxMemory(action, decision.route, history, view, os);
  // The command box shows the line the engine gets: a port's own, once it
  // is known; the DOS game's is already there.
  if (decision.route.Is<LaunchRoute::ThroughPort>()) {
    settings.m_strCommandLine = decision.route.shownLine;
    view.Write();
  }
  return decision;
}

// What the start needs on the disk: Quenthra's own folder and the files in
// it. False when they cannot be put there; the player has been told, and
// nothing was started or renamed.
bool MakeNeededFiles(const LaunchRoute& route, ActionView& view, const OperatingSystem& os) {
  const LaunchRoute::InDosBox* inDosBox = route.As<LaunchRoute::InDosBox>();
  if (inDosBox == nullptr) {
    return true;
  }
  for (const std::string& folder : inDosBox->folders) {
    if (const OsStatus made = os.store.MakeFolders(folder); !made.Ok()) {
      view.Tell(DescribeNeededFileNotMade(folder, *made.error));
      return false;
    }
  }
  for (const NeededFile& file : inDosBox->files) {
    // A file that already holds the content is left as it is: a whole-file
    // write waits for the disk, and every Play would wait on it.
    if (os.files.ReadBytes(file.path, 0, file.content.size() + 1) == file.content) {
      continue;
    }
    if (const OsStatus written = WriteWholeFile(os.store, file.path, file.content); !written.Ok()) {
      view.Tell(DescribeNeededFileNotMade(file.path, *written.error));
      return false;
    }
  }
  return true;
}

// Launches the game by its route, then shows the line as it ran. A whole swap
// found without a journal is put back only once the player has agreed; the
// play goes on either way, and the answer holds for the rest of this play
// (`byNames`), so that a start tried again does not ask again. The
// add-on's modes are offered as its art is there afterwards: a repair may
// have put it back.
LaunchOutcome LaunchAndShow(const Decision& decision, RepairByNames& byNames,
                            LaunchSettings& settings, ActionView& view, const OperatingSystem& os) {
  const std::string& folder = decision.route.gameFolder;
  SwapJournalFile journal(os.files, os.store, folder);
  LaunchOutcome outcome = Launch(decision.route, os.runner, os.files, os.lock, journal, byNames);
  if (outcome.repair.awaitsAgreement) {
    byNames = view.Ask(DescribeRepairByNames(outcome.repair, false)) ? RepairByNames::kAgreed
                                                                     : RepairByNames::kRefused;
    outcome = Launch(decision.route, os.runner, os.files, os.lock, journal, byNames);
  }
  view.OfferAddOn(AddOnOffered(decision.route.engine, folder, os));
  settings.m_strCommandLine = decision.route.shownLine;
  view.Write();
  // After the write: looking into the queue also answers the messages that
  // other programs sent meanwhile, and they should see the play's end.
  if (const LaunchRoute::Starting* starting = decision.route.Starts();
      starting != nullptr && starting->start.wait == Wait::kUntilEnded) {
    view.ArtBack();
  }
  return outcome;
}

// A DOSBox of a base-mode play, or a port, that runs on after its moment:
// an end on an error later, a crash, is told when it comes.
void Watch(const LaunchRoute& route, const LaunchOutcome& outcome, LaunchHistory& history) {
  const LaunchRoute::Starting* starting = route.Starts();
  if ((!route.Is<LaunchRoute::InDosBox>() && !route.Is<LaunchRoute::ThroughPort>()) ||
      starting->start.wait != Wait::kBriefly || !outcome.Started() || outcome.exitCode ||
      !outcome.process) {
    return;
  }
  history.watched.push_back({*outcome.process, route.engine, route.program});
}

}  // namespace

void LaunchGame(LaunchSettings& settings, EngineChoice& engine, LaunchHistory& history,
                ActionView& view, const OperatingSystem& os) {
  std::optional<Decision> decision =
      Decide(Action::kLaunchGame, settings, engine, history, view, os);
  if (!decision) {
    return;
  }
  if (!MakeNeededFiles(decision->route, view, os)) {
    return;
  }
  RepairByNames byNames = RepairByNames::kAsk;
  LaunchOutcome outcome = LaunchAndShow(*decision, byNames, settings, view, os);
  // The art is back by now. The decision asked again asks the player for a
  // DOSBox first, each time round; with one chosen the play goes on through it.
  while (MustAskAgain(decision->route, outcome)) {
    NoteFailedStart(decision->facts, decision->route, outcome);
    std::optional<LaunchRoute> again =
        Settle(Action::kLaunchGame, decision->plan, decision->facts,
               DecideRoute(decision->plan, decision->facts), engine, settings, view, os);
    if (!again) {
      return;
    }
    decision->route = std::move(*again);
    if (!MakeNeededFiles(decision->route, view, os)) {
      return;
    }
    outcome = LaunchAndShow(*decision, byNames, settings, view, os);
  }
  if (const std::optional<UserMessage> message =
          DescribeLaunch(decision->route, outcome, os.system.CurrentFolder())) {
    view.Tell(*message);
  }
  Watch(decision->route, outcome, history);
  if (outcome.waitGivenUp || outcome.endAsked) {
    view.EndProgram();
  }
}

void WriteBatchFile(LaunchSettings& settings, EngineChoice& engine, LaunchHistory& history,
                    ActionView& view, const OperatingSystem& os) {
  const std::optional<Decision> decision =
      Decide(Action::kWriteBatchFile, settings, engine, history, view, os);
  if (!decision) {
    return;
  }
  if (HoldsLineBreak(decision->route.Starts()->start.commandLine)) {
    view.Tell(DescribeLineBreakInBatchFile(decision->plan.parts));
    return;
  }
  const std::optional<std::string> picked = view.PickFile({.kind = FileToPick::Kind::kToWrite,
                                                           .filter = "Batch files (*.bat)|*.bat||",
                                                           .defaultExtension = "bat"});
  if (!picked || !MakeNeededFiles(decision->route, view, os)) {
    return;
  }
  // The full path, so that the file lands in the folder the player chose.
  const OsStatus written = WriteWholeFile(os.store, *picked, BatchFileText(decision->route));
  if (!written.Ok()) {
    view.Tell(DescribeBatchFileNotWritten(*picked, *written.error));
  }
}

void TellEndedLaunches(LaunchHistory& history, ActionView& view, const OperatingSystem& os) {
  for (const EndedProgram& ended : os.runner.TakeEnded()) {
    const auto watched =
        std::ranges::find(history.watched, ended.process, &LaunchHistory::Watched::process);
    if (watched == history.watched.end()) {
      continue;
    }
    const LaunchHistory::Watched play = *watched;
    history.watched.erase(watched);
    if (ended.exitCode != 0) {
      view.Tell(DescribeEndedWithAnError(play.engine, play.program, ended.exitCode, false));
    }
  }
}
