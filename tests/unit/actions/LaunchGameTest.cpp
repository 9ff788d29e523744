#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "actions/LaunchActions.h"
#include "core/ArtSwap.h"
#include "core/DosBoxMemory.h"
#include "core/LaunchPlan.h"
#include "core/LaunchRoute.h"
#include "core/LaunchSettings.h"
#include "core/SwapJournal.h"
#include "files/NetworkFile.h"
#include "files/SwapJournalFile.h"
#include "tests/unit/actions/ActionTest.h"
#include "tests/unit/core/ArtLayouts.h"
#include "tests/unit/support/CaseName.h"
#include "tests/unit/support/FailingFileStore.h"
#include "tests/unit/support/FileHelpers.h"
#include "tests/unit/support/ProgramImages.h"

namespace {

// A DOS program as the game's files have it: an MZ header and nothing of
// Windows.
const std::string kDosProgram = "MZ" + std::string(62, '\0');

// A play in the test's folder, which is both the current directory (where
// the art lies) and the game directory.
class LaunchGameTest : public ActionTest {
 protected:
  LaunchGameTest() {
    settings_.m_strGameDirectory = folder_.path().string() + "/";
    system_.currentFolder = folder_.path().string();
  }

  void Choose(std::function<void(LaunchSettings&)> controls) { view_.OnRead(std::move(controls)); }
  void Play() { LaunchGame(settings_, engine_, history_, view_, Os()); }
  std::string Game(const std::string& executable = "blood.exe") const {
    return settings_.m_strGameDirectory + executable;
  }
  void MakeDosGame() {
    WriteFileBytes("blood.exe", kDosProgram);
    WriteFileBytes("setup.exe", kDosProgram);
  }
  std::string MakeDosBox(const std::string& where = "dosbox.exe") {
    std::filesystem::create_directories(std::filesystem::path(where).parent_path().empty()
                                            ? "."
                                            : std::filesystem::path(where).parent_path());
    WriteFileBytes(where, "MZ");
    return settings_.m_strGameDirectory + where;
  }
  OsStatus CannotRun() const {
    return OsStatus::Failure({OsError::Kind::kCannotRun, "not a valid application", 193});
  }
};

// Not a DOS program (here no program at all): the line goes to the system
// as it is, and the command box shows it afterwards.
TEST_F(LaunchGameTest, ABaseModeGameStartsDirectly) {
  Choose([](LaunchSettings& s) { s.m_bQuickStart = 1; });

  Play();

  const std::string line = Game() + " -quick";
  EXPECT_EQ(log_, (EventLog{"read", "write", "lock", RunEvent(line, Wait::kNo, folder_.path()),
                            "unlock", "write"}));
  EXPECT_EQ(view_.writes.back().m_strCommandLine, line);
}

TEST_F(LaunchGameTest, AnAddOnGameIsWaitedForWithTheArtSwapped) {
  WriteFolder(RestLayout());
  FolderContents whileRunning;
  runner_.WhileRunning([&] { whileRunning = ReadFolder(); });
  Choose([](LaunchSettings& s) { s.m_nGameMode = kCrypticMultiPlayer; });

  Play();

  const std::string line = Game("setup.exe") + " -ini cryptic.ini";
  // Beside the art while the game runs, the journal of its renames.
  EXPECT_EQ(whileRunning.erase(kSwapJournalFile), 1u);
  EXPECT_EQ(whileRunning, SwappedLayout());
  EXPECT_EQ(ReadFolder(), RestLayout());
  EXPECT_EQ(log_,
            (EventLog{"read", "write", "lock", RunEvent(line, Wait::kUntilEnded, folder_.path()),
                      "unlock", "write", "drop input"}));
  EXPECT_EQ(settings_.m_strCommandLine, line);
}

// Finding 3: a second Quenthra started while the first waited on its add-on
// game; the first was killed. Play puts the art back first, and not while
// that game still runs.
TEST_F(LaunchGameTest, PlayPutsBackWhatAKilledQuenthraLeftButNotWhileItsGameRuns) {
  constexpr ProcessIdentity kEarlierGame{4242, 7};
  WriteFolder(RestLayout());
  SwapJournal journal = JournalFor(SwapInHalf(), LookAtArt(files_, {}));
  journal.game = kEarlierGame;
  SwapJournalFile file(files_, store_, {});
  ASSERT_TRUE(file.Keep(journal).Ok());
  ASSERT_TRUE(SwapIn(files_, {}).Swapped());
  const FolderContents left = ReadFolder();
  runner_.running.push_back(kEarlierGame);

  Play();

  EXPECT_TRUE(runner_.starts.empty());
  EXPECT_EQ(ReadFolder(), left);
  ASSERT_EQ(view_.told.size(), 1u);
  EXPECT_EQ(view_.told[0].icon, UserMessage::Icon::kStop);
  EXPECT_NE(view_.told[0].text.find("is still running"), std::string::npos);

  runner_.running.clear();
  FolderContents whileRunning;
  runner_.WhileRunning([&] { whileRunning = ReadFolder(); });

  Play();

  ASSERT_EQ(runner_.starts.size(), 1u);
  EXPECT_EQ(whileRunning, RestLayout());
  EXPECT_EQ(ReadFolder(), RestLayout());
  EXPECT_EQ(view_.told.size(), 1u);
}

// The player ended Quenthra while it waited, or another program asked it
// to end meanwhile: the art is back and the command box written before the
// dialog is told to close, and no second start is tried.
struct EndCase {
  const char* name;
  bool givenUp;
  bool endAsked;
};

class EndDuringTheWaitTest : public LaunchGameTest, public testing::WithParamInterface<EndCase> {};

TEST_P(EndDuringTheWaitTest, EndsQuenthraOnceTheArtIsBack) {
  WriteFolder(RestLayout());
  ProgramRunner::Result result{OsStatus::Success(), std::nullopt, GetParam().givenUp};
  result.endAsked = GetParam().endAsked;
  runner_.Answer(result);
  Choose([](LaunchSettings& s) { s.m_nGameMode = kCrypticSinglePlayer; });

  Play();

  const std::string line = Game() + " -ini cryptic.ini";
  EXPECT_EQ(ReadFolder(), RestLayout());
  EXPECT_EQ(log_,
            (EventLog{"read", "write", "lock", RunEvent(line, Wait::kUntilEnded, folder_.path()),
                      "unlock", "write", "drop input", "end program"}));
  EXPECT_TRUE(view_.told.empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, EndDuringTheWaitTest,
                         testing::Values(EndCase{"GivenUpByThePlayer", true, false},
                                         EndCase{"AskedByAnotherProgram", false, true}),
                         CaseName());

TEST_F(LaunchGameTest, ARefusedReadStartsNothing) {
  view_.refuseRead = true;
  Play();
  EXPECT_EQ(log_, EventLog{"read"});
}

TEST_F(LaunchGameTest, AFailedStartIsToldWithTheFolderToStartFrom) {
  runner_.Answer({OsStatus::Failure({OsError::Kind::kMissing, "The file is not there."}), {}});

  Play();

  ASSERT_EQ(view_.told.size(), 1u);
  EXPECT_NE(view_.told[0].text.find("The file is not there."), std::string::npos);
  EXPECT_NE(view_.told[0].text.find("delete the file \"blood\" in " + folder_.path().string()),
            std::string::npos)
      << view_.told[0].text;
}

TEST_F(LaunchGameTest, ADosGameRunsInTheDosBoxOfItsFolder) {
  MakeDosGame();
  const std::string dosBox = MakeDosBox();
  Choose([](LaunchSettings& s) { s.m_nSkill = 4; });

  Play();

  ASSERT_EQ(runner_.starts.size(), 1u);
  EXPECT_TRUE(runner_.starts[0].commandLine.starts_with("\"" + dosBox + "\""))
      << runner_.starts[0].commandLine;
  EXPECT_NE(runner_.starts[0].commandLine.find("\"BLOOD.EXE -skill 4\""), std::string::npos);
  // The command box shows the game's line, not DOSBox's.
  EXPECT_EQ(settings_.m_strCommandLine, Game() + " -skill 4");
  EXPECT_TRUE(view_.asked.empty());
}

// DOSBox runs on after a base mode's moment: a crash later is told when it
// comes. An add-on play waits for DOSBox to its end, and a Windows game is
// nobody's to watch.
TEST_F(LaunchGameTest, ABaseModeDosBoxThatCrashesLaterIsToldWhenItDoes) {
  MakeDosGame();
  const std::string dosBox = MakeDosBox();
  Play();
  ASSERT_EQ(history_.watched.size(), 1u);
  EXPECT_EQ(history_.watched[0].program, dosBox);

  runner_.ended = {{history_.watched[0].process, 0xC0000005}};
  TellEndedLaunches(history_, view_, Os());

  ASSERT_EQ(view_.told.size(), 1u);
  EXPECT_EQ(view_.told[0].text,
            "DOSBox ended with the status 0xC0000005, which tells of an error:\n" + dosBox +
                "\n\nIt was running the game that Play started. DOSBox may have said why in a "
                "window of its own.");
  EXPECT_TRUE(history_.watched.empty());

  WriteFolder(RestLayout());
  Choose([](LaunchSettings& s) { s.m_nGameMode = kCrypticSinglePlayer; });
  Play();
  EXPECT_TRUE(history_.watched.empty());
}

// Where the system runs DOS programs the game is started directly and
// watched; when that shows nothing runs it, DOSBox is asked for, kept in
// "dosbox" and the play goes on through it.
TEST_F(LaunchGameTest, ADirectStartThatCannotRunAsksForDosBoxAndPlaysThroughIt) {
  MakeDosGame();
  // Deeper than the search looks, as a DOSBox elsewhere on the machine.
  const std::string picked = MakeDosBox("tools/DOSBox/dosbox.exe");
  runner_.AnswerInTurn({{CannotRun(), std::nullopt}, {OsStatus::Success(), std::nullopt}});
  view_.picks = {picked};

  Play();

  ASSERT_EQ(runner_.starts.size(), 2u);
  EXPECT_EQ(runner_.starts[0], (ProgramStart{Game(), Wait::kBriefly, folder_.path()}));
  EXPECT_TRUE(runner_.starts[1].commandLine.starts_with("\"" + picked + "\""));
  ASSERT_EQ(view_.asked.size(), 1u);
  EXPECT_NE(view_.asked[0].text.find("could not start"), std::string::npos) << view_.asked[0].text;
  EXPECT_EQ(view_.asked[0].buttons, UserMessage::Buttons::kOkCancel);
  EXPECT_EQ(ReadFileBytes("dosbox"), picked);
  EXPECT_TRUE(view_.told.empty());
}

// On a system that cannot run DOS programs the question comes before any
// rename: Cancel leaves the folder alone and starts nothing.
TEST_F(LaunchGameTest, WhereNothingRunsTheGameDosBoxIsAskedForFirst) {
  MakeDosGame();
  WriteFolder(RestLayout());
  system_.runsDosPrograms = false;
  view_.answers = {false};
  Choose([](LaunchSettings& s) { s.m_nGameMode = kCrypticSinglePlayer; });

  Play();

  EXPECT_TRUE(runner_.starts.empty());
  ASSERT_EQ(view_.asked.size(), 1u);
  EXPECT_NE(view_.asked[0].text.find("cannot run DOS programs"), std::string::npos);
  FolderContents expected = RestLayout();
  expected["blood.exe"] = kDosProgram;
  expected["setup.exe"] = kDosProgram;
  EXPECT_EQ(ReadFolder(), expected);
  EXPECT_FALSE(lock_.held);
}

struct LimitCase {
  const char* name;
  bool ok;
};

// What DOS will not take is asked about once, before anything runs.
TEST_F(LaunchGameTest, TheDosLimitsAreAskedAboutAndCancelStartsNothing) {
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    log_.clear();
    runner_.starts.clear();
    view_.asked.clear();
    MakeDosGame();
    MakeDosBox();
    view_.answers = {ok};
    Choose([](LaunchSettings& s) {
      s.m_bCustomArt = 1;
      s.m_strArtFile = "My Tiles.art";
    });

    Play();

    ASSERT_EQ(view_.asked.size(), 1u);
    EXPECT_NE(view_.asked[0].text.find("\"My Tiles.art\""), std::string::npos);
    EXPECT_NE(view_.asked[0].text.find("OK to play as it is"), std::string::npos);
    EXPECT_EQ(runner_.starts.size(), ok ? 1u : 0u);
  }
}

// The check reads what the composer put on the line: a picked map whose
// box is no longer ticked is not on it, whatever the record still holds.
TEST_F(LaunchGameTest, AMapThatIsNotOnTheLineIsNotWarnedOf) {
  MakeDosGame();
  MakeDosBox();
  settings_.m_strMapFile = "my long map.map";
  Choose([](LaunchSettings& s) {
    s.m_bCustomMap = 0;
    s.m_bBuiltInMap = 1;
  });

  Play();

  EXPECT_TRUE(view_.asked.empty()) << view_.asked.front().text;
  EXPECT_EQ(runner_.starts.size(), 1u);
}

// ---------------------------------------------------------------------------
// A DOSBox that does not run the game

struct DosBoxFailureCase {
  const char* name;
  std::int32_t mode;
  // The system's reason it would not start; none when it started and ended
  // with `exitCode`.
  const char* startError;
  OsError::Kind kind;
  std::uint32_t exitCode;
  const char* told;  // what the offer says of it, with %1 for the DOSBox's path

