// The lines Play composes for DOSBox, run by the real DOSBox with the DOS
// stand-in as the game: an edition's own set-up, whose start-up lines mount
// a CD image by a path relative to the edition's DOSBox folder, and a bare
// DOSBox of the player's own, whose memory Quenthra raises for Blood while
// the player's settings stay in force. The lines are split back as the
// Windows run-time would split them and handed to DOSBox in the folder
// Play starts it in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/LaunchPlan.h"
#include "core/LaunchRoute.h"
#include "core/LaunchSettings.h"
#include "tests/dosbox/ChildProcess.h"
#include "tests/standins/DosStandInLog.h"
#include "tests/unit/support/FileHelpers.h"
#include "tests/unit/support/PortOracle.h"
#include "tests/unit/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using standin::DosRecord;

class DosBoxPlay : public testing::Test {
 protected:
  void SetUp() override {
    game_ = folder_.path() / "Blood Game";
    home_ = folder_.path() / "home";
    own_ = folder_.path() / "own";
    fs::create_directories(game_);
    fs::create_directories(home_);
    for (const char* program : {"BLOOD.EXE", "SETUP.EXE"}) {
      fs::copy_file(fs::path(QUENTHRA_DOS_STANDIN_DIR) / program, game_ / program);
    }
  }

  LaunchPlan Plan(std::int32_t mode) const {
    LaunchSettings settings;
    settings.m_strGameDirectory = game_.string() + "/";
    settings.m_nGameMode = mode;
    settings.m_nSkill = 4;
    settings.m_bQuickStart = 1;
    return PlanLaunch(settings);
  }

  // Runs DOSBox as the route starts it, after writing what it needs, and
  // returns what the stand-in recorded.
  std::vector<DosRecord> Play(const LaunchRoute& route) {
    const LaunchRoute::InDosBox* inDosBox = route.As<LaunchRoute::InDosBox>();
    EXPECT_NE(inDosBox, nullptr);
    if (inDosBox == nullptr) {
      return {};
    }
    for (const NeededFile& file : inDosBox->files) {
      fs::create_directories(fs::path(file.path).parent_path());
      WriteFileBytes(file.path, file.content);
    }
    std::vector<std::string> argv = oracle::SplitLikeTheRunTime(inDosBox->start.commandLine);
    argv.erase(argv.begin());
    ChildProcess dosBox(DosBoxArgv(argv), home_, folder_.path() / "dosbox.out",
                        inDosBox->start.workingFolder);
    EXPECT_TRUE(dosBox.Started());
    EXPECT_EQ(dosBox.Wait(), 0) << dosBox.Output();
    output_ = dosBox.Output();
    std::vector<DosRecord> records =
        standin::ParseDosLog(ReadFileBytes(game_ / "STANDIN.LOG").value_or(""));
    fs::remove(game_ / "STANDIN.LOG");
    return records;
  }

  TempFolder folder_;
  fs::path game_;
  fs::path home_;
  fs::path own_;
  std::string output_;
};

