#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "actions/LaunchActions.h"
#include "core/LaunchPlan.h"
#include "core/LaunchSettings.h"
#include "core/StartRoute.h"
#include "tests/unit/actions/ActionTest.h"
#include "tests/unit/core/ArtLayouts.h"
#include "tests/unit/support/FailingFileStore.h"
#include "tests/unit/support/FileHelpers.h"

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
  void Play() { LaunchGame(settings_, engine_, view_, Os()); }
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
  EXPECT_EQ(log_,
            (EventLog{"read", "write", "lock", RunEvent(line, Wait::kNo), "unlock", "write"}));
  EXPECT_EQ(view_.writes.back().m_strCommandLine, line);
}

TEST_F(LaunchGameTest, AnAddOnGameIsWaitedForWithTheArtSwapped) {
  WriteFolder(RestLayout());
  FolderContents whileRunning;
  runner_.WhileRunning([&] { whileRunning = ReadFolder(); });
  Choose([](LaunchSettings& s) { s.m_nGameMode = kCrypticMultiPlayer; });

  Play();

  const std::string line = Game("setup.exe") + " -ini cryptic.ini";
  EXPECT_EQ(whileRunning, SwappedLayout());
  EXPECT_EQ(ReadFolder(), RestLayout());
  EXPECT_EQ(log_, (EventLog{"read", "write", "lock", RunEvent(line, Wait::kUntilEnded), "unlock",
                            "write", "drop input"}));
  EXPECT_EQ(settings_.m_strCommandLine, line);
}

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

// Where the system runs DOS programs the game is started directly and
// watched; when that shows nothing runs it, DOSBox is asked for, kept in
// "dosbox" and the play goes on through it.
TEST_F(LaunchGameTest, ADirectStartThatCannotRunAsksForDosBoxAndPlaysThroughIt) {
  MakeDosGame();
  // Deeper than the search looks, as a DOSBox elsewhere on the machine.
  const std::string picked = MakeDosBox("tools/DOSBox/dosbox.exe");
  runner_.AnswerInTurn({{CannotRun(), std::nullopt}, {OsStatus::Success(), std::nullopt}});
  view_.picks = {frame::PickedFile{picked, "dosbox.exe"}};

  Play();

  ASSERT_EQ(runner_.starts.size(), 2u);
  EXPECT_EQ(runner_.starts[0], (ProgramStart{Game(), Wait::kBriefly, {}}));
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
  LaunchGame(settings_, engine_, view_, Os(failing));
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
  PortTest() {
    WriteFileBytes("nblood.exe", "MZ");
    engine_ = Engine::kNBlood;
  }
  std::string Port() const { return settings_.m_strGameDirectory + "nblood.exe"; }
};

// The port reads the add-on's art itself, from the folder it starts in:
// nothing is renamed and nothing waited for, and the command box shows the
// line the port got.
TEST_F(PortTest, StartsThePortInTheGameFolderAndRenamesNothing) {
  WriteFolder(RestLayout());
  Choose([](LaunchSettings& s) { s.m_nGameMode = kCrypticMultiPlayer; });

  Play();

  // Written as composed, then with the port's line once the route is
  // known, and once more after the start.
  const std::string line = Port() + " -setup -ini cryptic.ini";
  EXPECT_EQ(log_, (EventLog{"read", "write", "write", "lock",
                            RunEvent(line, Wait::kNo, folder_.path()), "unlock", "write"}));
  EXPECT_EQ(settings_.m_strCommandLine, line);
  FolderContents expected = RestLayout();
  expected["nblood.exe"] = "MZ";
  EXPECT_EQ(ReadFolder(), expected);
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
  EXPECT_EQ(engine_, Engine::kDosGame);
  EXPECT_EQ(ReadFileBytes("engine"), "dos");
}

TEST_F(PortTest, TheBatchFileHoldsThePortsLineAlone) {
  WriteFolder(RestLayout());
  view_.picks = {frame::PickedFile{(folder_.path() / "port.bat").string(), "port.bat"}};
  Choose([](LaunchSettings& s) {
    s.m_nGameMode = kCrypticSinglePlayer;
    s.m_strPlayerName = "Caleb Jr";
  });

  WriteBatchFile(settings_, engine_, view_, Os());

  EXPECT_EQ(ReadFileBytes("port.bat"), Port() + " -pname \"Caleb Jr\" -ini cryptic.ini \r\n");
  EXPECT_EQ(view_.writes.back().m_strCommandLine, Port() + " -pname \"Caleb Jr\" -ini cryptic.ini");
}

}  // namespace