  ProgramRunner::Result Answer() const {
    if (startError != nullptr) {
      return {OsStatus::Failure({kind, startError, 0}), std::nullopt};
    }
    return {OsStatus::Success(), exitCode};
  }
};

void PrintTo(const DosBoxFailureCase& c, std::ostream* out) { *out << c.name; }

const DosBoxFailureCase kDosBoxFailureCases[] = {
    {"CannotStart", kSinglePlayer, "Bad EXE format for %1.", OsError::Kind::kCannotRun, 0,
     "Quenthra could not start DOSBox\n%1\n\nBad EXE format for %1.\n\n"},
    {"IsNotThereInAnAddOnMode", kCrypticSinglePlayer, "The system cannot find the file.",
     OsError::Kind::kMissing, 0,
     "Quenthra could not start DOSBox\n%1\n\nThe system cannot find the file."},
    {"EndsAtOnceWithAnError", kMultiPlayer, nullptr, OsError::Kind::kOther, 1,
     "DOSBox ended at once, with the status 1, which tells of an error:\n%1\n\n"},
    {"EndsWithAnErrorAfterAnAddOnGame", kCrypticMultiPlayer, nullptr, OsError::Kind::kOther,
     0xC0000005,
     "DOSBox ended with the status 0xC0000005, which tells of an error:\n%1\n\nThe art files "
     "are back under their own names."},
};

std::string Filled(std::string text, const std::string& path) {
  for (std::size_t at = text.find("%1"); at != std::string::npos; at = text.find("%1", at)) {
    text.replace(at, 2, path);
    at += path.size();
  }
  return text;
}

class DosBoxFailureTest : public LaunchGameTest,
                          public testing::WithParamInterface<DosBoxFailureCase> {};

// The DOSBox of the game folder does not run the game: the player is told
// so, of DOSBox, after the art is back, and offered another; the one picked
// runs the game, and is kept in "dosbox" for the next play.
TEST_P(DosBoxFailureTest, IsToldAsDosBoxsAndAnotherPickedPlaysFromThenOn) {
  const DosBoxFailureCase& c = GetParam();
  // Where a network game's settings go.
  system_.environment["LOCALAPPDATA"] = (folder_.path() / "local").string();
  MakeDosGame();
  WriteFolder(RestLayout());
  const std::string failing = MakeDosBox();
  const std::string picked = MakeDosBox("tools/DOSBox/dosbox.exe");
  runner_.AnswerInTurn({c.Answer(), {OsStatus::Success(), 0}});
  view_.picks = {picked};
  Choose([&](LaunchSettings& s) { s.m_nGameMode = c.mode; });

  Play();

  const bool addOn = IsAddOnMode(c.mode);
  ASSERT_EQ(runner_.starts.size(), 2u);
  EXPECT_TRUE(runner_.starts[0].commandLine.starts_with("\"" + failing + "\""));
  EXPECT_EQ(runner_.starts[0].wait, addOn ? Wait::kUntilEnded : Wait::kBriefly);
  EXPECT_TRUE(runner_.starts[1].commandLine.starts_with("\"" + picked + "\""));
  ASSERT_EQ(view_.asked.size(), 1u);
  const UserMessage& offer = view_.asked[0];
  EXPECT_NE(offer.text.find(Filled(c.told, failing)), std::string::npos) << offer.text;
  EXPECT_NE(offer.text.find("choose its dosbox.exe"), std::string::npos) << offer.text;
  EXPECT_EQ(offer.text.find("delete the file"), std::string::npos) << offer.text;
  EXPECT_EQ(offer.buttons, UserMessage::Buttons::kOkCancel);
  EXPECT_EQ(offer.icon, UserMessage::Icon::kStop);
  // The folder is let go of, and so the art is back, before the player is asked.
  const auto unlock = std::find(log_.begin(), log_.end(), "unlock");
  const auto ask = std::find(log_.begin(), log_.end(), AskEvent(offer));
  EXPECT_LT(unlock, ask);
  EXPECT_TRUE(view_.told.empty());
  EXPECT_EQ(ReadFileBytes("dosbox"), picked);
  EXPECT_EQ(ReadFileBytes("tiles007.art"), RestLayout().at("tiles007.art"));

  runner_.starts.clear();
  view_.asked.clear();
  Play();

  ASSERT_EQ(runner_.starts.size(), 1u);
  EXPECT_TRUE(runner_.starts[0].commandLine.starts_with("\"" + picked + "\""));
  EXPECT_TRUE(view_.asked.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, DosBoxFailureTest, testing::ValuesIn(kDosBoxFailureCases),
                         CaseName{});

// A pick that fails too is told of in its turn, until one runs the game or
// the player goes back; Cancel starts nothing more and keeps "dosbox" as
// it was.
TEST_F(LaunchGameTest, EachDosBoxThatFailsIsToldUntilOneRunsOrThePlayerGoesBack) {
  MakeDosGame();
  const std::string failing = MakeDosBox();
  const std::string broken = MakeDosBox("tools/Broken/dosbox.exe");
  const std::string good = MakeDosBox("tools/DOSBox/dosbox.exe");
  const ProgramRunner::Result cannotStart{
      OsStatus::Failure({OsError::Kind::kCannotRun, "Bad EXE format for %1.", 193}), {}};
  runner_.AnswerInTurn({cannotStart, cannotStart, {OsStatus::Success(), std::nullopt}});
  view_.picks = {broken, good};

  Play();

  ASSERT_EQ(runner_.starts.size(), 3u);
  ASSERT_EQ(view_.asked.size(), 2u);
  EXPECT_NE(view_.asked[0].text.find("start DOSBox\n" + failing), std::string::npos);
  EXPECT_NE(view_.asked[1].text.find("start DOSBox\n" + broken), std::string::npos);
  EXPECT_EQ(ReadFileBytes("dosbox"), good);

  runner_.starts.clear();
  view_.asked.clear();
  std::filesystem::remove("dosbox");
  runner_.Answer(cannotStart);
  view_.answers = {false};
  Play();

  EXPECT_EQ(runner_.starts.size(), 1u);
  EXPECT_EQ(view_.asked.size(), 1u);
  EXPECT_TRUE(view_.told.empty());
  EXPECT_EQ(ReadFileBytes("dosbox"), std::nullopt);
}

// The DOSBox kept in "dosbox" is gone and no other is found: the offer
// names it as gone, and Cancel leaves "dosbox" as it is.
TEST_F(LaunchGameTest, AKeptDosBoxThatIsGoneIsNamedInTheOffer) {
  MakeDosGame();
  system_.runsDosPrograms = false;
  const std::string gone = (folder_.path() / "Old DOSBox" / "dosbox.exe").string();
  WriteFileBytes("dosbox", gone);
  view_.answers = {false};

  Play();

  EXPECT_TRUE(runner_.starts.empty());
  ASSERT_EQ(view_.asked.size(), 1u);
  EXPECT_NE(view_.asked[0].text.find("The DOSBox chosen before is no longer there:\n" + gone),
            std::string::npos)
      << view_.asked[0].text;
  EXPECT_NE(view_.asked[0].text.find("found no other DOSBox"), std::string::npos);
  EXPECT_EQ(ReadFileBytes("dosbox"), gone);
}

// ---------------------------------------------------------------------------
// A game program that is not the game's kind

TEST_F(LaunchGameTest, ASixteenBitWindowsGameIsToldAndNothingStarts) {
  WriteFolder(RestLayout());
  WriteFileBytes("blood.exe", SixteenBitWindowsProgram());
  WriteFileBytes("dosbox.exe", "MZ");
  for (const std::int32_t mode : {kSinglePlayer, kCrypticSinglePlayer}) {
    SCOPED_TRACE(mode);
    log_.clear();
    view_.told.clear();
    Choose([mode](LaunchSettings& s) { s.m_nGameMode = mode; });

    Play();

    EXPECT_TRUE(runner_.starts.empty());
    ASSERT_EQ(view_.told.size(), 1u);
    const UserMessage& told = view_.told[0];
    EXPECT_EQ(told.icon, UserMessage::Icon::kStop);
    EXPECT_NE(told.text.find("did not start the game program\n" + Game() +
                             "\n\nIt is a 16-bit Windows program."),
              std::string::npos)
        << told.text;
    EXPECT_NE(told.text.find("delete the file \"blood\" in " + folder_.path().string()),
              std::string::npos);
    EXPECT_EQ(std::find(log_.begin(), log_.end(), "lock"), log_.end());
  }
  FolderContents expected = RestLayout();
  expected["blood.exe"] = SixteenBitWindowsProgram();
  expected["dosbox.exe"] = "MZ";
  EXPECT_EQ(ReadFolder(), expected);

  view_.told.clear();
  WriteBatchFile(settings_, engine_, history_, view_, Os());

  ASSERT_EQ(view_.told.size(), 1u);
  EXPECT_NE(view_.told[0].text.find("wrote no batch file"), std::string::npos);
  EXPECT_TRUE(view_.requests.empty());
}

TEST_F(LaunchGameTest, ALineDosBoxCannotCarryIsToldAndNothingStarts) {
  MakeDosGame();
  MakeDosBox();
  Choose([](LaunchSettings& s) { s.m_strPlayerName = "a>b"; });

  Play();

  EXPECT_TRUE(runner_.starts.empty());
  ASSERT_EQ(view_.told.size(), 1u);
  EXPECT_NE(view_.told[0].text.find("did not start DOSBox"), std::string::npos);
  EXPECT_EQ(view_.told[0].icon, UserMessage::Icon::kStop);
}

// An edition's configuration whose mount lines make DOSBox's line longer
// than Windows hands a program, or the interpreter reads from a batch
// file: the length and the configuration are told, and nothing is started
// or written. A few hundred fit Play, not a batch file.
TEST_F(LaunchGameTest, ADosBoxLineTooLongIsToldWithWhatMadeItSo) {
  struct Case {
    int mountLines;
    bool playStarts;
  };
  const Case kCases[] = {{10'000, false}, {400, true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mountLines);
    MakeDosGame();
    const std::string dosBox = MakeDosBox();
    std::string configuration = "[autoexec]\r\n";
    for (int i = 0; i < c.mountLines; ++i) {
      configuration += "mount D \"..\\cd\"\r\n";
    }
    WriteFileBytes("dosboxblood.conf", configuration);
    runner_.starts.clear();
    view_.told.clear();
    view_.picks = {(folder_.path() / "game.bat").string()};

    Play();
    WriteBatchFile(settings_, engine_, history_, view_, Os());

    EXPECT_EQ(runner_.starts.size(), c.playStarts ? 1u : 0u);
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "game.bat"));
    ASSERT_EQ(view_.told.size(), c.playStarts ? 1u : 2u);
    const std::string mounts = c.mountLines == 10'000 ? "10,000" : "400";
    for (const UserMessage& told : view_.told) {
      EXPECT_NE(told.text.find("\n\n" + dosBox +
                               "\n\nWhat makes it so long: the "
                               "configuration that came with the game,\n" +
                               settings_.m_strGameDirectory + "dosboxblood.conf\nholds " + mounts +
                               " lines that mount drives"),
                std::string::npos)
          << told.text;
    }
    if (!c.playStarts) {
      EXPECT_NE(view_.told[0].text.find("Quenthra did not start DOSBox: its command line would "
                                        "be "),
                std::string::npos);
      EXPECT_NE(view_.told[0].text.find(" characters long, and Windows hands a program no more "
                                        "than 32,766."),
                std::string::npos);
    }
    EXPECT_NE(view_.told.back().text.find("and the command interpreter reads no more than 8,191 "
                                          "of a line."),
              std::string::npos);
  }
}

}  // namespace

