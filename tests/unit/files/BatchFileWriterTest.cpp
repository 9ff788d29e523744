#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <utility>

#include "core/LaunchPlan.h"
#include "core/LaunchSettings.h"
#include "files/BatchFileWriter.h"
#include "platform/LinuxFileStore.h"
#include "tests/unit/files/FailingFileStore.h"
#include "tests/unit/files/FakeGameFilesUi.h"
#include "tests/unit/support/EventLog.h"
#include "tests/unit/support/FileHelpers.h"
#include "tests/unit/support/RecordingSettingsView.h"
#include "tests/unit/support/TempFolder.h"

namespace {

constexpr const char kSwapIn[] =
    "rename tiles007.art bart07.ar_ \r\n"
    "rename tiles015.art bart15.ar_ \r\n"
    "rename CPART07.AR_ tiles007.art \r\n"
    "rename CPART15.AR_ tiles015.art \r\n";
constexpr const char kSwapBack[] =
    "rename tiles007.art CPART07.AR_ \r\n"
    "rename tiles015.art CPART15.AR_ \r\n"
    "rename bart07.ar_ tiles007.art \r\n"
    "rename bart15.ar_ tiles015.art \r\n";

// A Generate Batch File press. The user confirms "game.bat" in the temp
// folder unless a test changes the pick; the choices come in through the
// read, as the controls would hand them over.
class WriteBatchFileTest : public TempFolderTest {
 protected:
  WriteBatchFileTest() {
    settings_.m_strGameDirectory = R"(C:\GAMES\BLOOD\)";
    ui_.pick = frame::PickedFile{(folder_.path() / "game.bat").string(), "game.bat"};
  }

  void Choose(std::function<void(LaunchSettings&)> controls) { view_.OnRead(std::move(controls)); }
  OsStatus Generate() { return WriteBatchFile(settings_, view_, ui_, store_); }

