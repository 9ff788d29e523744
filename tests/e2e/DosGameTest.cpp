// The DOS game, through the real dialog: blood.exe and setup.exe are DOS
// stand-ins assembled with nasm. With a dosbox.exe beside the game (the
// Win32 stand-in, recording the line it was handed) Play runs the game in
// it; with none, Wine hands the game to the system's real DOSBox, and the
// DOS stand-in records what DOS gave it. Both in every mode, the art
// swapped around the run in the add-on modes; in the network modes DOSBox
// is given the network game the player answered for (here hosting over
// IPX, as the question offers first), and Wine's own DOSBox asks nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/driver/Driver.h"
#include "tests/e2e/Actions.h"
#include "tests/e2e/DosStandIns.h"
#include "tests/e2e/GameWait.h"
#include "tests/e2e/NetworkDialog.h"
#include "tests/e2e/Session.h"
#include "tests/standins/DosStandInLog.h"

namespace {

using e2e::ClickOn;
using e2e::Holds;
using e2e::MakeDosGame;
using e2e::Win32StandIn;

struct ModeCase {
  const char* name;
  int modeButton;
  const char* program;  // as DOS names it
  bool addOn;
  bool network;
};

const ModeCase kModes[] = {
    {"SinglePlayer", IDC_MODE_SINGLE, "BLOOD.EXE", false, false},
    {"MultiPlayer", IDC_MODE_MULTI, "SETUP.EXE", false, true},
    {"CrypticSinglePlayer", IDC_MODE_CRYPTIC_SINGLE, "BLOOD.EXE", true, false},
    {"CrypticMultiPlayer", IDC_MODE_CRYPTIC_MULTI, "SETUP.EXE", true, true},
};

std::string ModeName(const testing::TestParamInfo<ModeCase>& c) { return c.param.name; }

// Quenthra's own folder, as the program under test finds it: the user's
// local application data, where it keeps what it gives DOSBox.
std::string OwnFolder() {
  const char* local = std::getenv("LOCALAPPDATA");
  return std::string(local != nullptr ? local : "") + "\\Quenthra";
}

class DosGame : public e2e::DialogTestWithParam<ModeCase> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(e2e::DialogTestWithParam<ModeCase>::SetUp());
    ASSERT_TRUE(MakeDosGame(session_.Folder()));
    ASSERT_TRUE(e2e::Perform(session_, {ClickOn(GetParam().modeButton), ClickOn(IDC_SKILL_4),
                                        ClickOn(IDC_NO_CD_AUDIO)}));
  }

  // Play returns once the game has started in the base modes and waits for
  // it to end in the add-on modes. Where DOSBox runs a network mode, it
  // asks the network question first, answered with OK as it is offered.
  driver::Reply ClickPlay(bool inDosBox = true) {
    const bool asked = GetParam().network && inDosBox;
    const driver::Reply reply = driver::Click(
        dialog_, IDC_PLAY, GetParam().addOn || asked ? driver::kModalOpens : driver::kReplyTimeout);
    if (asked) {
      const HWND question = e2e::WaitForNetworkDialog(session_.Program().Pid());
      EXPECT_NE(question, nullptr) << "no network question";
      if (question != nullptr) {
        EXPECT_TRUE(e2e::Close(question, IDOK));
      }
    }
    return reply;
  }
  // The same for a batch file named `name`.
  bool GenerateBatchFile(const std::string& name) {
    if (!GetParam().network) {
      return session_.PickFile(IDC_GENERATE_BATCH, name);
    }
    return e2e::ClickAndAnswer(session_, IDC_GENERATE_BATCH) && session_.AnswerFileDialog(name);
  }

  std::string Arguments() const {
    return std::string(" -skill 4 -nocd") + (GetParam().addOn ? " -ini cryptic.ini" : "");
  }
  std::string GameLine() const {
    const std::string exe = GetParam().program[0] == 'B' ? "blood.exe" : "setup.exe";
    return session_.GameDirectory() + exe + Arguments();
  }
  // What a DOSBox of the player's own gets from Play: the player's own
  // configuration, then the memory Blood needs and, in a network mode, the
  // network game's settings, the game folder as C: and the game with its
  // arguments. `network` names the network game's settings.
  std::vector<std::string> PlayersDosBoxArguments(const std::string& network) {
    std::vector<std::string> arguments = {"-userconf", "-conf",
                                          OwnFolder() + "\\dosbox-blood.conf"};
    if (GetParam().network) {
      arguments.insert(arguments.end(), {"-conf", network});
    }
    arguments.insert(arguments.end(), {"-c", "mount -u c"});
    return WithTheGame(std::move(arguments));
  }
  // What every DOSBox line ends in: the game folder as C:, in a network
  // mode ipxnet's server, the game with its arguments, and DOSBox's end
  // with it.
  std::vector<std::string> WithTheGame(std::vector<std::string> arguments) {
    arguments.insert(arguments.end(),
                     {"-c", "mount c \"" + session_.Folder().Path() + "\"", "-c", "c:"});
    if (GetParam().network) {
      arguments.insert(arguments.end(), {"-c", "ipxnet startserver 213"});
    }
    arguments.insert(arguments.end(),
                     {"-c", GetParam().program + Arguments(), "-c", "exit", "-noconsole"});
    return arguments;
  }
  // The network game's settings the line names last, once they are found
  // in Quenthra's folder holding what hosting over IPX needs; empty
  // outside the network modes.
  std::string NetworkSettings(const std::vector<std::string>& arguments) {
    if (!GetParam().network) {
      return {};
    }
    const std::string settings = e2e::LastConfiguration(arguments);
    EXPECT_TRUE(settings.starts_with(OwnFolder() + "\\dosbox-network-")) << settings;
    EXPECT_TRUE(Holds(driver::ReadFileBytes(settings).value_or(""), "\r\n[ipx]\r\nipx=true\r\n"));
    return settings;
  }
};