namespace {

class OwnSettingsTest : public LaunchGameTest {
 protected:
  OwnSettingsTest() {
    MakeDosGame();
    MakeDosBox();
    system_.environment["LOCALAPPDATA"] = (folder_.path() / "local").string();
  }
  std::string Own() const { return (folder_.path() / "local").string() + "/Quenthra"; }
};

// A DOSBox of the player's own runs in Quenthra's folder, with the settings
// Blood needs written there first: never in the game's folder.
TEST_F(OwnSettingsTest, AreWrittenBeforeDosBoxStartsInQuenthrasFolder) {
  runner_.WhileRunning(
      [&] { EXPECT_NE(ReadFileBytes(Own() + "/dosbox-blood.conf"), std::nullopt); });

  Play();

  ASSERT_EQ(runner_.starts.size(), 1u);
  EXPECT_EQ(runner_.starts[0].workingFolder, Own());
  EXPECT_NE(runner_.starts[0].commandLine.find("-userconf -conf " + Own() + "/dosbox-blood.conf"),
            std::string::npos)
      << runner_.starts[0].commandLine;
  EXPECT_TRUE(view_.told.empty());
}

// Settings already in place as they would be written are not written again;
// any others are replaced.
TEST_F(OwnSettingsTest, AreWrittenOnlyWhenTheFileDiffers) {
  std::filesystem::create_directories(Own());
  const std::string settings = Own() + "/dosbox-blood.conf";
  // Any write of the settings would fail, and be told.
  FailingFileStore failing(FailAt::kWrite);

  WriteFileBytes(settings, OwnDosBoxSettings());
  LaunchGame(settings_, engine_, history_, view_, Os(failing));
  EXPECT_TRUE(view_.told.empty()) << view_.told.front().text;
  EXPECT_EQ(runner_.starts.size(), 1u);

  for (const std::string& other : {OwnDosBoxSettings() + "# more\r\n", std::string("[dosbox]")}) {
    SCOPED_TRACE(other);
    WriteFileBytes(settings, other);
    Play();
    EXPECT_EQ(ReadFileBytes(settings), OwnDosBoxSettings());
  }
  EXPECT_EQ(runner_.starts.size(), 3u);
}

TEST_F(OwnSettingsTest, ThatCannotBeWrittenAreToldAndNothingStarts) {
  WriteFileBytes("local", "a file where the folder would go");
  WriteFolder(RestLayout());
  Choose([](LaunchSettings& s) { s.m_nGameMode = kCrypticSinglePlayer; });

  Play();

  EXPECT_TRUE(runner_.starts.empty());
  ASSERT_EQ(view_.told.size(), 1u);
  EXPECT_NE(view_.told[0].text.find("did not start DOSBox"), std::string::npos);
  EXPECT_NE(view_.told[0].text.find(Own()), std::string::npos) << view_.told[0].text;
  FolderContents expected = RestLayout();
  expected["blood.exe"] = kDosProgram;
  expected["setup.exe"] = kDosProgram;
  expected["dosbox.exe"] = "MZ";
  expected["local"] = "a file where the folder would go";
  EXPECT_EQ(ReadFolder(), expected);
}

}  // namespace

