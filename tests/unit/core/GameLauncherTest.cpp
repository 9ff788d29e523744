#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "core/ArtSwap.h"
#include "core/GameLauncher.h"
#include "core/LaunchPlan.h"
#include "core/LaunchSettings.h"
#include "core/SwapJournal.h"
#include "files/SwapJournalFile.h"
#include "platform/LinuxFileStore.h"
#include "platform/LinuxFileSystem.h"
#include "tests/unit/core/ArtLayouts.h"
#include "tests/unit/support/CaseName.h"
#include "tests/unit/support/DirectStart.h"
#include "tests/unit/support/EventLog.h"
#include "tests/unit/support/FakeOperatingSystem.h"
#include "tests/unit/support/FileHelpers.h"
#include "tests/unit/support/TempFolder.h"

namespace {

// Carrying the plan out, against fakes that share one event log.

// The game's folder, which is not the current one, and the folder its
// program starts in.
constexpr char kGameFolder[] = R"(C:\GAMES\BLOOD\)";
constexpr char kStartsIn[] = R"(C:\GAMES\BLOOD)";

class GameLauncherTest : public ::testing::Test {
 protected:
  LaunchOutcome Play(std::int32_t mode, RepairByNames byNames = RepairByNames::kAsk) {
    LaunchSettings settings;
    settings.m_strGameDirectory = kGameFolder;
    settings.m_nGameMode = mode;
    plan_ = PlanLaunch(settings);
    return Launch(DirectRoute(plan_), runner_, files_, lock_, journal_, byNames);
  }

  LaunchPlan plan_;
  EventLog log_;
  RecordingProgramRunner runner_{log_};
  RecordingFileSystem files_{log_, RestLayout(), kGameFolder};
  RecordingFolderLock lock_{log_};
  RecordingJournal journal_{log_};
};

struct ModeCase {
  const char* name;
  std::int32_t mode;
};

void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }

const ModeCase kModes[] = {{"SinglePlayer", kSinglePlayer},
                           {"MultiPlayer", kMultiPlayer},
                           {"CrypticSinglePlayer", kCrypticSinglePlayer},
                           {"CrypticMultiPlayer", kCrypticMultiPlayer}};

class GameLauncherModeTest : public GameLauncherTest,
                             public ::testing::WithParamInterface<ModeCase> {};

TEST_P(GameLauncherModeTest, RunsTheStepsInOrder) {
  const bool addOn = IsAddOnMode(GetParam().mode);
  FolderContents whileRunning;
  runner_.WhileRunning([&] { whileRunning = files_.files; });

  const LaunchOutcome outcome = Play(GetParam().mode);

  EventLog expected = {"lock"};
  if (addOn) {
    // The journal before the first rename, and again with the game as soon
    // as it runs; gone once the art is back.
    expected.push_back("keep journal");
    const EventLog in = SwapEvents(SwapInHalf());
    expected.insert(expected.end(), in.begin(), in.end());
    expected.push_back(RunEvent(plan_.commandLine, Wait::kUntilEnded, kStartsIn));
    expected.push_back("keep journal with the game");
    const EventLog back = SwapEvents(SwapBackHalf());
    expected.insert(expected.end(), back.begin(), back.end());
    expected.push_back("drop journal");
    EXPECT_EQ(whileRunning, SwappedLayout());
  } else {
    expected.push_back(RunEvent(plan_.commandLine, Wait::kNo, kStartsIn));
    EXPECT_EQ(whileRunning, RestLayout());
  }
  expected.push_back("unlock");
  EXPECT_EQ(log_, expected);
  // The game's folder is the one held, whatever folder is current.
  EXPECT_EQ(lock_.folders, std::vector<std::string>{kGameFolder});
  EXPECT_TRUE(outcome.Started());
  EXPECT_TRUE(outcome.swapBack.empty());
  EXPECT_EQ(files_.files, RestLayout());
}

