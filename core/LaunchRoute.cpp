#include "core/LaunchRoute.h"

#include <type_traits>
#include <utility>

#include "core/DosBoxConfiguration.h"
#include "core/DosBoxMemory.h"
#include "core/DosBoxSearch.h"
#include "core/GameFolderFiles.h"
#include "core/GameLauncher.h"
#include "core/LaunchSettings.h"
#include "core/Paths.h"

namespace {

// An add-on game keeps its art swapped until it ends, so Quenthra waits for
// whatever runs it: the game itself, or DOSBox, which ends with it.
Wait Waiting(const LaunchPlan& plan, Wait otherwise) {
  return plan.waitForGame ? Wait::kUntilEnded : otherwise;
}

// The most an edition's configuration is read of; they run to a few KB.
constexpr std::size_t kConfigurationBytes = 256 * 1024;

// The game's own program runs in its folder, where it finds its files and
// the add-on's art renamed for it, wherever Quenthra was started.
ProgramStart DirectStart(const LaunchPlan& plan, Wait wait) {
  return {plan.commandLine, wait, std::string(WithoutTrailingSeparator(plan.gameFolder))};
}

// What every way has, from the plan; DOSBox's and a port's ways name their
// own program, and a port's line is its own.
LaunchRoute Route(LaunchRoute::Way way, const LaunchPlan& plan, Engine engine) {
  return {std::move(way), engine, plan.program, plan.gameFolder, plan.commandLine};
}

// The game's own program, or DOSBox, with the plan's renames around it.
LaunchRoute::Starting RenamedAround(ProgramStart start, const LaunchPlan& plan) {
  return {std::move(start), plan.before, plan.after};
}

// Where DOSBox runs, and so where it writes what it writes (0.74 puts
// stdout.txt and stderr.txt into its working folder): an edition's DOSBox
// in its own folder, as the edition's shortcut starts it, so that its
// lines find what they name as they always have; any other in Quenthra's
// folder. Never in the game folder, which is the player's.
struct DosBoxPlacing {
  std::string workingFolder;
  // What the edition's relative names are relative to, when the lines
  // cannot simply run there.
  std::optional<std::string> resolveAgainst;
  bool relativeNamesPlaceable = true;
};

DosBoxPlacing PlaceDosBox(const std::string& dosBox, const LaunchPlan& plan,
                          const RouteFacts& facts) {
  const std::string dosBoxFolder(WithoutTrailingSeparator(FolderOf(dosBox)));
  const bool editions = facts.dosBoxConfiguration.has_value() && IsInside(dosBox, plan.gameFolder);
  const bool inTheGameFolder =
      EqualsNoCase(dosBoxFolder, WithoutTrailingSeparator(plan.gameFolder));
  if (editions && !inTheGameFolder) {
    return {dosBoxFolder, std::nullopt, true};
  }
  if (editions) {
    return {facts.ownFolder, dosBoxFolder, true};
  }
  // Another DOSBox than the edition's: what the edition's names are
  // relative to is not known.
  return {facts.ownFolder, std::nullopt, false};
}

std::vector<std::string> EditionLines(const RouteFacts& facts, const DosBoxPlacing& placing) {
  std::vector<std::string> lines;
  for (const DriveMount& mount : EditionMounts(facts.dosBoxConfigurationText)) {
    if (!placing.relativeNamesPlaceable && HasRelativeSource(mount)) {
      continue;
    }
    if (std::optional<std::string> text = MountCommandText(mount, placing.resolveAgainst)) {
      lines.push_back(std::move(*text));
    }
  }
  return lines;
}

LaunchRoute InDosBox(const LaunchPlan& plan, const RouteFacts& facts) {
  const std::string& dosBox = *facts.dosBox;
  const DosBoxPlacing placing = PlaceDosBox(dosBox, plan, facts);
  DosBoxRun run{dosBox, plan.gameFolder, facts.dosBoxConfiguration, plan.executable,
                plan.arguments};
  std::vector<NeededFile> files;
  if (facts.dosBoxConfiguration) {
    run.startUpLines = EditionLines(facts, placing);
  } else if (!facts.ownFolder.empty()) {
    run.ownSettings = Join(facts.ownFolder, kOwnDosBoxSettings);
    files.push_back({*run.ownSettings, OwnDosBoxSettings()});
  }
  if (facts.network) {
    // A network game needs its settings on the disk; only Quenthra's own
    // folder is Quenthra's to write them in.
    if (facts.ownFolder.empty()) {
      return Route(LaunchRoute::Refused{{DosBoxRefusal::Kind::kNoOwnFolder}}, plan,
                   Engine::kDosGame);
    }
    std::string settings = DosBoxNetworkSettings(*facts.network);
    run.networkSettings = Join(facts.ownFolder, DosBoxNetworkSettingsName(settings));
    run.networkCommand = DosBoxNetworkCommand(*facts.network);
    files.push_back({*run.networkSettings, std::move(settings)});
  }
  const DosBoxLine line = ComposeDosBoxLine(run);
  if (line.refusal) {
    return Route(LaunchRoute::Refused{*line.refusal}, plan, Engine::kDosGame);
  }
  // A base-mode start is given a moment, as a direct DOS start is, so that
  // a DOSBox that ends at once on an error is seen.
  LaunchRoute::InDosBox inDosBox{RenamedAround(
      {line.commandLine, Waiting(plan, Wait::kBriefly), placing.workingFolder}, plan)};
  if (!facts.ownFolder.empty() && (placing.workingFolder == facts.ownFolder || !files.empty())) {
    inDosBox.folders.push_back(facts.ownFolder);
  }
  inDosBox.files = std::move(files);
  LaunchRoute route = Route(std::move(inDosBox), plan, Engine::kDosGame);
  route.program = dosBox;
  return route;
}

// A port reads the game's files from the folder it starts in, and the
// add-on's art itself when told the add-on's INI: nothing is renamed, and
// nothing needs waiting for. It is given a moment all the same, so that
// one that ends at once on an error is seen.
LaunchRoute ThroughPort(const LaunchPlan& plan, const RouteFacts& facts) {
  PortLine line =
      ComposePortLine(facts.engine, *facts.port, plan, facts.network, facts.addOnFolder);
  LaunchRoute::ThroughPort port{
      {{line.commandLine, Wait::kBriefly, std::string(WithoutTrailingSeparator(plan.gameFolder))}},
      std::move(line.leftOut)};
  LaunchRoute route = Route(std::move(port), plan, facts.engine);
  route.shownLine = std::move(line.commandLine);
  route.program = *facts.port;
  return route;
}

}  // namespace