namespace {

// A port in the game folder, chosen to start the game with.
class PortTest : public LaunchGameTest {
 protected:
  explicit PortTest(Engine port = Engine::kNBlood) {
    WriteFileBytes(std::string(PortProgram(port)), "MZ");
    engine_ = EngineChoice(port);
  }
  std::string Port() const {
    return settings_.m_strGameDirectory + std::string(PortProgram(*engine_.Known()));
  }
};

// The port reads the add-on's art itself, from the folder it starts in:
// nothing is renamed, the port is given no more than a moment, and the
// command box shows the line the port got.
TEST_F(PortTest, StartsThePortInTheGameFolderAndRenamesNothing) {
  WriteFolder(RestLayout());
  Choose([](LaunchSettings& s) { s.m_nGameMode = kCrypticMultiPlayer; });

  Play();

  // Written as composed, then, once the network game's question is
  // answered (here with the offered defaults), with the port's line, and
  // once more after the start.
  const std::string line = Port() + " -server 2 -port 23513 -ini cryptic.ini";
  EXPECT_EQ(log_, (EventLog{"read", "write", "network question", "write", "lock",
                            RunEvent(line, Wait::kBriefly, folder_.path()), "unlock", "write"}));
  EXPECT_EQ(settings_.m_strCommandLine, line);
  FolderContents expected = RestLayout();
  expected["nblood.exe"] = "MZ";
  expected["network"] = NetworkFileText(NetworkAnswers{});
  EXPECT_EQ(ReadFolder(), expected);
}

// A port that cannot start, or ends at once on an error: the remedy is
// another engine, not another game folder.
TEST_F(PortTest, ThatDoesNotRunIsToldWithStartWith) {
  struct Case {
    const char* name;
    bool starts;
    std::string text;
  };
  const Case kCases[] = {
      {"NotAProgram", false,
       "Quenthra could not start NBlood\n" + Port() + "\n\n" + Port() +
           " is not a valid Win32 application.\n\n"},
      {"EndsAtOnceOnAnError", true,
       "NBlood ended at once, with the status 1, which tells of an error:\n" + Port() +
           "\n\nNBlood may have said why in a window of its own. "},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    view_.told.clear();
    if (c.starts) {
      runner_.Answer({OsStatus::Success(), 1});
    } else {
      runner_.Answer({OsStatus::Failure(
                          {OsError::Kind::kCannotRun, "%1 is not a valid Win32 application.", 193}),
                      std::nullopt});
    }

    Play();

    ASSERT_EQ(view_.told.size(), 1u);
    EXPECT_EQ(view_.told[0].icon, UserMessage::Icon::kStop);
    EXPECT_EQ(view_.told[0].text.rfind(c.text, 0), 0u) << view_.told[0].text;
    EXPECT_NE(view_.told[0].text.find(
                  "To play with another engine, choose it under \"Start with\" in the window menu"),
              std::string::npos);
    EXPECT_EQ(view_.told[0].text.find("\"blood\""), std::string::npos);
    EXPECT_TRUE(history_.watched.empty());
  }
}

// A port or a base-mode DOSBox that runs on after its moment is watched:
// an end on an error is told when it comes, once; a clean end, or the end
// of a program Play does not watch, tells nothing.
TEST_F(PortTest, ThatEndsLaterOnAnErrorIsToldWhenItDoes) {
  Play();
  ASSERT_EQ(history_.watched.size(), 1u);
  const ProcessIdentity port = history_.watched[0].process;

  runner_.ended = {{{4242, 1}, 3}};
  TellEndedLaunches(history_, view_, Os());
  EXPECT_TRUE(view_.told.empty());

  runner_.ended = {{port, 0xC0000005}};
  TellEndedLaunches(history_, view_, Os());
  ASSERT_EQ(view_.told.size(), 1u);
  EXPECT_EQ(view_.told[0].text.rfind("NBlood ended with the status 0xC0000005, which tells of an "
                                     "error:\n" +
                                         Port() + "\n\n",
                                     0),
            0u)
      << view_.told[0].text;
  EXPECT_TRUE(history_.watched.empty());

  Play();
  runner_.ended = {{history_.watched.at(0).process, 0}};
  TellEndedLaunches(history_, view_, Os());
  EXPECT_EQ(view_.told.size(), 1u);
  EXPECT_TRUE(history_.watched.empty());
}

TEST_F(PortTest, WhatThePortDoesNotTakeIsAskedAboutAndCancelStartsNothing) {
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    runner_.starts.clear();
    view_.asked.clear();
    view_.answers = {ok};
    Choose([](LaunchSettings& s) {
      s.m_bNoCdAudio = 1;
      s.m_bQuickStart = 1;
    });

    Play();

    ASSERT_EQ(view_.asked.size(), 1u);
    EXPECT_NE(view_.asked[0].text.find("NBlood has no CD audio switch"), std::string::npos)
        << view_.asked[0].text;
    EXPECT_EQ(view_.asked[0].buttons, UserMessage::Buttons::kOkCancel);
    ASSERT_EQ(runner_.starts.size(), ok ? 1u : 0u);
    if (ok) {
      EXPECT_EQ(runner_.starts[0].commandLine, Port() + " -quick");
    }
  }
}