// Between the click and the game: the repair's look at the art is the
// journal's and the swap-in's too.
// The swap-back's look at the four files it moves back comes after the
// game. How the folder spells a name costs more to ask than the look, and
// is asked only of the four files an add-on play moves.
TEST_P(GameLauncherModeTest, LooksAtEachArtFileOnce) {
  const bool addOn = IsAddOnMode(GetParam().mode);
  std::map<std::string, int> looksBeforeTheGame;
  int storedNameLooks = -1;
  runner_.WhileRunning([&] {
    looksBeforeTheGame = files_.looks;
    storedNameLooks = files_.storedNameLooks;
  });
  ASSERT_TRUE(Play(GetParam().mode).Started());
  for (const auto& [name, count] : looksBeforeTheGame) {
    EXPECT_EQ(count, 1) << name;
  }
  EXPECT_EQ(looksBeforeTheGame.size(), 6u);
  EXPECT_EQ(storedNameLooks, addOn ? 4 : 0);
}

// A start that fails swaps the art back at once, before anything is told.
TEST_P(GameLauncherModeTest, AFailedStartLeavesTheFolderAsItWas) {
  runner_.Answer({OsStatus::Failure({OsError::Kind::kMissing, "cannot find"}), std::nullopt});

  const LaunchOutcome outcome = Play(GetParam().mode);

  EXPECT_TRUE(outcome.startAttempted);
  EXPECT_FALSE(outcome.Started());
  EXPECT_EQ(outcome.start.error->text, "cannot find");
  EXPECT_TRUE(outcome.swapBack.empty());
  EXPECT_EQ(files_.files, RestLayout());
  EXPECT_EQ(log_.back(), "unlock");
}

// While another Quenthra waits on an add-on game here, the game's names
// hold the add-on's art: no mode may start or rename anything.
TEST_P(GameLauncherModeTest, AFolderHeldByAnotherQuenthraStartsNothing) {
  lock_.heldElsewhere = true;
  files_.files = SwappedLayout();

  const LaunchOutcome outcome = Play(GetParam().mode);

  EXPECT_TRUE(outcome.folderBusy);
  EXPECT_FALSE(outcome.startAttempted);
  EXPECT_EQ(log_, (EventLog{"lock busy"}));
  EXPECT_EQ(files_.files, SwappedLayout());
}

INSTANTIATE_TEST_SUITE_P(Modes, GameLauncherModeTest, ::testing::ValuesIn(kModes), CaseName());

// A whole swap left behind without a journal (by a batch file, or an
// earlier version ended during its game) starts nothing and renames nothing
// until the player has said; agreed, it goes back before any game starts.
// A layout only half like it is the player's, and the base modes do not
// touch it.
TEST_F(GameLauncherTest, AWholeSwapWithoutAJournalWaitsForThePlayersWord) {
  files_.files = SwappedLayout();
  const LaunchOutcome asked = Play(kSinglePlayer);
  EXPECT_TRUE(asked.repair.awaitsAgreement);
  EXPECT_FALSE(asked.startAttempted);
  EXPECT_EQ(files_.files, SwappedLayout());
  EXPECT_EQ(log_, (EventLog{"lock", "unlock"}));

  // No: the files are the player's, and the game starts on them.
  FolderContents whileRunning;
  runner_.WhileRunning([&] { whileRunning = files_.files; });
  EXPECT_TRUE(Play(kSinglePlayer, RepairByNames::kRefused).Started());
  EXPECT_EQ(whileRunning, SwappedLayout());
  EXPECT_EQ(files_.files, SwappedLayout());
}