LaunchRoute DecideRoute(const LaunchPlan& plan, const RouteFacts& facts) {
  if (IsPort(facts.engine)) {
    if (!facts.port) {
      return Route(LaunchRoute::PortMissing{}, plan, facts.engine);
    }
    if (plan.executable == GameExecutable(kMultiPlayer) && !HasNetworkGame(facts.engine)) {
      return Route(LaunchRoute::NoNetworkGame{}, plan, facts.engine);
    }
    return ThroughPort(plan, facts);
  }
  if (facts.lacksTheDosGame) {
    return Route(LaunchRoute::NoDosGame{}, plan, facts.engine);
  }
  // Told from its first bytes, whatever the system would make of it.
  if (facts.kind == ProgramKind::kWindows16) {
    return Route(LaunchRoute::UnfitProgram{facts.kind}, plan, facts.engine);
  }
  // A program that cannot be read is started all the same: the system then
  // says why it cannot be, in its own words.
  if (facts.kind != ProgramKind::kDos) {
    return Route(
        LaunchRoute::Direct{RenamedAround(DirectStart(plan, Waiting(plan, Wait::kNo)), plan)}, plan,
        facts.engine);
  }
  // The DOSBox that just failed is not tried again unasked: another is
  // asked for, and the offer says what became of this one.
  if (facts.failedDosBox) {
    return Route(LaunchRoute::AskForDosBox{.failedDosBox = facts.failedDosBox}, plan, facts.engine);
  }
  if (facts.dosBox) {
    return InDosBox(plan, facts);
  }
  if (facts.directStartFailed || !facts.systemRunsDosPrograms) {
    return Route(LaunchRoute::AskForDosBox{.afterFailedStart = facts.directStartFailed,
                                           .goneDosBox = facts.goneDosBox},
                 plan, facts.engine);
  }
  // A base-mode start is given a moment, so that a program that ends at
  // once for want of a DOS runner is seen.
  return Route(LaunchRoute::DirectWatching{RenamedAround(
                   DirectStart(plan, Waiting(plan, Wait::kBriefly)), plan)},
               plan, facts.engine);
}

const LaunchRoute::Starting* LaunchRoute::Starts() const {
  return std::visit(
      [](const auto& part) -> const Starting* {
        if constexpr (std::is_base_of_v<Starting, std::decay_t<decltype(part)>>) {
          return &part;
        } else {
          return nullptr;
        }
      },
      way);
}

bool LaunchRoute::DosGame() const {
  return Is<DirectWatching>() || Is<InDosBox>() || Is<AskForDosBox>() || Is<Refused>();
}

namespace {

// DOSBox ends with 0 when the game ends, whatever the game's own status.
bool DosBoxFailed(const LaunchOutcome& outcome) {
  return outcome.startAttempted &&
         (!outcome.start.Ok() || (outcome.exitCode.has_value() && *outcome.exitCode != 0));
}

}  // namespace