// Gone since the start: the player is told, nothing starts, and the DOS
// game is the choice from then on.
TEST_F(PortTest, APortThatIsGoneFallsBackToTheDosGame) {
  std::filesystem::remove("nblood.exe");

  Play();

  EXPECT_TRUE(runner_.starts.empty());
  ASSERT_EQ(view_.told.size(), 1u);
  EXPECT_NE(view_.told[0].text.find("NBlood was chosen"), std::string::npos);
  EXPECT_EQ(engine_.Known(), Engine::kDosGame);
  EXPECT_EQ(ReadFileBytes("engine"), "dos");
}

TEST_F(PortTest, TheBatchFileHoldsThePortsLineAlone) {
  WriteFolder(RestLayout());
  view_.picks = {(folder_.path() / "port.bat").string()};
  Choose([](LaunchSettings& s) {
    s.m_nGameMode = kCrypticSinglePlayer;
    s.m_strPlayerName = "Caleb Jr";
  });

  WriteBatchFile(settings_, engine_, history_, view_, Os());

  // Run from anywhere, it starts the port in the game's folder, as Play does.
  EXPECT_EQ(ReadFileBytes("port.bat"), "pushd \"" + folder_.path().string() + "\" \r\n" + Port() +
                                           " -pname \"Caleb Jr\" -ini cryptic.ini \r\npopd \r\n");
  EXPECT_EQ(view_.writes.back().m_strCommandLine, Port() + " -pname \"Caleb Jr\" -ini cryptic.ini");
}