// A DOSBox in the game folder: Play hands it the game, mounted as C:, with
// exactly the composed arguments, and waits for it in the add-on modes. It
// is the player's own, so it gets the memory Blood needs, on top of the
// player's own configuration, and runs in Quenthra's folder, where DOSBox
// leaves what it prints, not in the game's.
TEST_P(DosGame, RunsInTheDosBoxBesideTheGame) {
  driver::TestFolder& folder = session_.Folder();
  ASSERT_TRUE(
      CopyFileA(Win32StandIn("dosbox.exe").c_str(), folder.File("dosbox.exe").c_str(), FALSE));
  ASSERT_TRUE(folder.HoldStandIns());
  // A base mode watches DOSBox for a second, for an error at once, and
  // returns while it runs on; an add-on mode waits for it to end.
  const driver::Reply reply = ClickPlay();
  const auto records = folder.WaitForStandInRecords(1);
  // DOSBox runs elsewhere and sees none of it: the art as the game finds it.
  const driver::ArtFiles artWhileRunning = folder.ReadArt();
  EXPECT_EQ(reply, GetParam().addOn || GetParam().network ? driver::Reply::kTimedOut
                                                          : driver::Reply::kReturned);
  folder.ReleaseStandIns();
  ASSERT_TRUE(e2e::WaitForPlayEnd(dialog_));

  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].program, "dosbox");
  EXPECT_EQ(records[0].arguments, PlayersDosBoxArguments(NetworkSettings(records[0].arguments)));
  EXPECT_EQ(records[0].currentDirectory, OwnFolder());
  EXPECT_TRUE(
      driver::ReadFileBytes(OwnFolder() + "\\dosbox-blood.conf").value_or("").find("memsize=32") !=
      std::string::npos);
  EXPECT_FALSE(folder.Exists("stdout.txt"));
  EXPECT_FALSE(folder.Exists("stderr.txt"));
  EXPECT_EQ(artWhileRunning, GetParam().addOn ? driver::SwappedLayout() : driver::RestLayout());
  EXPECT_EQ(folder.ReadArt(), driver::RestLayout());
  // The command box shows the game's line, not DOSBox's.
  EXPECT_EQ(driver::Text(dialog_, IDC_COMMAND_LINE), GameLine());
  EXPECT_TRUE(driver::MessageBoxes(session_.Program().Pid()).empty());
}