TEST_F(GameLauncherTest, BaseModesPutAWholeSwapBackFirstAndLeaveOtherLayoutsAlone) {
  const FolderContents halfSwapped = Without(SwappedLayout(), "bart15.ar_");
  struct Case {
    const char* name;
    FolderContents before;
    FolderContents after;
  };
  const Case kCases[] = {{"WholeSwap", SwappedLayout(), RestLayout()},
                         {"HalfSwap", halfSwapped, halfSwapped}};
  for (const Case& c : kCases) {
    for (const std::int32_t mode : {kSinglePlayer, kMultiPlayer}) {
      SCOPED_TRACE(std::string(c.name) + " in mode " + std::to_string(mode));
      files_.files = c.before;
      FolderContents whileRunning;
      runner_.WhileRunning([&] { whileRunning = files_.files; });
      EXPECT_TRUE(Play(mode, RepairByNames::kAgreed).Started());
      EXPECT_EQ(whileRunning, c.after);
      EXPECT_EQ(files_.files, c.after);
    }
  }
}

// Finding it while the game of a Quenthra that was killed still runs,
// Play leaves the art alone and starts nothing; once that game has ended,
// Play puts the art back by the journal, then starts.
TEST_F(GameLauncherTest, AnEarlierQuenthrasJournalIsHonouredBeforeEveryPlay) {
  // The first Quenthra's play, up to the moment it was killed.
  SwapJournal written = JournalFor(SwapInHalf(), LookAtArt(files_, kGameFolder));
  SwapIn(files_, kGameFolder);
  written.game = ProcessIdentity{31, 7};
  journal_.found = {FoundJournal::Kind::kRead, written};
  runner_.running.push_back(*written.game);

  for (const std::int32_t mode : {kSinglePlayer, kCrypticSinglePlayer}) {
    SCOPED_TRACE(mode);
    log_.clear();
    const LaunchOutcome outcome = Play(mode);
    EXPECT_TRUE(outcome.repair.earlierGameRuns);
    EXPECT_FALSE(outcome.startAttempted);
    EXPECT_EQ(files_.files, SwappedLayout());
    EXPECT_EQ(log_, (EventLog{"lock", "unlock"}));
  }

  runner_.running.clear();
  FolderContents whileRunning;
  runner_.WhileRunning([&] { whileRunning = files_.files; });
  const LaunchOutcome outcome = Play(kSinglePlayer);
  EXPECT_TRUE(outcome.repair.Quiet());
  EXPECT_TRUE(outcome.Started());
  EXPECT_EQ(whileRunning, RestLayout());
  EXPECT_EQ(journal_.found.kind, FoundJournal::Kind::kNone);
}

// While the game runs, the journal names each rename made with the facts of
// its file, and the game.
TEST_F(GameLauncherTest, TheJournalNamesTheRenamesAndTheGame) {
  std::optional<FoundJournal> whileRunning;
  runner_.WhileRunning([&] { whileRunning = journal_.found; });
  const SwapJournal expected = [&] {
    SwapJournal journal = JournalFor(SwapInHalf(), LookAtArt(files_, kGameFolder));
    journal.game = ProcessIdentity{runner_.nextProcessId, 1};
    return journal;
  }();
  ASSERT_EQ(expected.renames.size(), 4u);
  EXPECT_EQ(expected.renames[2].facts,
            (FileFacts{std::string(kAddOnArt07).size(), std::hash<std::string>{}(kAddOnArt07)}));

  Play(kCrypticMultiPlayer);

  ASSERT_TRUE(whileRunning);
  EXPECT_EQ(whileRunning->kind, FoundJournal::Kind::kRead);
  EXPECT_EQ(whileRunning->journal, expected);
}

// Without a journal, a Quenthra ended during the game would leave the next
// nothing but names to go by, under a game that holds the files: an add-on
// play whose journal cannot be written renames nothing and starts nothing,
// and says why. The base modes write none and need none.
TEST_F(GameLauncherTest, APlayWhoseJournalCannotBeWrittenRenamesAndStartsNothing) {
  journal_.refusal = OsError{OsError::Kind::kNoSpace, "disk full"};

  const LaunchOutcome outcome = Play(kCrypticSinglePlayer);

  EXPECT_FALSE(outcome.startAttempted);
  EXPECT_FALSE(outcome.journalKept);
  ASSERT_TRUE(outcome.journalNotKept);
  EXPECT_EQ(outcome.journalNotKept->kind, OsError::Kind::kNoSpace);
  EXPECT_EQ(files_.files, RestLayout());
  EXPECT_EQ(log_, (EventLog{"lock", "keep journal", "unlock"}));

  log_.clear();
  EXPECT_TRUE(Play(kSinglePlayer).Started());
  EXPECT_EQ(std::ranges::count(log_, "keep journal"), 0);
}

