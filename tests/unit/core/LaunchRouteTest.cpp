#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/ArtSwap.h"
#include "core/GameLauncher.h"
#include "core/LaunchRoute.h"
#include "core/LaunchSettings.h"
#include "core/UserMessages.h"
#include "tests/unit/core/ArtLayouts.h"
#include "tests/unit/support/CaseName.h"
#include "tests/unit/support/EventLog.h"
#include "tests/unit/support/FakeOperatingSystem.h"
#include "tests/unit/support/PortOracle.h"
#include "tests/unit/support/RouteParts.h"

namespace {

using Way = LaunchRoute::Way;

constexpr char kGame[] = R"(C:\GAMES\BLOOD\)";
// Where the game's own program starts: in its folder, wherever Quenthra
// was started.
constexpr char kGameStartsIn[] = R"(C:\GAMES\BLOOD)";
constexpr char kDosBox[] = R"(C:\GAMES\BLOOD\DOSBox\dosbox.exe)";

LaunchPlan Plan(std::int32_t mode) {
  LaunchSettings settings;
  settings.m_strGameDirectory = kGame;
  settings.m_nGameMode = mode;
  settings.m_nSkill = 4;
  return PlanLaunch(settings);
}

struct RouteCase {
  const char* name;
  ProgramKind kind;
  bool dosBoxFound;
  bool systemRunsDos;
  bool directStartFailed;
  Way way;
};

void PrintTo(const RouteCase& c, std::ostream* out) { *out << c.name; }

// Every kind of program, with or without a DOSBox, on a system that runs
// DOS programs or not, before and after a direct start that failed.
const RouteCase kRouteCases[] = {
    {"WindowsGame", ProgramKind::kWindows, false, true, false, LaunchRoute::Direct{}},
    {"WindowsGameBesideADosBox", ProgramKind::kWindows, true, true, false, LaunchRoute::Direct{}},
    {"WindowsGameOn64BitWindows", ProgramKind::kWindows, false, false, false,
     LaunchRoute::Direct{}},
    {"WindowsGameAfterAFailedStart", ProgramKind::kWindows, false, true, true,
     LaunchRoute::Direct{}},
    // Unreadable or no program at all: the system says why when it is started.
    {"NotAProgram", ProgramKind::kNotAProgram, false, false, false, LaunchRoute::Direct{}},
    {"NotAProgramBesideADosBox", ProgramKind::kNotAProgram, true, true, false,
     LaunchRoute::Direct{}},
    // Never the game, whatever the system would do with it: nothing starts.
    {"SixteenBitWindowsGame", ProgramKind::kWindows16, false, true, false,
     LaunchRoute::UnfitProgram{}},
    {"SixteenBitWindowsGameBesideADosBox", ProgramKind::kWindows16, true, false, false,
     LaunchRoute::UnfitProgram{}},
    {"DosGameWithDosBox", ProgramKind::kDos, true, true, false, LaunchRoute::InDosBox{}},
    {"DosGameWithDosBoxOn64BitWindows", ProgramKind::kDos, true, false, false,
     LaunchRoute::InDosBox{}},
    {"DosGameWithTheDosBoxPickedAfterAFailedStart", ProgramKind::kDos, true, true, true,
     LaunchRoute::InDosBox{}},
    {"DosGameWhereTheSystemRunsIt", ProgramKind::kDos, false, true, false,
     LaunchRoute::DirectWatching{}},
    {"DosGameOn64BitWindows", ProgramKind::kDos, false, false, false, LaunchRoute::AskForDosBox{}},
    {"DosGameAfterAFailedStart", ProgramKind::kDos, false, true, true, LaunchRoute::AskForDosBox{}},
    {"DosGameOn64BitWindowsAfterAFailedStart", ProgramKind::kDos, false, false, true,
     LaunchRoute::AskForDosBox{}},
};

class RouteTest : public testing::TestWithParam<RouteCase> {};

TEST_P(RouteTest, DecidesHowTheGameIsStarted) {
  const RouteCase& c = GetParam();
  for (const std::int32_t mode :
       {kSinglePlayer, kMultiPlayer, kCrypticSinglePlayer, kCrypticMultiPlayer}) {
    SCOPED_TRACE(mode);
    const LaunchPlan plan = Plan(mode);
    RouteFacts facts;
    facts.kind = c.kind;
    facts.systemRunsDosPrograms = c.systemRunsDos;
    facts.directStartFailed = c.directStartFailed;
    if (c.dosBoxFound) {
      facts.dosBox = kDosBox;
    }

    const LaunchRoute route = DecideRoute(plan, facts);

    EXPECT_STREQ(WayName(route.way), WayName(c.way));
    EXPECT_EQ(route.DosGame(), c.kind == ProgramKind::kDos);
    // The command box shows the game's own line, whatever runs it.
    EXPECT_EQ(route.shownLine, plan.commandLine);
    EXPECT_EQ(AskOf(route).afterFailedStart,
              std::holds_alternative<LaunchRoute::AskForDosBox>(c.way) && c.directStartFailed);
    // The renames of every way act in the game's folder.
    EXPECT_EQ(route.gameFolder, kGame);
    const bool addOn = IsAddOnMode(mode);
    if (route.Is<LaunchRoute::Direct>()) {
      EXPECT_EQ(
          StartOf(route),
          (ProgramStart{plan.commandLine, addOn ? Wait::kUntilEnded : Wait::kNo, kGameStartsIn}));
    } else if (route.Is<LaunchRoute::DirectWatching>()) {
      EXPECT_EQ(StartOf(route),
                (ProgramStart{plan.commandLine, addOn ? Wait::kUntilEnded : Wait::kBriefly,
                              kGameStartsIn}));
    } else if (route.Is<LaunchRoute::InDosBox>()) {
      EXPECT_TRUE(StartOf(route).commandLine.starts_with(std::string("\"") + kDosBox + "\" "))
          << StartOf(route).commandLine;
      EXPECT_NE(StartOf(route).commandLine.find(DosGameCommand(plan.executable, plan.arguments)),
                std::string::npos)
          << StartOf(route).commandLine;
      // DOSBox ends when the game does, so an add-on game is waited for
      // by waiting for DOSBox; a base one is watched for a moment, as a
      // direct DOS start is, for a DOSBox that ends at once.
      EXPECT_EQ(StartOf(route).wait, addOn ? Wait::kUntilEnded : Wait::kBriefly);
    } else if (const LaunchRoute::UnfitProgram* unfit = route.As<LaunchRoute::UnfitProgram>()) {
      EXPECT_EQ(unfit->kind, c.kind);
      EXPECT_EQ(route.program, plan.program);
      EXPECT_EQ(route.Starts(), nullptr);
    } else {
      EXPECT_EQ(route.Starts(), nullptr);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RouteTest, testing::ValuesIn(kRouteCases), CaseName{});

// A folder of the game's files without the DOS game (Fresh Supply's):
// whatever else is there, the DOS game starts nothing and writes nothing,
// while a port plays as ever.
TEST(Route, TheDosGameStartsNothingWhereTheFolderHoldsOnlyTheGamesFiles) {
  for (const RouteCase& c : kRouteCases) {
    for (const std::int32_t mode :
         {kSinglePlayer, kMultiPlayer, kCrypticSinglePlayer, kCrypticMultiPlayer}) {
      SCOPED_TRACE(std::string(c.name) + " in mode " + std::to_string(mode));
      const LaunchPlan plan = Plan(mode);
      RouteFacts facts;
      facts.kind = c.kind;
      facts.systemRunsDosPrograms = c.systemRunsDos;
      facts.directStartFailed = c.directStartFailed;
      if (c.dosBoxFound) {
        facts.dosBox = kDosBox;
      }
      facts.lacksTheDosGame = true;

      const LaunchRoute route = DecideRoute(plan, facts);

      EXPECT_STREQ(WayName(route.way), "NoDosGame");
      EXPECT_EQ(route.program, plan.program);
      EXPECT_EQ(route.Starts(), nullptr);
      EXPECT_FALSE(route.DosGame());
      EXPECT_TRUE(BeforeOf(route).empty());
      EXPECT_TRUE(AfterOf(route).empty());
      EXPECT_TRUE(FilesOf(route).empty());

      facts.engine = Engine::kNotBlood;
      facts.port = R"(C:\GAMES\BLOOD\notblood.exe)";
      EXPECT_STREQ(WayName(DecideRoute(plan, facts).way), "ThroughPort");
    }
  }
}

// Every engine in every mode: a port is started with its own line in the
// game folder and renames nothing, except in a multiplayer mode with a
// port that plays no network game, which starts nothing; a port that is
// gone starts nothing either.
TEST(Route, APortStartsWithItsOwnLineOrNothing) {
  for (const Engine engine : Engines) {
    if (!IsPort(engine)) {
      continue;
    }
    for (const std::int32_t mode :
         {kSinglePlayer, kMultiPlayer, kCrypticSinglePlayer, kCrypticMultiPlayer}) {
      SCOPED_TRACE(std::string(EngineName(engine)) + " in mode " + std::to_string(mode));
      const LaunchPlan plan = Plan(mode);
      RouteFacts facts;
      facts.engine = engine;
      facts.port = std::string(kGame) + std::string(PortProgram(engine));

      const LaunchRoute route = DecideRoute(plan, facts);

      EXPECT_EQ(route.engine, engine);
      EXPECT_TRUE(BeforeOf(route).empty());
      EXPECT_TRUE(AfterOf(route).empty());
      const bool refused =
          engine == Engine::kRaze && (mode == kMultiPlayer || mode == kCrypticMultiPlayer);
      if (refused) {
        EXPECT_STREQ(WayName(route.way), "NoNetworkGame");
        EXPECT_EQ(route.Starts(), nullptr);
        EXPECT_TRUE(LeftOutOf(route).empty());
      } else {
        EXPECT_STREQ(WayName(route.way), "ThroughPort");
        EXPECT_TRUE(StartOf(route).commandLine.starts_with(*facts.port + " "))
            << StartOf(route).commandLine;
        // A moment, in which a port that ends at once on an error is seen.
        EXPECT_EQ(StartOf(route).wait, Wait::kBriefly);
        EXPECT_EQ(StartOf(route).workingFolder, R"(C:\GAMES\BLOOD)");
        EXPECT_EQ(route.shownLine, StartOf(route).commandLine);
      }
      facts.port.reset();
      EXPECT_STREQ(WayName(DecideRoute(plan, facts).way), "PortMissing");
    }
  }
}

TEST(Route, AShippedConfigurationIsTakenWithoutItsAutoexec) {
  RouteFacts facts;
  facts.kind = ProgramKind::kDos;
  facts.dosBox = kDosBox;
  facts.dosBoxConfiguration = R"(C:\GAMES\BLOOD\dosbox.conf)";
  const LaunchRoute route = DecideRoute(Plan(kSinglePlayer), facts);
  EXPECT_NE(StartOf(route).commandLine.find(R"(-conf C:\GAMES\BLOOD\dosbox.conf -noautoexec)"),
            std::string::npos)
      << StartOf(route).commandLine;
}

TEST(Route, ALineDosBoxWouldReadAsItsOwnIsRefused) {
  LaunchSettings settings;
  settings.m_strGameDirectory = kGame;
  settings.m_bCustomArt = 1;
  settings.m_strArtFile = "a|b.art";
  RouteFacts facts;
  facts.kind = ProgramKind::kDos;
  facts.dosBox = kDosBox;
  const LaunchRoute route = DecideRoute(PlanLaunch(settings), facts);
  EXPECT_STREQ(WayName(route.way), "Refused");
  EXPECT_EQ(RefusalOf(route), (DosBoxRefusal{DosBoxRefusal::Kind::kDosBoxCharacter, '|'}));
  EXPECT_EQ(route.Starts(), nullptr);
}

struct AgainCase {
  const char* name;
  Way way;
  bool attempted;
  std::optional<OsError::Kind> startError;
  std::optional<std::uint32_t> exitCode;
  bool again;
};

void PrintTo(const AgainCase& c, std::ostream* out) { *out << c.name; }

// A watched direct start that the system could not run asks again, and so
// does any DOSBox that did not run the game: it did not start, or it ended
// with an error. Any other failure is the game's and is told as it is.
const AgainCase kAgainCases[] = {
    {"WatchedAndCannotRun",
     LaunchRoute::DirectWatching{},
     true,
     OsError::Kind::kCannotRun,
     {},
     true},
    {"WatchedAndMissing", LaunchRoute::DirectWatching{}, true, OsError::Kind::kMissing, {}, false},
    {"WatchedAndStarted", LaunchRoute::DirectWatching{}, true, std::nullopt, {}, false},
    {"WatchedAndEndedWithAnError", LaunchRoute::DirectWatching{}, true, std::nullopt, 1, false},
    {"NothingStarted", LaunchRoute::DirectWatching{}, false, std::nullopt, {}, false},
    {"WindowsGameThatCannotRun", LaunchRoute::Direct{}, true, OsError::Kind::kCannotRun, {}, false},
    {"WindowsGameEndedWithAnError", LaunchRoute::Direct{}, true, std::nullopt, 1, false},
    {"DosBoxThatCannotRun", LaunchRoute::InDosBox{}, true, OsError::Kind::kCannotRun, {}, true},
    {"DosBoxThatIsNotThere", LaunchRoute::InDosBox{}, true, OsError::Kind::kMissing, {}, true},
    {"DosBoxEndedWithAnError", LaunchRoute::InDosBox{}, true, std::nullopt, 1, true},
    {"DosBoxEndedWithTheSystemsError", LaunchRoute::InDosBox{}, true, std::nullopt, 0xC0000005,
     true},
    {"DosBoxEndedWell", LaunchRoute::InDosBox{}, true, std::nullopt, 0, false},
    {"DosBoxStillRunning", LaunchRoute::InDosBox{}, true, std::nullopt, std::nullopt, false},
    {"DosBoxNeverStarted", LaunchRoute::InDosBox{}, false, std::nullopt, {}, false},
};

class AskAgainTest : public testing::TestWithParam<AgainCase> {
 protected:
  LaunchOutcome Outcome() const {
    const AgainCase& c = GetParam();
    LaunchOutcome outcome;
    outcome.startAttempted = c.attempted;
    if (c.startError) {
      outcome.start = OsStatus::Failure({*c.startError, "refused"});
    }
    outcome.exitCode = c.exitCode;
    return outcome;
  }
};

TEST_P(AskAgainTest, WhenTheSystemCouldNotRunTheWatchedStartOrDosBoxDidNotRunTheGame) {
  LaunchRoute route;
  route.way = GetParam().way;
  EXPECT_EQ(MustAskAgain(route, Outcome()), GetParam().again);
}

// What a rename left behind is told before anything is asked.
TEST_P(AskAgainTest, NeverWithArtLeftUnderOtherNames) {
  LaunchRoute route;
  route.way = GetParam().way;
  LaunchOutcome outcome = Outcome();
  outcome.swapBack.push_back({&SwapBackHalf()[0], {OsError::Kind::kInUse, "in use"}});
  EXPECT_FALSE(MustAskAgain(route, outcome));
}

INSTANTIATE_TEST_SUITE_P(Cases, AskAgainTest, testing::ValuesIn(kAgainCases), CaseName{});

// Whatever the start showed, the decision taken again with it asks the
// player for a DOSBox first, and names what failed; a DOSBox then chosen
// runs the game.
TEST(DecideAgain, AfterAFailedStartAsksForDosBoxNamingWhatFailed) {
  struct Case {
    const char* name;
    std::int32_t mode;
    bool throughDosBox;
    std::optional<OsError> startError;
    std::optional<std::uint32_t> exitCode;
  };
  const Case kCases[] = {
      {"DirectStartCannotRun", kSinglePlayer, false,
       OsError{OsError::Kind::kCannotRun, "not valid", 193}, std::nullopt},
      {"DosBoxCannotStart", kSinglePlayer, true,
       OsError{OsError::Kind::kCannotRun, "Bad EXE format for %1.", 193}, std::nullopt},
      {"DosBoxEndsAtOnce", kMultiPlayer, true, std::nullopt, 1},
      {"DosBoxEndsWithAnErrorAfterAnAddOnGame", kCrypticSinglePlayer, true, std::nullopt, 3},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const LaunchPlan plan = Plan(c.mode);
    RouteFacts facts;
    facts.kind = ProgramKind::kDos;
    facts.goneDosBox = R"(D:\Old\dosbox.exe)";
    if (c.throughDosBox) {
      facts.dosBox = kDosBox;
    }
    const LaunchRoute first = DecideRoute(plan, facts);
    LaunchOutcome outcome;
    outcome.startAttempted = true;
    if (c.startError) {
      outcome.start = OsStatus::Failure(*c.startError);
    }
    outcome.exitCode = c.exitCode;
    ASSERT_TRUE(MustAskAgain(first, outcome));

    NoteFailedStart(facts, first, outcome);
    const LaunchRoute again = DecideRoute(plan, facts);

    EXPECT_STREQ(WayName(again.way), "AskForDosBox");
    EXPECT_EQ(again.Starts(), nullptr);
    EXPECT_EQ(AskOf(again).afterFailedStart, !c.throughDosBox);
    ASSERT_EQ(AskOf(again).failedDosBox.has_value(), c.throughDosBox);
    if (c.throughDosBox) {
      EXPECT_EQ(AskOf(again).failedDosBox->path, kDosBox);
      EXPECT_EQ(AskOf(again).failedDosBox->startError.has_value(), c.startError.has_value());
      EXPECT_EQ(AskOf(again).failedDosBox->exitCode, c.exitCode.value_or(0));
      EXPECT_EQ(AskOf(again).failedDosBox->waitedToTheEnd, IsAddOnMode(c.mode));
    }

    FakeFolderTree files;
    UseDosBox(facts, plan, R"(C:\DOSBox\dosbox.exe)", files);
    const LaunchRoute picked = DecideRoute(plan, facts);
    EXPECT_STREQ(WayName(picked.way), "InDosBox");
    EXPECT_EQ(picked.program, R"(C:\DOSBox\dosbox.exe)");
  }
}

// The DOSBox kept in "dosbox" that is gone is named where the player is
// asked for one, and only there: the search went on without it.
TEST(Route, TheGoneDosBoxIsNamedOnlyInTheOffer) {
  struct Case {
    const char* name;
    bool otherDosBox;
    bool systemRunsDos;
    Way way;
  };
  const Case kCases[] = {
      {"NoOtherAnywhere", false, false, LaunchRoute::AskForDosBox{}},
      {"AnotherFound", true, false, LaunchRoute::InDosBox{}},
      {"TheSystemRunsTheGame", false, true, LaunchRoute::DirectWatching{}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    RouteFacts facts;
    facts.kind = ProgramKind::kDos;
    facts.systemRunsDosPrograms = c.systemRunsDos;
    facts.goneDosBox = R"(D:\Old\dosbox.exe)";
    if (c.otherDosBox) {
      facts.dosBox = kDosBox;
    }
    const LaunchRoute route = DecideRoute(Plan(kSinglePlayer), facts);
    EXPECT_STREQ(WayName(route.way), WayName(c.way));
    EXPECT_EQ(AskOf(route).goneDosBox.has_value(),
              std::holds_alternative<LaunchRoute::AskForDosBox>(c.way));
    EXPECT_FALSE(AskOf(route).failedDosBox.has_value());
  }
}

// What the machine holds decides the facts: the program's first bytes, then
// the DOSBox search and the edition's configuration, for a DOS game only;
// the DOSBox chosen before is read for that search alone.
TEST(LookAround, ReadsTheProgramsKindAndLooksForDosBoxOnlyForADosGame) {
  const std::string dosProgram = "MZ" + std::string(62, '\0');
  // A full DOS header (four paragraphs) that points at a PE header.
  const std::string windowsProgram = [] {
    std::string bytes(0x44, '\0');
    bytes.replace(0, 2, "MZ");
    bytes[0x08] = 4;
    bytes[0x3C] = 0x40;
    bytes.replace(0x40, 4, std::string("PE\0\0", 4));
    return bytes;
  }();
  struct Case {
    const char* name;
    std::string program;
    ProgramKind kind;
    std::optional<std::string> dosBox;
  };
  const Case kCases[] = {
      {"Dos", dosProgram, ProgramKind::kDos, kDosBox},
      {"Windows", windowsProgram, ProgramKind::kWindows, std::nullopt},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    FakeFolderTree files;
    files.Add(R"(C:\GAMES\BLOOD\blood.exe)", c.program);
    files.Add(kDosBox);
    files.Add(R"(C:\GAMES\BLOOD\dosboxblood.conf)");
    FakeSystemQueries system;
    system.runsDosPrograms = false;

    int storedReads = 0;
    const RouteFacts facts = LookAround(Plan(kSinglePlayer), Engine::kDosGame, files, system, [&] {
      ++storedReads;
      return std::optional<std::string>();
    });

    EXPECT_EQ(facts.kind, c.kind);
    EXPECT_EQ(storedReads, c.kind == ProgramKind::kDos ? 1 : 0);
    EXPECT_EQ(facts.dosBox, c.dosBox);
    EXPECT_EQ(facts.goneDosBox, std::nullopt);
    EXPECT_EQ(facts.systemRunsDosPrograms, c.kind != ProgramKind::kDos);
    EXPECT_EQ(facts.dosBoxConfiguration.has_value(), c.dosBox.has_value());
  }
}

// The DOS game's program is missing where the game's files are, and only
// there is that told apart from a program that is not there: a folder
// without BLOOD.RFF is left to the system to say what it lacks. Looked at
// only once the program could not be read.
TEST(LookAround, TellsTheGamesFilesWithoutTheDosGame) {
  struct Case {
    const char* name;
    std::vector<std::string> files;
    bool lacks;
  };
  const Case kCases[] = {
      {"FreshSupply", {R"(C:\GAMES\BLOOD\BLOOD.RFF)", R"(C:\GAMES\BLOOD\GUI.RFF)"}, true},
      {"NothingThere", {}, false},
      {"TheGameAsText", {R"(C:\GAMES\BLOOD\BLOOD.RFF)", R"(C:\GAMES\BLOOD\blood.exe)"}, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    FakeFolderTree files(c.files);
    FakeSystemQueries system;
    for (const std::int32_t mode : {kSinglePlayer, kMultiPlayer}) {
      const RouteFacts facts =
          LookAround(Plan(mode), Engine::kDosGame, files, system, [] { return std::nullopt; });
      EXPECT_EQ(facts.lacksTheDosGame, c.lacks);
      EXPECT_EQ(DecideRoute(Plan(mode), facts).Is<LaunchRoute::NoDosGame>(), c.lacks);
    }
  }

  // A game that can be read is the game, and nothing else is looked at.
  FakeFolderTree files({R"(C:\GAMES\BLOOD\BLOOD.RFF)"});
  files.Add(R"(C:\GAMES\BLOOD\blood.exe)", "MZ" + std::string(62, '\0'));
  FakeSystemQueries system;
  const RouteFacts facts =
      LookAround(Plan(kSinglePlayer), Engine::kDosGame, files, system, [] { return std::nullopt; });
  EXPECT_FALSE(facts.lacksTheDosGame);
  EXPECT_EQ(std::count(files.asked.begin(), files.asked.end(), R"(C:\GAMES\BLOOD\BLOOD.RFF)"), 0);
}

// In the add-on modes a port whose row names a switch for it is told the
// add-on's own folder where the add-on's files lie there; not where they
// lie in the game folder, nor in the base modes, nor for Raze, which finds
// Fresh Supply's folder itself.
TEST(LookAround, FindsTheAddOnsOwnFolderForAPortThatIsToBeToldOfIt) {
  const std::string own = R"(C:\GAMES\BLOOD\addons\Cryptic Passage)";
  struct Case {
    const char* name;
    std::vector<std::string> files;
    bool told;
  };
  const Case kCases[] = {
      {"FreshSupply", {R"(C:\GAMES\BLOOD\addons\Cryptic Passage\CRYPTIC.INI)"}, true},
      {"TheAddOnsArtThere", {R"(C:\GAMES\BLOOD\addons\Cryptic Passage\CPART15.AR_)"}, true},
      {"InTheGameFolder",
       {R"(C:\GAMES\BLOOD\CPART15.AR_)", R"(C:\GAMES\BLOOD\addons\Cryptic Passage\CRYPTIC.INI)"},
       false},
      {"NoAddOn", {R"(C:\GAMES\BLOOD\addons\Cryptic Passage\readme.txt)"}, false},
  };
  for (const Case& c : kCases) {
    for (const Engine engine : Engines) {
      if (!IsPort(engine)) {
        continue;
      }
      for (const std::int32_t mode : {kSinglePlayer, kCrypticSinglePlayer, kCrypticMultiPlayer}) {
        SCOPED_TRACE(std::string(c.name) + ", " + std::string(EngineName(engine)) + " in mode " +
                     std::to_string(mode));
        FakeFolderTree files(c.files);
        files.Add(std::string(kGame) + std::string(PortProgram(engine)));
        FakeSystemQueries system;

        const RouteFacts facts =
            LookAround(Plan(mode), engine, files, system, [] { return std::nullopt; });

        const bool told = c.told && IsAddOnMode(mode) && engine != Engine::kRaze;
        EXPECT_EQ(facts.addOnFolder, told ? std::optional<std::string>(own) : std::nullopt);
        ASSERT_TRUE(facts.port);
      }
    }
  }
}

// The DOSBox kept in "dosbox" and gone since: told of, and the search goes
// on to the next place.
TEST(LookAround, PassesOverAKeptDosBoxThatIsGone) {
  FakeFolderTree files;
  files.Add(R"(C:\GAMES\BLOOD\blood.exe)", "MZ" + std::string(62, '\0'));
  files.Add(kDosBox);
  FakeSystemQueries system;

  const RouteFacts facts = LookAround(Plan(kSinglePlayer), Engine::kDosGame, files, system, [] {
    return std::optional<std::string>("\"D:\\Old DOSBox\\dosbox.exe\"");
  });

  EXPECT_EQ(facts.goneDosBox, R"(D:\Old DOSBox\dosbox.exe)");
  EXPECT_EQ(facts.dosBox, kDosBox);
}

// The art is swapped around the DOSBox run as around the game's own.
TEST(Route, AnAddOnPlaySwapsTheArtAroundDosBox) {
  EventLog log;
  RecordingProgramRunner runner(log);
  RecordingFileSystem files(log, RestLayout(), kGame);
  RecordingFolderLock lock(log);
  RecordingJournal journal(log);
  FolderContents whileRunning;
  runner.WhileRunning([&] { whileRunning = files.files; });
  const LaunchPlan plan = Plan(kCrypticSinglePlayer);
  RouteFacts facts;
  facts.kind = ProgramKind::kDos;
  facts.dosBox = kDosBox;
  const LaunchRoute route = DecideRoute(plan, facts);
  ASSERT_STREQ(WayName(route.way), "InDosBox");

  const LaunchOutcome outcome = Launch(route, runner, files, lock, journal);

  EXPECT_TRUE(outcome.Started());
  EXPECT_EQ(whileRunning, SwappedLayout());
  EXPECT_EQ(files.files, RestLayout());
  EXPECT_NE(
      std::find(log.begin(), log.end(), RunEvent(StartOf(route).commandLine, Wait::kUntilEnded)),
      log.end());
}

}  // namespace

namespace {

// An edition: the game folder with a DOSBox of its own and a configuration
// whose start-up lines mount the CD image by a path relative to DOSBox's
// folder, where the edition's shortcut starts it.
constexpr char kEditionConfiguration[] =
    "[cpu]\ncycles=max\n[autoexec]\nmount C \"..\"\nimgmount D \"..\\game.ins\" -t iso -fs iso\n"
    "imgmount E C:\\MUSIC\\tracks.cue -t cdrom\nc:\nBLOOD.EXE\nexit\n";
constexpr char kOwnFolder[] = R"(C:\Users\Caleb\AppData\Local\Quenthra)";

struct EditionCase {
  const char* name;
  std::string dosBox;
  bool withConfiguration;
  std::string workingFolder;
  std::vector<std::string> startUp;  // the -c commands before the game's mount
  bool ownSettings;
};

void PrintTo(const EditionCase& c, std::ostream* out) { *out << c.name; }

const EditionCase kEditionCases[] = {
    {"EditionsDosBoxInItsFolder",
     R"(C:\GAMES\BLOOD\DOSBOX\dosbox.exe)",
     true,
     R"(C:\GAMES\BLOOD\DOSBOX)",
     {R"(imgmount D ..\game.ins -t iso -fs iso)", R"(imgmount E C:\MUSIC\tracks.cue -t cdrom)"},
     false},
    // Run anywhere else, the lines name what they named in the DOSBox's folder.
    {"EditionsDosBoxInTheGameFolder",
     R"(C:\GAMES\BLOOD\dosbox.exe)",
     true,
     kOwnFolder,
     {R"(imgmount D C:\GAMES\game.ins -t iso -fs iso)",
      R"(imgmount E C:\MUSIC\tracks.cue -t cdrom)"},
     false},
    // Another DOSBox: what the edition's relative names are relative to is
    // not known, so only the lines that name their drives whole are kept.
    {"ThePlayersDosBoxWithTheEditionsConfiguration",
     R"(C:\DOSBox\dosbox.exe)",
     true,
     kOwnFolder,
     {R"(imgmount E C:\MUSIC\tracks.cue -t cdrom)"},
     false},
    {"ThePlayersDosBoxAlone", R"(C:\DOSBox\dosbox.exe)", false, kOwnFolder, {"mount -u c"}, true},
};

class EditionRouteTest : public testing::TestWithParam<EditionCase> {};

TEST_P(EditionRouteTest, RunsDosBoxWhereAndWithWhatTheEditionSetsUp) {
  const EditionCase& c = GetParam();
  RouteFacts facts;
  facts.kind = ProgramKind::kDos;
  facts.dosBox = c.dosBox;
  facts.ownFolder = kOwnFolder;
  if (c.withConfiguration) {
    facts.dosBoxConfiguration = R"(C:\GAMES\BLOOD\dosboxblood.conf)";
    facts.dosBoxConfigurationText = kEditionConfiguration;
  }
  const LaunchPlan plan = Plan(kCrypticSinglePlayer);

  const LaunchRoute route = DecideRoute(plan, facts);

  ASSERT_STREQ(WayName(route.way), "InDosBox");
  EXPECT_EQ(StartOf(route).workingFolder, c.workingFolder);
  EXPECT_EQ(route.program, c.dosBox);
  const std::string line = StartOf(route).commandLine;
  // Nothing of the edition's own start of the game: -noautoexec skips it.
  EXPECT_EQ(line.find("-noautoexec") != std::string::npos, c.withConfiguration) << line;
  std::string commands;
  for (const std::string& startUp : c.startUp) {
    commands +=
        "-c " + (startUp.find(' ') == std::string::npos ? startUp : '"' + startUp + '"') + ' ';
  }
  commands += R"(-c "mount c \"C:\GAMES\BLOOD\"")";
  EXPECT_NE(line.find(commands), std::string::npos) << line << "\nlacks\n" << commands;
  const std::string ownSettings = std::string(kOwnFolder) + "\\" + kOwnDosBoxSettings;
  EXPECT_EQ(line.find("-userconf -conf " + ownSettings) != std::string::npos, c.ownSettings)
      << line;
  // Quenthra's folder is made when DOSBox runs there or reads from it.
  EXPECT_EQ(FoldersOf(route), c.workingFolder == kOwnFolder ? std::vector<std::string>{kOwnFolder}
                                                            : std::vector<std::string>{});
  if (c.ownSettings) {
    ASSERT_EQ(FilesOf(route).size(), 1u);
    EXPECT_EQ(FilesOf(route)[0].path, ownSettings);
    EXPECT_NE(FilesOf(route)[0].content.find("[dosbox]\r\nmemsize=32\r\n"), std::string::npos);
  } else {
    EXPECT_TRUE(FilesOf(route).empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, EditionRouteTest, testing::ValuesIn(kEditionCases), CaseName{});

// A network game: its settings beside Quenthra's others, read after the
// player's and the edition's so that they win, and ipxnet's command just
// before the game, whichever DOSBox runs it and wherever.
class NetworkRouteTest : public testing::TestWithParam<EditionCase> {};

TEST_P(NetworkRouteTest, GivesDosBoxTheNetworkLastAndHostsOrJoinsBeforeTheGame) {
  const EditionCase& c = GetParam();
  NetworkAnswers join;
  join.m_nRole = kJoinGame;
  join.m_strAddress = "192.168.1.20";
  NetworkAnswers cable;
  cable.m_nLink = kNullModemCable;
  for (const NetworkAnswers& answers : {NetworkAnswers{}, join, cable}) {
    SCOPED_TRACE(DosBoxNetworkSettings(answers));
    RouteFacts facts;
    facts.kind = ProgramKind::kDos;
    facts.dosBox = c.dosBox;
    facts.ownFolder = kOwnFolder;
    if (c.withConfiguration) {
      facts.dosBoxConfiguration = R"(C:\GAMES\BLOOD\dosboxblood.conf)";
      facts.dosBoxConfigurationText = kEditionConfiguration;
    }
    facts.network = answers;
    const LaunchPlan plan = Plan(kMultiPlayer);

    const LaunchRoute route = DecideRoute(plan, facts);

    ASSERT_STREQ(WayName(route.way), "InDosBox");
    EXPECT_EQ(StartOf(route).workingFolder, c.workingFolder);
    const std::string settings = DosBoxNetworkSettings(answers);
    const std::string path = std::string(kOwnFolder) + "\\" + DosBoxNetworkSettingsName(settings);
    ASSERT_FALSE(FilesOf(route).empty());
    EXPECT_EQ(FilesOf(route).back(), (NeededFile{path, settings}));
    EXPECT_EQ(FilesOf(route).size(), c.ownSettings ? 2u : 1u);
    EXPECT_EQ(FoldersOf(route), std::vector<std::string>{kOwnFolder});

    const std::vector<std::string> argv = oracle::SplitLikeTheRunTime(StartOf(route).commandLine);
    const auto last = std::find(argv.rbegin(), argv.rend(), "-conf");
    ASSERT_NE(last, argv.rend());
    EXPECT_EQ(*(last - 1), path);
    EXPECT_EQ(std::count(argv.begin(), argv.end(), "-conf"),
              c.withConfiguration || c.ownSettings ? 2 : 1);
    EXPECT_EQ(std::count(argv.begin(), argv.end(), "-userconf"), c.withConfiguration ? 0 : 1);
    const auto game =
        std::find(argv.begin(), argv.end(), DosGameCommand("setup.exe", plan.arguments));
    ASSERT_NE(game, argv.end());
    const std::optional<std::string> command = DosBoxNetworkCommand(answers);
    EXPECT_EQ(*(game - 2), command ? *command : "c:");
    // The command box shows the game's line, as in every other game.
    EXPECT_EQ(route.shownLine, plan.commandLine);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, NetworkRouteTest, testing::ValuesIn(kEditionCases), CaseName{});

TEST(NetworkRoute, IsRefusedWithoutAFolderOfQuenthrasOwnForItsSettings) {
  RouteFacts facts;
  facts.kind = ProgramKind::kDos;
  facts.dosBox = kDosBox;
  facts.network = NetworkAnswers{};

  const LaunchRoute route = DecideRoute(Plan(kMultiPlayer), facts);

  ASSERT_STREQ(WayName(route.way), "Refused");
  EXPECT_EQ(RefusalOf(route), DosBoxRefusal{DosBoxRefusal::Kind::kNoOwnFolder});
  EXPECT_TRUE(FilesOf(route).empty());
  EXPECT_NE(DescribeDosBoxRefusal(*RefusalOf(route)).text.find("settings of a network game"),
            std::string::npos);
}

TEST(OwnFolder, IsTheUsersLocalApplicationDataOrTheNextBest) {
  FakeSystemQueries system;
  EXPECT_EQ(OwnFolder(system), "");
  system.environment["TEMP"] = R"(C:\Temp)";
  EXPECT_EQ(OwnFolder(system), R"(C:\Temp\Quenthra)");
  system.environment["APPDATA"] = R"(C:\Users\Caleb\AppData\Roaming)";
  EXPECT_EQ(OwnFolder(system), R"(C:\Users\Caleb\AppData\Roaming\Quenthra)");
  system.environment["LOCALAPPDATA"] = R"(C:\Users\Caleb\AppData\Local\)";
  EXPECT_EQ(OwnFolder(system), R"(C:\Users\Caleb\AppData\Local\Quenthra)");
}

}  // namespace