// The edition's folder: a DOSBox folder inside the game's, a configuration
// that mounts the game by a path relative to it and a CD image beside the
// game, then starts the game itself, which Quenthra must not let it do.
TEST_F(DosBoxPlay, AnEditionsCdImageIsMountedAndItsOwnStartOfTheGameSkipped) {
  const std::optional<fs::path> genisoimage = FindOnPath("genisoimage");
  if (!genisoimage) {
    GTEST_SKIP() << "genisoimage is not installed: it makes the CD image";
  }
  const fs::path contents = folder_.path() / "cd";
  fs::create_directories(contents);
  WriteFileBytes(contents / "TRACK.TXT", "the music of the edition");
  {
    ChildProcess make(
        {genisoimage->string(), "-quiet", "-o", (game_ / "game.iso").string(), contents.string()},
        home_, folder_.path() / "genisoimage.out");
    ASSERT_EQ(make.Wait(), 0) << make.Output();
  }
  const fs::path dosBoxFolder = game_ / "DOSBOX";
  fs::create_directories(dosBoxFolder);
  fs::create_symlink(QUENTHRA_DOSBOX, dosBoxFolder / "dosbox");
  const fs::path configuration = game_ / "dosboxblood.conf";
  const std::string editionsLines =
      "[cpu]\ncycles=max\n[autoexec]\n@echo off\nmount C \"..\"\n"
      "imgmount D \"../game.iso\" -t iso\nc:\ncls\nBLOOD.EXE -from-the-edition\nexit\n";
  WriteFileBytes(configuration, editionsLines);
  WriteFileBytes(game_ / "STANDIN.PRB", "D:\\TRACK.TXT\r\n");

  for (const std::int32_t mode :
       {kSinglePlayer, kMultiPlayer, kCrypticSinglePlayer, kCrypticMultiPlayer}) {
    SCOPED_TRACE(mode);
    const LaunchPlan plan = Plan(mode);
    RouteFacts facts;
    facts.kind = ProgramKind::kDos;
    facts.dosBox = (dosBoxFolder / "dosbox").string();
    facts.dosBoxConfiguration = configuration.string();
    facts.dosBoxConfigurationText = editionsLines;
    facts.ownFolder = own_.string();
    const LaunchRoute route = DecideRoute(plan, facts);
    ASSERT_TRUE(route.Is<LaunchRoute::InDosBox>());
    EXPECT_EQ(route.Starts()->start.workingFolder, dosBoxFolder.string());

    const std::vector<DosRecord> records = Play(route);

    // One game, started with the composed arguments: the edition's own
    // BLOOD.EXE line never ran.
    ASSERT_EQ(records.size(), 1u) << output_;
    EXPECT_EQ(records[0].program,
              GameExecutable(mode) == std::string("blood.exe") ? "blood" : "setup");
    EXPECT_EQ(records[0].tail, plan.arguments);
    const auto track = records[0].probes.find("D:\\TRACK.TXT");
    ASSERT_NE(track, records[0].probes.end()) << output_;
    EXPECT_EQ(track->second, "the music of the edition");
  }
}

// A player's own DOSBox: its default 16 MB leave Blood too little. With
// Quenthra's settings read after the player's configuration the game gets
// 32 MB, and the player's own setting (here: no EMS) still holds.
TEST_F(DosBoxPlay, APlayersDosBoxGetsTheMemoryBloodNeedsAndKeepsThePlayersSettings) {
  // The first start writes DOSBox's own configuration, under its version's
  // name, into the private home; the player then changes it.
  {
    ChildProcess first(DosBoxArgv({"-c", "exit"}), home_, folder_.path() / "first.out");
    ASSERT_EQ(first.Wait(), 0) << first.Output();
  }
  std::optional<fs::path> players;
  for (const auto& entry : fs::directory_iterator(home_ / ".dosbox")) {
    if (entry.path().extension() == ".conf") {
      players = entry.path();
    }
  }
  ASSERT_TRUE(players.has_value());
  WriteFileBytes(*players, ReadFileBytes(*players).value_or("") + "\n[dos]\nems=false\n");

  struct Case {
    const char* name;
    bool ownSettings;
    int leastKb;
    int mostKb;
  };
  // DOSBox keeps the first megabyte and a little more for itself: 32 MB
  // leave 31,680 KB free without EMS, the default 16 MB leave 15,296 KB.
  const Case kCases[] = {
      {"WithQuenthrasSettings", true, 31'000, 32 * 1024},
      {"ThePlayersAlone", false, 14 * 1024, 16 * 1024},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    RouteFacts facts;
    facts.kind = ProgramKind::kDos;
    facts.dosBox = QUENTHRA_DOSBOX;
    if (c.ownSettings) {
      facts.ownFolder = own_.string();
    }
    const LaunchRoute route = DecideRoute(Plan(kSinglePlayer), facts);
    ASSERT_TRUE(route.Is<LaunchRoute::InDosBox>());
    EXPECT_EQ(route.As<LaunchRoute::InDosBox>()->files.empty(), !c.ownSettings);

    const std::vector<DosRecord> records = Play(route);

    ASSERT_EQ(records.size(), 1u) << output_;
    ASSERT_TRUE(records[0].xmsFreeKb.has_value()) << output_;
    EXPECT_GE(*records[0].xmsFreeKb, c.leastKb);
    EXPECT_LT(*records[0].xmsFreeKb, c.mostKb);
    EXPECT_EQ(records[0].ems, false) << "the player's own setting was lost";
    EXPECT_EQ(records[0].tail, " -skill 4 -quick");
  }
}

}  // namespace