// No DOSBox anywhere Quenthra looks: the game is started directly, and Wine
// hands it to the real DOSBox of the system, which runs it to its end.
TEST_P(DosGame, IsHandedToTheSystemsDosBoxWhenThereIsNoneBeside) {
#ifndef QUENTHRA_HAVE_DOSBOX
  GTEST_SKIP() << "dosbox is not installed";
#endif
  driver::TestFolder& folder = session_.Folder();
  ClickPlay(false);
  // Wine's DOSBox plays with the machine's own network: nothing to ask.
  EXPECT_EQ(e2e::WaitForNetworkDialog(session_.Program().Pid(), driver::kNothingHappens), nullptr);
  // The whole record, not only the file: in the base modes Play returns
  // while the game may still be writing it.
  std::vector<standin::DosRecord> records;
  ASSERT_TRUE(driver::WaitUntil([&] {
    records = standin::ParseDosLog(folder.Read("STANDIN.LOG").value_or(""));
    return !records.empty();
  }));
  ASSERT_TRUE(e2e::WaitForPlayEnd(dialog_));

  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].tail, Arguments());
  const bool addOn = GetParam().addOn;
  EXPECT_EQ(records[0].art.count("CPART07.AR_"), addOn ? 0u : 1u);
  // The add-on's art under the game's name, as the DOS game itself read it.
  const auto art = records[0].art.find("tiles007.art");
  ASSERT_NE(art, records[0].art.end());
  EXPECT_TRUE(art->second.starts_with(addOn ? driver::kAddOnArt07 : driver::kGameArt007))
      << art->second;
  ASSERT_TRUE(driver::WaitUntil([&] { return folder.ReadArt() == driver::RestLayout(); }));
  EXPECT_TRUE(driver::MessageBoxes(session_.Program().Pid()).empty());
}

// The batch file's line goes the same way when the interpreter runs it.
TEST_P(DosGame, TheBatchFileRunsTheGameInTheSystemsDosBox) {
#ifndef QUENTHRA_HAVE_DOSBOX
  GTEST_SKIP() << "dosbox is not installed";
#endif
  driver::TestFolder& folder = session_.Folder();
  ASSERT_TRUE(session_.PickFile(IDC_GENERATE_BATCH, folder.File("game.bat")));
  ASSERT_TRUE(driver::WaitUntil([&] { return folder.Exists("game.bat"); }));
  EXPECT_FALSE(Holds(folder.Read("game.bat").value_or(""), "ipxnet"));

  driver::Program batch;
  ASSERT_TRUE(batch.Start("cmd.exe /c game.bat", folder.Path()));
  ASSERT_TRUE(batch.WaitForExit().has_value());

  const std::vector<standin::DosRecord> records =
      standin::ParseDosLog(folder.Read("STANDIN.LOG").value_or(""));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].tail, Arguments());
  EXPECT_EQ(records[0].art.count("CPART07.AR_"), GetParam().addOn ? 0u : 1u);
  EXPECT_EQ(folder.ReadArt(), driver::RestLayout());
}

// An edition: its own DOSBox in a folder of the game's, and a configuration
// whose start-up lines mount the CD image by a path relative to that
// folder, then start the game themselves. Play runs that DOSBox where the
// edition's shortcut does, with the edition's CD line before the game and
// its own start of the game skipped.
TEST_P(DosGame, RunsInTheEditionsDosBoxWithItsCdImage) {
  driver::TestFolder& folder = session_.Folder();
  ASSERT_TRUE(CreateDirectoryA(folder.File("DOSBOX").c_str(), nullptr));
  ASSERT_TRUE(CopyFileA(Win32StandIn("dosbox.exe").c_str(),
                        folder.File("DOSBOX\\DOSBox.exe").c_str(), FALSE));
  ASSERT_TRUE(folder.Write("dosboxblood.conf",
                           "[sdl]\r\nfullscreen=true\r\n[autoexec]\r\n@echo off\r\n"
                           "mount C \"..\"\r\nimgmount D \"..\\game.ins\" -t iso -fs iso\r\n"
                           "c:\r\ncls\r\nBLOOD.EXE\r\nexit\r\n"));
  ASSERT_TRUE(folder.Write("game.ins", "a cue sheet"));

  ClickPlay();
  std::vector<driver::StandInRecord> records;
  ASSERT_TRUE(driver::WaitUntil([&] {
    records = driver::StandInRecordsAt(folder.File("DOSBOX\\standin.log"));
    return !records.empty();
  }));
  ASSERT_TRUE(e2e::WaitForPlayEnd(dialog_));

  ASSERT_EQ(records.size(), 1u);
  // A network game's settings are read after the edition's, so they win.
  std::vector<std::string> configurations = {"-conf", folder.File("dosboxblood.conf")};
  if (GetParam().network) {
    configurations.insert(configurations.end(), {"-conf", NetworkSettings(records[0].arguments)});
  }
  configurations.insert(configurations.end(),
                        {"-noautoexec", "-c", R"(imgmount D ..\game.ins -t iso -fs iso)"});
  EXPECT_EQ(records[0].arguments, WithTheGame(configurations));
  EXPECT_EQ(records[0].currentDirectory, folder.File("DOSBOX"));
  EXPECT_FALSE(folder.Exists("stdout.txt"));
  ASSERT_TRUE(driver::WaitUntil([&] { return folder.ReadArt() == driver::RestLayout(); }));
  EXPECT_TRUE(driver::MessageBoxes(session_.Program().Pid()).empty());
}