// What the player changed or removed while the game ran is not renamed
// back. A changed file keeps the journal, so that the next repair does not
// take it for the one that was moved either; a removed one leaves nothing
// to put back, and the journal goes once the rest is back.
TEST_F(GameLauncherTest, ASwapBackLeavesWhatThePlayerChangedAndKeepsTheJournalForIt) {
  struct Case {
    const char* name;
    std::function<void(FolderContents&)> meanwhile;
    std::vector<LeftAlone> leftAlone;
    FolderContents after;
    bool journalStays;
  };
  const Case kCases[] = {
      // The changed file keeps the game's own from its name.
      {"Changed",
       [](FolderContents& f) { f["tiles015.art"] = "edited"; },
       {{&SwapInHalf()[3], LeftAlone::Why::kChanged},
        {&SwapInHalf()[1], LeftAlone::Why::kNameTaken}},
       With(Without(RestLayout(), "CPART15.AR_"),
            {{"tiles015.art", "edited"}, {"bart15.ar_", kGameArt15}}),
       true},
      {"Removed",
       [](FolderContents& f) { f.erase("tiles015.art"); },
       {{&SwapInHalf()[3], LeftAlone::Why::kGone}},
       Without(RestLayout(), "CPART15.AR_"),
       false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    files_.files = RestLayout();
    journal_.found = {};
    runner_.WhileRunning([&] { c.meanwhile(files_.files); });

    const LaunchOutcome outcome = Play(kCrypticSinglePlayer);

    EXPECT_TRUE(outcome.Started());
    EXPECT_EQ(outcome.swapBackLeftAlone, c.leftAlone);
    EXPECT_TRUE(outcome.swapBack.empty());
    EXPECT_TRUE(outcome.ArtNotBack());
    EXPECT_EQ(files_.files, c.after);
    EXPECT_EQ(journal_.found.kind,
              c.journalStays ? FoundJournal::Kind::kRead : FoundJournal::Kind::kNone);
  }
}

TEST_F(GameLauncherTest, NoGameOnAHalfDoneSwap) {
  files_.files = Without(RestLayout(), "CPART07.AR_");

  const LaunchOutcome outcome = Play(kCrypticSinglePlayer);

  EXPECT_FALSE(outcome.swapIn.Swapped());
  EXPECT_FALSE(outcome.startAttempted);
  EXPECT_EQ(std::string(outcome.swapIn.failure->rename->oldName), "CPART07.AR_");
  EXPECT_EQ(outcome.swapIn.failure->error.kind, OsError::Kind::kMissing);
  EXPECT_EQ(std::count_if(log_.begin(), log_.end(),
                          [](const std::string& event) { return event.starts_with("run "); }),
            0);
  EXPECT_EQ(files_.files, Without(RestLayout(), "CPART07.AR_"));
  EXPECT_EQ(log_.back(), "unlock");
}

TEST_F(GameLauncherTest, ASwapBackThatFailsIsReturned) {
  runner_.WhileRunning([&] {
    files_.Refuse([](const std::string& from, const std::string&) -> std::optional<OsError> {
      if (from == "tiles015.art") {
        return OsError{OsError::Kind::kInUse, "in use"};
      }
      return std::nullopt;
    });
  });

  const LaunchOutcome outcome = Play(kCrypticMultiPlayer);

  EXPECT_TRUE(outcome.Started());
  ASSERT_EQ(outcome.swapBack.size(), 2u);
  EXPECT_EQ(std::string(outcome.swapBack[0].rename->newName), "CPART15.AR_");
  EXPECT_EQ(std::string(outcome.swapBack[1].rename->newName), "tiles015.art");
  EXPECT_EQ(files_.files.at("tiles007.art"), kGameArt07);
  EXPECT_EQ(files_.files.at("tiles015.art"), kAddOnArt15);
  EXPECT_EQ(files_.files.at("bart15.ar_"), kGameArt15);
  // The journal stays, and the next Play puts the rest back first.
  EXPECT_TRUE(outcome.journalKept);
  EXPECT_EQ(journal_.found.kind, FoundJournal::Kind::kRead);
  files_.Refuse({});
  runner_.WhileRunning({});
  EXPECT_TRUE(Play(kSinglePlayer).Started());
  EXPECT_EQ(files_.files, RestLayout());
  EXPECT_EQ(journal_.found.kind, FoundJournal::Kind::kNone);
}

// The player ended Quenthra while the game still ran: the art goes back
// all the same, and the outcome says the game may still be running.
TEST_F(GameLauncherTest, AWaitGivenUpSwapsTheArtBackAndSaysSo) {
  runner_.Answer({OsStatus::Success(), std::nullopt, true});

  const LaunchOutcome outcome = Play(kCrypticSinglePlayer);

  EXPECT_TRUE(outcome.Started());
  EXPECT_TRUE(outcome.waitGivenUp);
  EXPECT_FALSE(outcome.exitCode);
  EXPECT_TRUE(outcome.swapBack.empty());
  EXPECT_EQ(files_.files, RestLayout());
  EXPECT_EQ(log_.back(), "unlock");
}

TEST_F(GameLauncherTest, TheExitStatusComesBack) {
  runner_.Answer({OsStatus::Success(), 0xC0000034u});
  EXPECT_EQ(Play(kCrypticSinglePlayer).exitCode, 0xC0000034u);
}

// The same play on real files: the game finds the add-on's art under the
// game's names and the journal beside it, and the folder is as it was once
// it has ended.
// The current folder, Quenthra's, holds "blood" and art of its own, which
// the play leaves alone: it renames in the game's folder, keeps the journal
// there and starts the game there.
TEST(GameLauncherOnDisk, AddOnPlaySwapsTheRealFilesAroundTheGame) {
  TempFolder folder;
  const FolderContents here = {{"blood", "game/"}, {"tiles007.art", "Quenthra's folder's own"}};
  WriteFolder(here);
  WriteFolder(RestLayout(), "game");
  const FolderContents before = ReadFolder("game");
  LaunchSettings settings;
  settings.m_nGameMode = kCrypticMultiPlayer;
  settings.m_strGameDirectory = "game/";
  const LaunchPlan plan = PlanLaunch(settings);
  EventLog log;
  RecordingProgramRunner runner(log);
  RecordingFolderLock lock(log);
  FolderContents whileRunning;
  runner.WhileRunning([&] { whileRunning = ReadFolder("game"); });
  LinuxFileSystem files;
  LinuxFileStore store;
  SwapJournalFile journal(files, store, "game/");

  Launch(DirectRoute(plan), runner, files, lock, journal);

  EXPECT_EQ(
      log, (EventLog{"lock", RunEvent("game/setup.exe -ini cryptic.ini", Wait::kUntilEnded, "game"),
                     "unlock"}));
  ASSERT_TRUE(whileRunning.contains(kSwapJournalFile));
  const std::optional<SwapJournal> written = ParseSwapJournal(whileRunning.at(kSwapJournalFile));
  ASSERT_TRUE(written);
  EXPECT_EQ(written->renames.size(), 4u);
  EXPECT_EQ(written->game, (ProcessIdentity{runner.nextProcessId - 1, 1}));
  whileRunning.erase(kSwapJournalFile);
  EXPECT_EQ(whileRunning, SwappedLayout());
  EXPECT_EQ(ReadFolder("game"), before);
  EXPECT_EQ(ReadFolder(), With(here, {{"game", kDirectoryMark}}));
}

}  // namespace