class RazeTest : public PortTest {
 protected:
  RazeTest() : PortTest(Engine::kRaze) {}
};

// Raze picks Cryptic Passage by its own switch and loads the add-on's art
// itself: the line says -cryptic, and not one file is renamed.
TEST_F(RazeTest, PlaysTheAddOnWithItsOwnSwitchAndRenamesNothing) {
  WriteFolder(RestLayout());
  Choose([](LaunchSettings& s) {
    s.m_nGameMode = kCrypticSinglePlayer;
    s.m_strPlayerName = "Caleb Jr";
    s.m_bQuickStart = 1;
  });

  Play();

  const std::string line = Port() + " -cryptic -pname \"Caleb Jr\" -quick";
  ASSERT_EQ(runner_.starts.size(), 1u);
  EXPECT_EQ(runner_.starts[0].commandLine, line);
  EXPECT_EQ(runner_.starts[0].wait, Wait::kBriefly);
  EXPECT_EQ(settings_.m_strCommandLine, line);
  EXPECT_TRUE(view_.asked.empty());
  FolderContents expected = RestLayout();
  expected["raze.exe"] = "MZ";
  EXPECT_EQ(ReadFolder(), expected);
}

// In both multiplayer modes, for Play and for a batch file alike: the
// player is told that Raze plays no network game, and nothing is started,
// renamed or written.
TEST_F(RazeTest, AMultiplayerModeStartsAndWritesNothing) {
  WriteFolder(RestLayout());
  view_.picks = {(folder_.path() / "raze.bat").string()};
  for (const std::int32_t mode : {kMultiPlayer, kCrypticMultiPlayer}) {
    for (const bool batchFile : {false, true}) {
      SCOPED_TRACE(std::to_string(mode) + (batchFile ? " batch file" : " play"));
      view_.told.clear();
      Choose([mode](LaunchSettings& s) {
        s.m_nGameMode = mode;
        s.m_bNoCdAudio = 1;
      });

      if (batchFile) {
        WriteBatchFile(settings_, engine_, history_, view_, Os());
      } else {
        Play();
      }

      EXPECT_TRUE(runner_.starts.empty());
      EXPECT_TRUE(view_.asked.empty());
      ASSERT_EQ(view_.told.size(), 1u);
      EXPECT_NE(view_.told[0].text.find("Raze has no network game for Blood"), std::string::npos)
          << view_.told[0].text;
      EXPECT_NE(view_.told[0].text.find(batchFile ? "No batch file was written."
                                                  : "Nothing was started."),
                std::string::npos);
      EXPECT_EQ(engine_.Known(), Engine::kRaze);
      FolderContents expected = RestLayout();
      expected["raze.exe"] = "MZ";
      EXPECT_EQ(ReadFolder(), expected);
    }
  }
}

// A switch Raze does not know it passes over without a word: Quenthra says
// what is left out before anything starts.
TEST_F(RazeTest, WhatRazeLacksIsNamedFirst) {
  view_.answers = {true};
  Choose([](LaunchSettings& s) {
    s.m_nSkill = 4;
    s.m_bNoAutoAim = 1;
    s.m_bNoMonsters = 1;
  });

  Play();

  ASSERT_EQ(view_.asked.size(), 1u);
  EXPECT_NE(view_.asked[0].text.find("Raze has no handicap: the skill \"4\" is left out."),
            std::string::npos)
      << view_.asked[0].text;
  EXPECT_NE(view_.asked[0].text.find("\"Disable auto-aiming\" is left out."), std::string::npos);
  ASSERT_EQ(runner_.starts.size(), 1u);
  EXPECT_EQ(runner_.starts[0].commandLine,
            Port() + " -iwad BLOOD.RFF -nomonsters 1 -ini blood.ini");
}

}  // namespace