  LaunchSettings settings_;
  EventLog log_;
  RecordingSettingsView view_{settings_, &log_};
  FakeGameFilesUi ui_{log_};
  LinuxFileStore store_;
};

std::string FailureWarning(const std::string& path, const std::string& reason) {
  return WarningEvent("The batch file could not be written:\n\n" + path + "\n\n" + reason);
}

struct ModeCase {
  std::int32_t mode;
  std::string file;
};

void PrintTo(const ModeCase& c, std::ostream* out) { *out << "mode " << c.mode; }

class WriteBatchFileModeTest : public WriteBatchFileTest,
                               public ::testing::WithParamInterface<ModeCase> {};

TEST_P(WriteBatchFileModeTest, WritesTheLinesOfTheMode) {
  Choose([mode = GetParam().mode](LaunchSettings& s) {
    s.m_nGameMode = mode;
    s.m_bNoCdAudio = 1;
  });

  Generate();

  EXPECT_EQ(ReadFolder(), (FolderContents{{"game.bat", GetParam().file}}));
  // Read, compose with its write, then the dialog; no write at the end, so
  // the command box keeps the line as composed, without the add-on switch.
  EXPECT_EQ(log_, (EventLog{"Read", "Write", "save dialog"}));
  const std::string composed =
      std::string(R"(C:\GAMES\BLOOD\)") + GameExecutable(GetParam().mode) + " -nocd";
  EXPECT_EQ(settings_.m_strCommandLine, composed);
  EXPECT_EQ(view_.writes.back().m_strCommandLine, composed);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, WriteBatchFileModeTest,
    ::testing::Values(
        ModeCase{0, "C:\\GAMES\\BLOOD\\blood.exe -nocd \r\n"},
        ModeCase{1, "C:\\GAMES\\BLOOD\\setup.exe -nocd \r\n"},
        ModeCase{2, std::string(kSwapIn) +
                        "C:\\GAMES\\BLOOD\\blood.exe -nocd -ini cryptic.ini \r\n" + kSwapBack},
        ModeCase{3, std::string(kSwapIn) +
                        "C:\\GAMES\\BLOOD\\setup.exe -nocd -ini cryptic.ini \r\n" + kSwapBack},
        ModeCase{4, "C:\\GAMES\\BLOOD\\setup.exe -nocd \r\n"}),
    [](const auto& test) { return "Mode" + std::to_string(test.param.mode); });

TEST_F(WriteBatchFileTest, AsksForABatchFileName) {
  Generate();

  ASSERT_EQ(ui_.requests.size(), 1u);
  const frame::FileDialogRequest& request = ui_.requests.front();
  EXPECT_EQ(request.kind, frame::FileDialogRequest::Kind::kSave);
  EXPECT_EQ(request.filter, "Batch files (*.bat)|*.bat||");
  EXPECT_EQ(request.defaultExtension, "bat");
  EXPECT_TRUE(request.overwritePrompt);
  EXPECT_FALSE(request.hideReadOnly);
  EXPECT_TRUE(request.pathMustExist);
  EXPECT_FALSE(request.fileMustExist);
}

// The check sees the plan the file would hold and the record as read, and
// a "no" stops before any file is named.
TEST_F(WriteBatchFileTest, ACheckThatSaysNoAsksForNoFile) {
  Choose([](LaunchSettings& s) {
    s.m_nGameMode = kCrypticSinglePlayer;
    s.m_bCustomArt = 1;
    s.m_strArtFile = "LONGNAME1.ART";
  });
  std::string planned;
  std::string artAsRead;

  const OsStatus written = WriteBatchFile(
      settings_, view_, ui_, store_, [&](const LaunchPlan& plan, const LaunchSettings& asRead) {
        planned = plan.commandLine;
        artAsRead = asRead.m_strArtFile;
        return false;
      });

  EXPECT_TRUE(written.Ok());
  EXPECT_EQ(planned, R"(C:\GAMES\BLOOD\blood.exe -art LONGNAME1.ART -ini cryptic.ini)");
  EXPECT_EQ(artAsRead, "LONGNAME1.ART");
  EXPECT_EQ(log_, (EventLog{"Read", "Write"}));
  EXPECT_EQ(ReadFolder(), FolderContents{});
}

TEST_F(WriteBatchFileTest, CancelWritesNothingButTheCommandBoxShowsTheLine) {
  ui_.pick.reset();
  Choose([](LaunchSettings& s) { s.m_nGameMode = kCrypticSinglePlayer; });

  EXPECT_TRUE(Generate().Ok());

  EXPECT_EQ(ReadFolder(), FolderContents{});
  EXPECT_EQ(log_, (EventLog{"Read", "Write", "save dialog"}));
  EXPECT_EQ(view_.writes.back().m_strCommandLine, R"(C:\GAMES\BLOOD\blood.exe)");
}

TEST_F(WriteBatchFileTest, ReplacesAnExistingFileWhole) {
  WriteFileBytes("game.bat", std::string(5000, 'x') + "\r\n");
  Choose([](LaunchSettings& s) { s.m_bQuickStart = 1; });

  Generate();

  EXPECT_EQ(ReadFileBytes("game.bat"), "C:\\GAMES\\BLOOD\\blood.exe -quick \r\n");
}

// The file goes where the user confirmed it, not into the current folder.
TEST_F(WriteBatchFileTest, WritesToTheConfirmedFolder) {
  std::filesystem::create_directory("elsewhere");
  ui_.pick = frame::PickedFile{(folder_.path() / "elsewhere" / "game.bat").string(), "game.bat"};

  Generate();

  EXPECT_EQ(ReadFolder(), (FolderContents{{"elsewhere", kDirectoryMark}}));
  EXPECT_EQ(ReadFileBytes("elsewhere/game.bat"), "C:\\GAMES\\BLOOD\\blood.exe \r\n");
}

// Nothing is written, and the user learns which file and why.
TEST_F(WriteBatchFileTest, AnUnwritableTargetIsTold) {
  struct Target {
    const char* name;
    std::filesystem::path path;
    const char* reason;
  };
  std::filesystem::create_directory("game.bat");
  const Target kTargets[] = {
      {"a directory of that name", folder_.path() / "game.bat", "Is a directory."},
      {"a missing folder", folder_.path() / "missing" / "game.bat", "No such file or directory."},
  };
  for (const Target& target : kTargets) {
    SCOPED_TRACE(target.name);
    log_.clear();
    ui_.pick = frame::PickedFile{target.path.string(), "game.bat"};

    const OsStatus written = Generate();

    ASSERT_FALSE(written.Ok());
    EXPECT_EQ(written.error->text, target.reason);
    EXPECT_EQ(log_, (EventLog{"Read", "Write", "save dialog",
                              FailureWarning(target.path.string(), target.reason)}));
    EXPECT_EQ(ReadFolder(), (FolderContents{{"game.bat", kDirectoryMark}}));
    EXPECT_EQ(settings_.m_strCommandLine, R"(C:\GAMES\BLOOD\blood.exe)");
  }
}

TEST_F(WriteBatchFileTest, ReadOnlyFileIsLeftAlone) {
  if (geteuid() == 0) {
    GTEST_SKIP() << "permissions do not stop root from writing";
  }
  WriteFileBytes("game.bat", "old\r\n");
  std::filesystem::permissions("game.bat", std::filesystem::perms::owner_read,
                               std::filesystem::perm_options::replace);

  EXPECT_FALSE(Generate().Ok());

  EXPECT_EQ(ReadFileBytes("game.bat"), "old\r\n");
  EXPECT_EQ(log_.back(), FailureWarning(ui_.pick->path, "Permission denied."));
}

class BatchFileFailureTest : public WriteBatchFileTest,
                             public ::testing::WithParamInterface<FailAt> {};

// Whatever step fails, an earlier file stays exactly as it was, no partial
// file is left under any name, and the failure comes back.
TEST_P(BatchFileFailureTest, LeavesTheEarlierFileAsItWasAndTellsWhy) {
  const std::optional<std::string> kEarlier[] = {std::nullopt, "C:\\OLD\\blood.exe -quick \r\n"};
  for (const std::optional<std::string>& earlier : kEarlier) {
    SCOPED_TRACE(earlier.value_or("no earlier file"));
    folder_.Empty();
    if (earlier) {
      WriteFileBytes("game.bat", *earlier);
    }
    const FolderContents before = ReadFolder();
    log_.clear();
    FailingFileStore failing(GetParam());
    Choose([](LaunchSettings& s) { s.m_nGameMode = kCrypticSinglePlayer; });

    const OsStatus written = WriteBatchFile(settings_, view_, ui_, failing);

    ASSERT_FALSE(written.Ok());
    EXPECT_EQ(written.error->text, FailureAt(GetParam()).text);
    EXPECT_EQ(log_, (EventLog{"Read", "Write", "save dialog",
                              FailureWarning(ui_.pick->path, FailureAt(GetParam()).text)}));
    EXPECT_EQ(ReadFolder(), before);
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, BatchFileFailureTest,
                         ::testing::Values(FailAt::kCreate, FailAt::kWrite, FailAt::kClose,
                                           FailAt::kReplace),
                         [](const auto& test) { return FailAtName(test.param); });

// The interpreter would cut the line at & and expand %...% in a batch file;
// escaped, the game gets the names as they are.
TEST_F(WriteBatchFileTest, EscapesTheInterpretersCharacters) {
  struct Case {
    std::int32_t mode;
    const char* directory;
    const char* file;
  };
  const Case kCases[] = {
      {0, R"(C:\GAMES\BLOOD\)", "C:\\GAMES\\BLOOD\\blood.exe -art a^&b%%1.art \r\n"},
      {0, R"(C:\100% & Co\)", "\"C:\\100%% & Co\\blood.exe\" -art a^&b%%1.art \r\n"},
      {2, R"(C:\100% & Co\)",
       "rename tiles007.art bart07.ar_ \r\n"
       "rename tiles015.art bart15.ar_ \r\n"
       "rename CPART07.AR_ tiles007.art \r\n"
       "rename CPART15.AR_ tiles015.art \r\n"
       "\"C:\\100%% & Co\\blood.exe\" -art a^&b%%1.art -ini cryptic.ini \r\n"
       "rename tiles007.art CPART07.AR_ \r\n"
       "rename tiles015.art CPART15.AR_ \r\n"
       "rename bart07.ar_ tiles007.art \r\n"
       "rename bart15.ar_ tiles015.art \r\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.file);
    settings_.m_strGameDirectory = c.directory;
    Choose([&c](LaunchSettings& s) {
      s.m_nGameMode = c.mode;
      s.m_bCustomArt = 1;
      s.m_strArtFile = "a&b%1.art";
    });
    Generate();
    EXPECT_EQ(ReadFileBytes("game.bat"), c.file);
    // The record keeps the line unescaped: escaping is for the file only.
    EXPECT_EQ(settings_.m_strCommandLine.find('^'), std::string::npos);
  }
}

// Unlike a play, the batch action does not look the built-in title up
// again, so a picked map survives it for the next play.
TEST_F(WriteBatchFileTest, LeavesAPickedMapFileAlone) {
  settings_.m_strMapFile = "PICK.MAP";
  Choose([](LaunchSettings& s) {
    s.m_bCustomMap = 1;
    s.m_strBuiltInMapTitle = "Blood Bath - Bodies";
  });

  Generate();

  EXPECT_EQ(ReadFileBytes("game.bat"), "C:\\GAMES\\BLOOD\\blood.exe PICK.MAP \r\n");
  EXPECT_EQ(settings_.m_strMapFile, "PICK.MAP");
}

}  // namespace