// A batch file starts DOSBox as Play does, run by the command interpreter:
// the renames around it, the interpreter waiting for DOSBox in between.
TEST_P(DosGame, TheBatchFileStartsTheDosBoxPlayWouldStart) {
  driver::TestFolder& folder = session_.Folder();
  ASSERT_TRUE(
      CopyFileA(Win32StandIn("dosbox.exe").c_str(), folder.File("dosbox.exe").c_str(), FALSE));
  ASSERT_TRUE(GenerateBatchFile(folder.File("game.bat")));
  ASSERT_TRUE(driver::WaitUntil([&] { return folder.Exists("game.bat"); }));

  ASSERT_TRUE(folder.HoldStandIns());
  driver::Program batch;
  ASSERT_TRUE(batch.Start("cmd.exe /c game.bat", folder.Path()));
  const auto records = folder.WaitForStandInRecords(1);
  ASSERT_EQ(records.size(), 1u);
  const driver::ArtFiles artWhileRunning = folder.ReadArt();
  // Held, DOSBox still runs, and so does the interpreter.
  EXPECT_FALSE(batch.WaitForExit(driver::kNothingHappens).has_value());
  folder.ReleaseStandIns();
  ASSERT_TRUE(batch.WaitForExit().has_value());

  EXPECT_EQ(records[0].program, "dosbox");
  // The interpreter passes the line on as the file has it; split, it is Play's.
  EXPECT_EQ(records[0].arguments, PlayersDosBoxArguments(NetworkSettings(records[0].arguments)));
  EXPECT_EQ(records[0].currentDirectory, OwnFolder());
  EXPECT_EQ(artWhileRunning, GetParam().addOn ? driver::SwappedLayout() : driver::RestLayout());
  EXPECT_EQ(folder.ReadArt(), driver::RestLayout());
}

INSTANTIATE_TEST_SUITE_P(Modes, DosGame, testing::ValuesIn(kModes), ModeName);

// ---------------------------------------------------------------------------
// What DOS cannot take, and DOSBox chosen before

class DosGameWithAPickedArtFile : public e2e::DialogTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(e2e::DialogTest::SetUp());
    ASSERT_TRUE(MakeDosGame(session_.Folder()));
    ASSERT_TRUE(CopyFileA(Win32StandIn("dosbox.exe").c_str(),
                          session_.Folder().File("dosbox.exe").c_str(), FALSE));
    ASSERT_TRUE(
        e2e::Perform(session_, e2e::TickAndPick(IDC_CUSTOM_ART, IDC_LOAD_ART, "My Tiles.art")));
  }

  std::optional<driver::MessageBoxInfo> ClickToWarning(int button) {
    driver::Click(dialog_, button, driver::kModalOpens);
    std::optional<driver::MessageBoxInfo> box = driver::WaitForMessageBox(session_.Program().Pid());
    if (box) {
      EXPECT_EQ(box->caption, "Quenthra");
      EXPECT_EQ(box->buttons, (std::vector<int>{IDOK, IDCANCEL}));
      EXPECT_TRUE(Holds(box->text, "My Tiles.art"));
    }
    return box;
  }
};

TEST_F(DosGameWithAPickedArtFile, PlayWarnsAndCancelStartsNothing) {
  const auto box = ClickToWarning(IDC_PLAY);
  ASSERT_TRUE(box) << "a name DOS cannot open was not warned of";
  ASSERT_TRUE(driver::AnswerMessageBox(box->window, IDCANCEL));
  ASSERT_TRUE(driver::WaitForWindowGone(box->window));
  ASSERT_TRUE(driver::Responsive(dialog_));
  EXPECT_TRUE(session_.Folder().StandInRecords().empty());
  EXPECT_EQ(session_.Folder().ReadArt(), driver::RestLayout());
}

TEST_F(DosGameWithAPickedArtFile, PlayWarnsAndOkPlaysAsItIs) {
  const auto box = ClickToWarning(IDC_PLAY);
  ASSERT_TRUE(box);
  ASSERT_TRUE(driver::AnswerMessageBox(box->window, IDOK));
  const auto records = session_.Folder().WaitForStandInRecords(1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].program, "dosbox");
}

