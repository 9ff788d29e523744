#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "core/ArtSwap.h"
#include "core/GameLauncher.h"
#include "core/LaunchSettings.h"
#include "core/SettingsView.h"
#include "platform/PosixSystem.h"
#include "tests/unit/core/ArtLayouts.h"
#include "tests/unit/core/FakeOperatingSystem.h"
#include "tests/unit/support/EventLog.h"
#include "tests/unit/support/FileHelpers.h"
#include "tests/unit/support/RecordingSettingsView.h"
#include "tests/unit/support/TempFolder.h"

namespace {

std::vector<std::string> SwapEvents(std::span<const ArtRename> half) {
  std::vector<std::string> events;
  for (const ArtRename& rename : half) {
    events.push_back(RenameEvent(rename.oldName, rename.newName));
  }
  return events;
}

std::size_t RenamesIn(const EventLog& log) {
  return static_cast<std::size_t>(
      std::count_if(log.begin(), log.end(),
                    [](const std::string& event) { return event.starts_with("rename "); }));
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// One play against fakes that share a single event log. The game directory
// is set as the start-up would; the other choices come in through the read,
// as the dialog's controls would hand them over.
class LaunchGameTest : public ::testing::Test {
 protected:
  LaunchGameTest() { settings_.m_strGameDirectory = R"(C:\GAMES\BLOOD\)"; }

  void Play() { LaunchGame(settings_, view_, runner_, files_); }

  LaunchSettings settings_;
  EventLog log_;
  RecordingSettingsView view_{settings_, &log_};
  RecordingProgramRunner runner_{log_};
  RecordingFileSystem files_{log_, RestLayout()};
};

struct ModeCase {
  std::int32_t mode;
  const char* executable;
};

void PrintTo(const ModeCase& c, std::ostream* out) { *out << "mode " << c.mode; }

class LaunchGameModeTest : public LaunchGameTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(LaunchGameModeTest, RunsTheStepsInOrder) {
  view_.OnRead([mode = GetParam().mode](LaunchSettings& s) {
    s.m_nGameMode = mode;
    s.m_bNoCdAudio = 1;
  });
  FolderContents whileRunning;
  runner_.WhileRunning([&] { whileRunning = files_.files; });

  Play();

  const std::string composed = std::string(R"(C:\GAMES\BLOOD\)") + GetParam().executable + " -nocd";
  // Read; the composer's write; the lookup's write; the game; the last write.
  std::vector<std::string> expected = {"Read", "Write", "Write"};
  std::string started = composed;
  if (IsAddOnMode(GetParam().mode)) {
    started += " -ini cryptic.ini";
    const std::vector<std::string> in = SwapEvents(SwapInHalf());
    const std::vector<std::string> back = SwapEvents(SwapBackHalf());
    expected.insert(expected.end(), in.begin(), in.end());
    expected.push_back("RunAndWait " + started);
    expected.insert(expected.end(), back.begin(), back.end());
    EXPECT_EQ(whileRunning, SwappedLayout());
  } else {
    expected.push_back("Start " + started);
  }
  expected.push_back("Write");
  EXPECT_EQ(log_, expected);

  EXPECT_EQ(files_.files, RestLayout());
  EXPECT_EQ(settings_.m_strCommandLine, started);
  ASSERT_FALSE(view_.writes.empty());
  EXPECT_EQ(view_.writes.back().m_strCommandLine, started);
}

INSTANTIATE_TEST_SUITE_P(Modes, LaunchGameModeTest,
                         ::testing::Values(ModeCase{0, "blood.exe"}, ModeCase{1, "setup.exe"},
                                           ModeCase{2, "blood.exe"}, ModeCase{3, "setup.exe"}),
                         [](const auto& test) { return "Mode" + std::to_string(test.param.mode); });

// The base modes never touch the art, even when a layout is half swapped.
TEST_F(LaunchGameTest, BaseModesLeaveASwappedLayoutAlone) {
  for (const std::int32_t mode : {0, 1}) {
    SCOPED_TRACE(mode);
    files_.files = SwappedLayout();
    log_.clear();
    view_.OnRead([mode](LaunchSettings& s) { s.m_nGameMode = mode; });
    Play();
    EXPECT_EQ(files_.files, SwappedLayout());
    EXPECT_EQ(RenamesIn(log_), 0u);
  }
}

TEST_F(LaunchGameTest, TwoAddOnPlaysCarryTheAddOnSwitchOnceEach) {
  view_.OnRead([](LaunchSettings& s) { s.m_nGameMode = kCrypticSinglePlayer; });
  Play();
  Play();

  std::vector<std::string> runs;
  for (const std::string& event : log_) {
    if (event.starts_with("RunAndWait ")) {
      runs.push_back(event);
    }
  }
  const std::string once = R"(RunAndWait C:\GAMES\BLOOD\blood.exe -ini cryptic.ini)";
  EXPECT_EQ(runs, (std::vector<std::string>{once, once}));
  EXPECT_EQ(Occurrences(settings_.m_strCommandLine, "cryptic"), 1u);
  EXPECT_EQ(files_.files, RestLayout());
}

// The add-on's switch comes after every " -ini " the composer wrote.
TEST_F(LaunchGameTest, AddOnSwitchComesLast) {
  struct IniCase {
    void (*choose)(LaunchSettings&);
    const char* line;
  };
  const IniCase kCases[] = {
      {[](LaunchSettings& s) {
         s.m_bCustomIni = 1;
         s.m_strIniFile = "my.ini";
         s.m_bQuickStart = 1;
       },
       R"(C:\GAMES\BLOOD\setup.exe -ini my.ini -quick -ini cryptic.ini)"},
      {[](LaunchSettings& s) {
         s.m_bNoMonsters = 1;
         s.m_bQuickStart = 1;
       },
       R"(C:\GAMES\BLOOD\setup.exe -nodudes -ini blood.ini -quick -ini cryptic.ini)"},
  };
  for (const IniCase& c : kCases) {
    SCOPED_TRACE(c.line);
    settings_ = LaunchSettings{};
    settings_.m_strGameDirectory = R"(C:\GAMES\BLOOD\)";
    view_.OnRead([&c](LaunchSettings& s) {
      s.m_nGameMode = kCrypticMultiPlayer;
      c.choose(s);
    });
    log_.clear();
    Play();
    EXPECT_EQ(settings_.m_strCommandLine, c.line);
    EXPECT_NE(std::find(log_.begin(), log_.end(), std::string("RunAndWait ") + c.line), log_.end());
  }
}

// The lookup after composing decides what later plays carry: a picked map
// lasts for one play, unless the built-in title names a map of its own.
TEST_F(LaunchGameTest, PickedMapIsCarriedByThisPlayOnly) {
  struct MapCase {
    const char* title;
    const char* mapFileAfter;
    const char* secondPlay;
  };
  const MapCase kCases[] = {
      {"", "", R"(Start C:\GAMES\BLOOD\blood.exe)"},
      {"Not a built-in map", "", R"(Start C:\GAMES\BLOOD\blood.exe)"},
      {"Blood Bath - Bodies", "bb3.map", R"(Start C:\GAMES\BLOOD\blood.exe bb3.map)"},
  };
  for (const MapCase& c : kCases) {
    SCOPED_TRACE(c.title);
    settings_ = LaunchSettings{};
    settings_.m_strGameDirectory = R"(C:\GAMES\BLOOD\)";
    settings_.m_strMapFile = "PICK.MAP";
    view_.OnRead([&c](LaunchSettings& s) {
      s.m_bCustomMap = 1;
      s.m_strBuiltInMapTitle = c.title;
    });
    log_.clear();
    view_.writes.clear();

    Play();
    EXPECT_EQ(log_.at(3), R"(Start C:\GAMES\BLOOD\blood.exe PICK.MAP)");
    EXPECT_EQ(settings_.m_strMapFile, c.mapFileAfter);
    EXPECT_EQ(view_.writes.back().m_strMapFile, c.mapFileAfter);

    log_.clear();
    Play();
    EXPECT_EQ(log_.at(3), c.secondPlay);
  }
}

// The same play on real files: the game finds the add-on's art under the
// game's names, and the folder is as it was once it has ended.
TEST(LaunchGameOnDisk, AddOnPlaySwapsTheRealFilesAroundTheGame) {
  TempFolder folder;
  const FolderContents before = With(RestLayout(), {{"blood", R"(C:\GAMES\BLOOD\)"}});
  WriteFolder(before);
  LaunchSettings settings;
  settings.m_nGameMode = kCrypticMultiPlayer;
  NoSettingsView view;
  EventLog log;
  RecordingProgramRunner runner(log);
  FolderContents whileRunning;
  runner.WhileRunning([&] { whileRunning = ReadFolder(); });
  PosixFileSystem files;

  LaunchGame(settings, view, runner, files);

  EXPECT_EQ(log, (EventLog{"RunAndWait setup.exe -ini cryptic.ini"}));
  EXPECT_EQ(whileRunning, With(SwappedLayout(), {{"blood", R"(C:\GAMES\BLOOD\)"}}));
  EXPECT_EQ(ReadFolder(), before);
}

}  // namespace