namespace {

// Quenthra started in a folder of its own, the game in "game" below it:
// everything done for the game is done there, and the start folder's own
// art, which looks like a game's, is never touched.
class PlayFromElsewhereTest : public LaunchGameTest {
 protected:
  PlayFromElsewhereTest() {
    settings_.m_strGameDirectory = (folder_.path() / "game").string() + "/";
    WriteFolder(kStartFolder);
    WriteFolder(RestLayout(), "game");
  }

  static FolderContents Game() { return ReadFolder("game"); }
  std::string GameFolder() const { return (folder_.path() / "game").string(); }

  const FolderContents kStartFolder = With(SwappedLayout(), {{"blood", "elsewhere"}});
};

TEST_F(PlayFromElsewhereTest, AnAddOnPlayRenamesAndKeepsItsJournalInTheGameFolder) {
  FolderContents whileRunning;
  runner_.WhileRunning([&] { whileRunning = Game(); });
  Choose([](LaunchSettings& s) { s.m_nGameMode = kCrypticSinglePlayer; });

  Play();

  ASSERT_EQ(runner_.starts.size(), 1u);
  EXPECT_EQ(runner_.starts[0].workingFolder, GameFolder());
  EXPECT_EQ(whileRunning.erase(kSwapJournalFile), 1u);
  EXPECT_EQ(whileRunning, SwappedLayout());
  EXPECT_EQ(Game(), RestLayout());
  EXPECT_EQ(ReadFolder(), With(kStartFolder, {{"game", kDirectoryMark}}));
  EXPECT_EQ(view_.offers, std::vector<bool>{true});
  EXPECT_TRUE(view_.told.empty());
  EXPECT_TRUE(view_.asked.empty());
}

// Finding 3, from elsewhere: the art a killed Quenthra left swapped comes
// back at Play once its game has ended, and with it the add-on's modes,
// which the start had greyed.
TEST_F(PlayFromElsewhereTest, APlayThatPutsTheAddOnsArtBackOffersItsModesAgain) {
  SwapJournal journal = JournalFor(SwapInHalf(), LookAtArt(files_, settings_.m_strGameDirectory));
  journal.game = ProcessIdentity{4242, 7};
  SwapJournalFile file(files_, store_, settings_.m_strGameDirectory);
  ASSERT_TRUE(file.Keep(journal).Ok());
  ASSERT_TRUE(SwapIn(files_, settings_.m_strGameDirectory).Swapped());

  Play();

  EXPECT_EQ(Game(), RestLayout());
  EXPECT_EQ(view_.offers, std::vector<bool>{true});
  ASSERT_EQ(runner_.starts.size(), 1u);

  // Gone while Quenthra runs, the add-on's art is no longer offered.
  std::filesystem::remove("game/CPART15.AR_");
  Play();
  EXPECT_EQ(view_.offers, (std::vector<bool>{true, false}));
}

// A whole swap without a journal in the game's folder: Play asks, and goes
// on either way, on the art as the answer leaves it.
TEST_F(PlayFromElsewhereTest, AWholeSwapWithoutAJournalIsPutBackOnlyIfThePlayerSaysSo) {
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "Yes" : "No");
    WriteFolder(SwappedLayout(), "game");
    for (const char* name : {"CPART07.AR_", "CPART15.AR_"}) {
      std::filesystem::remove(std::filesystem::path("game") / name);
    }
    view_.asked.clear();
    view_.answers = {yes};
    FolderContents whileRunning;
    runner_.WhileRunning([&] { whileRunning = Game(); });

    Play();

    ASSERT_EQ(view_.asked.size(), 1u);
    EXPECT_EQ(view_.asked[0].buttons, UserMessage::Buttons::kYesNo);
    EXPECT_NE(view_.asked[0].text.find(settings_.m_strGameDirectory), std::string::npos);
    EXPECT_NE(view_.asked[0].text.find("Either way the game then starts."), std::string::npos);
    EXPECT_EQ(whileRunning, yes ? RestLayout() : SwappedLayout());
    EXPECT_EQ(view_.offers.back(), yes);
    EXPECT_TRUE(view_.told.empty());
  }
}

// The answer holds for the whole play: a start tried again through the
// DOSBox picked after the first one failed does not ask again.
TEST_F(PlayFromElsewhereTest, TheAnswerAboutAWholeSwapHoldsForTheWholePlay) {
  WriteFolder(SwappedLayout(), "game");
  for (const char* name : {"CPART07.AR_", "CPART15.AR_"}) {
    std::filesystem::remove(std::filesystem::path("game") / name);
  }
  WriteFileBytes("game/blood.exe", kDosProgram);
  WriteFileBytes("game/setup.exe", kDosProgram);
  std::filesystem::create_directories("tools");
  WriteFileBytes("tools/dosbox.exe", "MZ");
  const std::string picked = (folder_.path() / "tools" / "dosbox.exe").string();
  runner_.AnswerInTurn({{CannotRun(), std::nullopt}, {OsStatus::Success(), std::nullopt}});
  view_.picks = {picked};
  view_.answers = {false, true};

  Play();

  ASSERT_EQ(view_.asked.size(), 2u);
  EXPECT_EQ(view_.asked[0].buttons, UserMessage::Buttons::kYesNo);
  EXPECT_EQ(view_.asked[1].buttons, UserMessage::Buttons::kOkCancel);
  ASSERT_EQ(runner_.starts.size(), 2u);
  EXPECT_TRUE(runner_.starts[1].commandLine.starts_with("\"" + picked + "\""));
  FolderContents expected = SwappedLayout();
  expected["blood.exe"] = kDosProgram;
  expected["setup.exe"] = kDosProgram;
  EXPECT_EQ(Game(), expected);
}

// Where the journal cannot be written, the add-on is not played: nothing is
// renamed, nothing starts, and the box says what stands in the way.
TEST_F(PlayFromElsewhereTest, AnAddOnPlayWhoseJournalCannotBeWrittenStartsNothing) {
  std::filesystem::create_directory("game/artswap.txt");
  Choose([](LaunchSettings& s) { s.m_nGameMode = kCrypticMultiPlayer; });

  Play();

  EXPECT_TRUE(runner_.starts.empty());
  EXPECT_EQ(Game(), With(RestLayout(), {{"artswap.txt", kDirectoryMark}}));
  ASSERT_EQ(view_.told.size(), 1u);
  EXPECT_EQ(view_.told[0].icon, UserMessage::Icon::kStop);
  EXPECT_NE(view_.told[0].text.find("could not write\n" + settings_.m_strGameDirectory +
                                    "artswap.txt\n\nIt is a folder"),
            std::string::npos)
      << view_.told[0].text;
}

}  // namespace