TEST_F(DosGameWithAPickedArtFile, GenerateBatchFileWarnsAndCancelAsksForNoFile) {
  const auto box = ClickToWarning(IDC_GENERATE_BATCH);
  ASSERT_TRUE(box);
  ASSERT_TRUE(driver::AnswerMessageBox(box->window, IDCANCEL));
  ASSERT_TRUE(driver::WaitForWindowGone(box->window));
  EXPECT_EQ(driver::WaitForFileDialog(session_.Program().Pid(), driver::kNothingHappens), nullptr);
}

// The DOSBox chosen before, kept in "dosbox", comes before any other.
TEST(DosBoxChosenBefore, IsUsedFromTheFileBesideBlood) {
  e2e::Session session;
  ASSERT_TRUE(session.Folder().Ok());
  driver::TestFolder tools(driver::TestFolder::Options{.stem = "tools-", .withStandIns = false});
  ASSERT_TRUE(tools.Ok());
  ASSERT_TRUE(MakeDosGame(session.Folder()));
  // The one beside the game would win if the file were not read.
  ASSERT_TRUE(CopyFileA(Win32StandIn("dosbox-x.exe").c_str(),
                        session.Folder().File("dosbox.exe").c_str(), FALSE));
  ASSERT_TRUE(
      CopyFileA(Win32StandIn("dosbox.exe").c_str(), tools.File("dosbox.exe").c_str(), FALSE));
  ASSERT_TRUE(session.Folder().Write("dosbox", tools.File("dosbox.exe")));
  ASSERT_TRUE(e2e::StartedInGameFolder(session));

  ASSERT_EQ(driver::Click(session.Dialog(), IDC_PLAY), driver::Reply::kReturned)
      << driver::WhatItShows(session.Program().Pid());
  ASSERT_EQ(tools.WaitForStandInRecords(1).size(), 1u);
  EXPECT_TRUE(session.Folder().StandInRecords().empty());
}

// What the warning names is what the line carries. A map picked under a
// name DOS cannot open, its box then unticked and the built-in map ticked
// (by message: its box is never enabled), is on no line: the built-in step
// finds no title and puts a lone blank there. Play goes ahead unasked.
TEST(DosGameLine, AMapNoLongerOnTheLineIsNotWarnedOf) {
  e2e::Session session;
  ASSERT_TRUE(e2e::StartedInGameFolder(session));
  ASSERT_TRUE(MakeDosGame(session.Folder()));
  ASSERT_TRUE(CopyFileA(Win32StandIn("dosbox.exe").c_str(),
                        session.Folder().File("dosbox.exe").c_str(), FALSE));
  ASSERT_TRUE(e2e::Perform(
      session, e2e::Concat({e2e::TickAndPick(IDC_CUSTOM_MAP, IDC_PICK_MAP, "my long map.map"),
                            {ClickOn(IDC_CUSTOM_MAP)}})));
  DWORD_PTR answer = 0;
  ASSERT_NE(SendMessageTimeoutA(driver::Control(session.Dialog(), IDC_BUILT_IN_MAP), BM_SETCHECK,
                                BST_CHECKED, 0, SMTO_ABORTIFHUNG,
                                static_cast<UINT>(driver::kReplyTimeout.count()), &answer),
            0);

  ASSERT_EQ(driver::Click(session.Dialog(), IDC_PLAY), driver::Reply::kReturned);
  const auto records = session.Folder().WaitForStandInRecords(1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].program, "dosbox");
  EXPECT_TRUE(driver::MessageBoxes(session.Program().Pid()).empty());
  EXPECT_EQ(driver::Text(session.Dialog(), IDC_COMMAND_LINE),
            session.GameDirectory() + "blood.exe ");
}

// A line DOSBox would read as its own commands is not handed over.
TEST(DosGameLine, APlayerNameDosBoxWouldReadAsARedirectionIsRefused) {
  e2e::Session session;
  ASSERT_TRUE(e2e::StartedInGameFolder(session));
  ASSERT_TRUE(MakeDosGame(session.Folder()));
  ASSERT_TRUE(CopyFileA(Win32StandIn("dosbox.exe").c_str(),
                        session.Folder().File("dosbox.exe").c_str(), FALSE));
  ASSERT_TRUE(driver::SetText(session.Dialog(), IDC_PLAYER_NAME, "a>b"));

  driver::Click(session.Dialog(), IDC_PLAY, driver::kModalOpens);
  const auto box = driver::WaitForMessageBox(session.Program().Pid());
  ASSERT_TRUE(box);
  EXPECT_TRUE(Holds(box->text, "did not start DOSBox"));
  ASSERT_TRUE(driver::AnswerMessageBox(box->window));
  EXPECT_TRUE(session.Folder().StandInRecords().empty());
}

}  // namespace