bool MustAskAgain(const LaunchRoute& route, const LaunchOutcome& outcome) {
  // Art left under other names is told first; a player who asked for
  // Quenthra to end, or a system that did, wants nothing more started.
  if (outcome.ArtNotBack() || outcome.waitGivenUp || outcome.endAsked) {
    return false;
  }
  if (route.Is<LaunchRoute::DirectWatching>()) {
    return outcome.CannotRunHere();
  }
  return route.Is<LaunchRoute::InDosBox>() && DosBoxFailed(outcome);
}

void NoteFailedStart(RouteFacts& facts, const LaunchRoute& route, const LaunchOutcome& outcome) {
  const LaunchRoute::InDosBox* inDosBox = route.As<LaunchRoute::InDosBox>();
  if (inDosBox == nullptr) {
    facts.directStartFailed = true;
    return;
  }
  DosBoxFailure failure;
  failure.path = route.program;
  failure.startError = outcome.start.error;
  failure.exitCode = outcome.exitCode.value_or(0);
  failure.waitedToTheEnd = inDosBox->start.wait == Wait::kUntilEnded;
  facts.failedDosBox = std::move(failure);
}

RouteFacts LookAround(const LaunchPlan& plan, Engine engine, FileSystem& files,
                      SystemQueries& system,
                      const std::function<std::optional<std::string>()>& storedDosBox) {
  RouteFacts facts;
  facts.engine = engine;
  if (IsPort(engine)) {
    facts.port = FindPort(engine, PortPlacesOf(system, plan.gameFolder), files);
    if (IsAddOnMode(plan.mode) && EngineRowOf(engine).addOnFolder != nullptr &&
        FindPortAddOn(plan.gameFolder, files) == PortAddOn::kInItsOwnFolder) {
      facts.addOnFolder = AddOnFolderOf(plan.gameFolder);
    }
    return facts;
  }
  facts.kind = ReadProgramKind(files, plan.program);
  // No program to start, beside the game's files: the player is told what
  // is missing rather than what the system makes of a program that is not
  // there. Looked at only then, so that a play of the game costs nothing.
  if (facts.kind == ProgramKind::kNotAProgram) {
    facts.lacksTheDosGame = LacksTheDosGame(plan.gameFolder, files);
  }
  if (facts.kind != ProgramKind::kDos) {
    return facts;
  }
  facts.systemRunsDosPrograms = system.RunsDosPrograms();
  facts.ownFolder = OwnFolder(system);
  const DosBoxPlaces places = DosBoxPlacesOf(system, storedDosBox(), plan.gameFolder);
  facts.goneDosBox = StoredDosBoxGone(places, files);
  if (std::optional<FoundDosBox> found = FindDosBox(places, files)) {
    UseDosBox(facts, plan, std::move(found->path), files);
  }
  return facts;
}

void UseDosBox(RouteFacts& facts, const LaunchPlan& plan, std::string dosBox, FileSystem& files) {
  facts.dosBoxConfiguration = FindGameConfiguration(plan.gameFolder, dosBox, files);
  facts.dosBoxConfigurationText.clear();
  if (facts.dosBoxConfiguration) {
    facts.dosBoxConfigurationText =
        files.ReadBytes(*facts.dosBoxConfiguration, 0, kConfigurationBytes).value_or("");
  }
  facts.dosBox = std::move(dosBox);
  facts.failedDosBox.reset();
}

std::optional<LongLine> LineTooLong(const LaunchRoute& route, const RouteFacts& facts,
                                    std::size_t length, std::size_t limit) {
  if (route.Starts() == nullptr || length <= limit) {
    return std::nullopt;
  }
  LongLine line;
  line.length = length;
  line.limit = limit;
  line.program = route.program;
  line.dosBox = route.Is<LaunchRoute::InDosBox>();
  if (line.dosBox && facts.dosBoxConfiguration) {
    line.configuration = facts.dosBoxConfiguration;
    line.mountLines = EditionMounts(facts.dosBoxConfigurationText).size();
  }
  return line;
}

std::string OwnFolder(SystemQueries& system) {
  for (const char* variable : {"LOCALAPPDATA", "APPDATA", "TEMP"}) {
    const std::string folder = system.Environment(variable);
    if (!folder.empty()) {
      return Join(folder, "Quenthra");
    }
  }
  return {};
}

std::string OwnDosBoxSettings() {
  return "# Quenthra gives these settings to a DOSBox of the player's own, after the\r\n"
         "# player's own configuration, when it starts Blood in it.\r\n"
         "[dosbox]\r\n"
         "memsize=" +
         std::to_string(kBloodDosBoxMemoryMb) + "\r\n";
}