namespace {

// Under Wine, with no DOSBox where Quenthra looks: the DOS game is started
// directly, and Wine hands it to the system's DOSBox with the player's own
// settings, in the Linux home that WINEHOMEDIR names.
class DosBoxMemoryTest : public LaunchGameTest {
 protected:
  DosBoxMemoryTest() {
    MakeDosGame();
    system_.environment["WINEHOMEDIR"] = R"(\??\)" + (folder_.path() / "home").string();
  }
  std::string Settings() const {
    return (folder_.path() / "home" / ".dosbox" / "dosbox-0.74-3.conf").string();
  }
  void WriteSettings(const std::string& content) {
    std::filesystem::create_directories(folder_.path() / "home" / ".dosbox");
    WriteFileBytes("home/.dosbox/dosbox-0.74-3.conf", content);
  }
  std::optional<std::string> ReadSettings() const {
    return ReadFileBytes("home/.dosbox/dosbox-0.74-3.conf");
  }
  // The events of one Play from the read until the start.
  EventLog AskedThenStarted(const std::string& question) const {
    return {"read",   "write", question, "lock", RunEvent(Game(), Wait::kBriefly, folder_.path()),
            "unlock", "write"};
  }
};

const char kOwnSettings[] =
    "# the player's own\n[sdl]\nfullscreen=true\n[dosbox]\nmemsize=16\n[dos]\nems=false\n";
const char kOwnSettingsSet[] =
    "# the player's own\n[sdl]\nfullscreen=true\n[dosbox]\nmemsize=32\n[dos]\nems=false\n";

TEST_F(DosBoxMemoryTest, OkSetsTheMemoryBeforeTheStartAndIsAskedOnce) {
  WriteSettings(kOwnSettings);

  Play();

  const UserMessage question = DescribeDosBoxMemory(Settings(), 16, true, false);
  EXPECT_EQ(question.buttons, UserMessage::Buttons::kOkCancel);
  EXPECT_NE(question.text.find("\n" + Settings() + "\n\nThey give DOS programs 16 MB of memory."),
            std::string::npos)
      << question.text;
  EXPECT_EQ(log_, AskedThenStarted(AskEvent(question)));
  EXPECT_EQ(ReadSettings(), kOwnSettingsSet);

  log_.clear();
  Play();
  EXPECT_EQ(log_.size(), 6u) << "asked again";
}

TEST_F(DosBoxMemoryTest, CancelPlaysAsItIsAndHoldsUntilQuenthraEnds) {
  WriteSettings(kOwnSettings);
  view_.answers = {false};

  Play();
  Play();

  EXPECT_EQ(view_.asked.size(), 1u);
  EXPECT_EQ(runner_.starts.size(), 2u);
  EXPECT_EQ(ReadSettings(), kOwnSettings);

  // The next start of Quenthra, with a history of its own, asks again.
  LaunchHistory nextRun;
  LaunchGame(settings_, engine_, nextRun, view_, Os());
  EXPECT_EQ(view_.asked.size(), 2u);
}

TEST_F(DosBoxMemoryTest, SettingsNotThereYetAreMadeWithTheMemoryAlone) {
  Play();

  ASSERT_EQ(view_.asked.size(), 1u);
  EXPECT_EQ(view_.asked[0], DescribeDosBoxMemory(Settings(), 16, false, false));
  EXPECT_NE(view_.asked[0].text.find("That file is not there yet"), std::string::npos);
  EXPECT_EQ(ReadSettings(), WithDosBoxMemory("", 32));
  EXPECT_EQ(runner_.starts.size(), 1u);
}

// Nothing to ask: the settings give enough, Quenthra's own DOSBox settings
// go to a DOSBox it found, or there is no Wine. Each plays at once.
TEST_F(DosBoxMemoryTest, IsNotAskedWhereTheGameGetsWhatItNeeds) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
  };
  const Case kCases[] = {
      {"Enough", [this] { WriteSettings("[dosbox]\nmemsize=48\n"); }},
      {"ADosBoxFound", [this] { MakeDosBox(); }},
      {"NotWine", [this] { system_.environment.erase("WINEHOMEDIR"); }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    folder_.Empty();
    MakeDosGame();
    system_.environment["WINEHOMEDIR"] = R"(\??\)" + (folder_.path() / "home").string();
    history_ = LaunchHistory{};
    c.prepare();
    view_.asked.clear();
    Play();
    EXPECT_EQ(runner_.starts.size(), 1u);
    runner_.starts.clear();
    EXPECT_TRUE(view_.asked.empty());
  }
}

TEST_F(DosBoxMemoryTest, SettingsThatCannotBeWrittenAreToldAndThePlayGoesOn) {
  // A file where the settings' folder would go.
  std::filesystem::create_directories(folder_.path() / "home");
  WriteFileBytes("home/.dosbox", "not a folder");

  Play();

  ASSERT_EQ(view_.told.size(), 1u);
  EXPECT_EQ(view_.told[0].icon, UserMessage::Icon::kWarning);
  EXPECT_EQ(view_.told[0].text.rfind("Quenthra could not set memsize=32 in\n" + Settings(), 0), 0u)
      << view_.told[0].text;
  EXPECT_NE(view_.told[0].text.find("It plays as it is."), std::string::npos);
  EXPECT_EQ(runner_.starts.size(), 1u);
}

TEST_F(DosBoxMemoryTest, GenerateBatchFileAsksTooForTheFileRunsTheSameWay) {
  WriteSettings(kOwnSettings);
  view_.picks = {(folder_.path() / "game.bat").string()};

  WriteBatchFile(settings_, engine_, history_, view_, Os());

  ASSERT_EQ(view_.asked.size(), 1u);
  EXPECT_NE(view_.asked[0].text.find("or Cancel to write the batch file as it is."),
            std::string::npos);
  EXPECT_EQ(ReadSettings(), kOwnSettingsSet);
  EXPECT_TRUE(std::filesystem::exists(folder_.path() / "game.bat"));
}

}  // namespace
