#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>

#include "actions/LaunchActions.h"
#include "core/LaunchPlan.h"
#include "core/LaunchSettings.h"
#include "tests/unit/actions/ActionTest.h"
#include "tests/unit/support/BatchLines.h"
#include "tests/unit/support/FailingFileStore.h"
#include "tests/unit/support/FileHelpers.h"

namespace {

// A Generate Batch File press. The user confirms "game.bat" in the temp
// folder unless a test changes the pick; the choices come in through the
// read, as the controls would hand them over.
class WriteBatchFileTest : public ActionTest {
 protected:
  WriteBatchFileTest() {
    settings_.m_strGameDirectory = R"(C:\GAMES\BLOOD\)";
    Pick((folder_.path() / "game.bat").string());
  }

  void Choose(std::function<void(LaunchSettings&)> controls) { view_.OnRead(std::move(controls)); }
  void Pick(const std::string& path) { view_.picks = {path}; }
  void Generate() { WriteBatchFile(settings_, engine_, history_, view_, Os()); }
  std::string PickedPath() const { return (folder_.path() / "game.bat").string(); }
};

std::string FailureWarning(const std::string& path, const std::string& reason) {
  return TellEvent(Message(UserMessage::Icon::kWarning,
                           "The batch file could not be written:\n\n" + path + "\n\n" + reason));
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
  EXPECT_EQ(log_, (EventLog{"read", "write", "save dialog"}));
  const std::string composed =
      std::string(R"(C:\GAMES\BLOOD\)") + GameExecutable(GetParam().mode) + " -nocd";
  EXPECT_EQ(settings_.m_strCommandLine, composed);
  EXPECT_EQ(view_.writes.back().m_strCommandLine, composed);
}

// Every mode's lines in the game's folder, where Play starts the game.
constexpr char kIn[] = R"(C:\GAMES\BLOOD)";

INSTANTIATE_TEST_SUITE_P(
    Modes, WriteBatchFileModeTest,
    ::testing::Values(
        ModeCase{0, InFolder(kIn, "C:\\GAMES\\BLOOD\\blood.exe -nocd \r\n")},
        ModeCase{1, InFolder(kIn, "C:\\GAMES\\BLOOD\\setup.exe -nocd \r\n")},
        ModeCase{2, InFolder(kIn, std::string(kSwapIn) +
                                      "C:\\GAMES\\BLOOD\\blood.exe -nocd -ini cryptic.ini \r\n" +
                                      kSwapBack)},
        ModeCase{3, InFolder(kIn, std::string(kSwapIn) +
                                      "C:\\GAMES\\BLOOD\\setup.exe -nocd -ini cryptic.ini \r\n" +
                                      kSwapBack)},
        ModeCase{4, InFolder(kIn, "C:\\GAMES\\BLOOD\\setup.exe -nocd \r\n")}),
    [](const auto& test) { return "Mode" + std::to_string(test.param.mode); });

TEST_F(WriteBatchFileTest, AsksForABatchFileName) {
  Generate();

  ASSERT_EQ(view_.requests.size(), 1u);
  const FileToPick& request = view_.requests.front();
  EXPECT_EQ(request.kind, FileToPick::Kind::kToWrite);
  EXPECT_EQ(request.filter, "Batch files (*.bat)|*.bat||");
  EXPECT_EQ(request.defaultExtension, "bat");
}

TEST_F(WriteBatchFileTest, CancelWritesNothingButTheCommandBoxShowsTheLine) {
  view_.picks.clear();
  Choose([](LaunchSettings& s) { s.m_nGameMode = kCrypticSinglePlayer; });

  Generate();

  EXPECT_EQ(ReadFolder(), FolderContents{});
  EXPECT_EQ(log_, (EventLog{"read", "write", "save dialog"}));
  EXPECT_EQ(view_.writes.back().m_strCommandLine, R"(C:\GAMES\BLOOD\blood.exe)");
}

TEST_F(WriteBatchFileTest, ReplacesAnExistingFileWhole) {
  WriteFileBytes("game.bat", std::string(5000, 'x') + "\r\n");
  Choose([](LaunchSettings& s) { s.m_bQuickStart = 1; });

  Generate();

  EXPECT_EQ(ReadFileBytes("game.bat"), InFolder(kIn, "C:\\GAMES\\BLOOD\\blood.exe -quick \r\n"));
}

// The file goes where the user confirmed it, not into the current folder.
TEST_F(WriteBatchFileTest, WritesToTheConfirmedFolder) {
  std::filesystem::create_directory("elsewhere");
  Pick((folder_.path() / "elsewhere" / "game.bat").string());

  Generate();

  EXPECT_EQ(ReadFolder(), (FolderContents{{"elsewhere", kDirectoryMark}}));
  EXPECT_EQ(ReadFileBytes("elsewhere/game.bat"), InFolder(kIn, "C:\\GAMES\\BLOOD\\blood.exe \r\n"));
}

// Nothing is written, and the user learns which file and why.
TEST_F(WriteBatchFileTest, AnUnwritableTargetIsTold) {
  struct Target {
    const char* name;
    std::filesystem::path path;
    const char* reason;
  };
  std::filesystem::create_directory("game.bat");
  ASSERT_EQ(mkfifo("pipe.bat", 0600), 0);
  const Target kTargets[] = {
      {"a directory of that name", folder_.path() / "game.bat",
       "It is a folder, and a file cannot take its place. Choose another name for the batch "
       "file."},
      {"a pipe of that name", folder_.path() / "pipe.bat",
       "It is a device or a pipe, not a file, and a file cannot take its place. Choose another "
       "name for the batch file."},
      {"a missing folder", folder_.path() / "missing" / "game.bat", "No such file or directory."},
  };
  for (const Target& target : kTargets) {
    SCOPED_TRACE(target.name);
    log_.clear();
    Pick(target.path.string());

    Generate();

    EXPECT_EQ(log_, (EventLog{"read", "write", "save dialog",
                              FailureWarning(target.path.string(), target.reason)}));
    EXPECT_TRUE(std::filesystem::is_directory("game.bat"));
    EXPECT_TRUE(std::filesystem::is_fifo("pipe.bat"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 2);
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

  Generate();

  EXPECT_EQ(ReadFileBytes("game.bat"), "old\r\n");
  EXPECT_EQ(log_.back(), FailureWarning(PickedPath(), "Permission denied."));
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
    Pick(PickedPath());
    FailingFileStore failing(GetParam());
    Choose([](LaunchSettings& s) { s.m_nGameMode = kCrypticSinglePlayer; });

    WriteBatchFile(settings_, engine_, history_, view_, Os(failing));

    EXPECT_EQ(log_, (EventLog{"read", "write", "save dialog",
                              FailureWarning(PickedPath(), FailureAt(GetParam()).text)}));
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
      {0, R"(C:\GAMES\BLOOD\)",
       "pushd \"C:\\GAMES\\BLOOD\" \r\nC:\\GAMES\\BLOOD\\blood.exe -art a^&b%%1.art \r\npopd \r\n"},
      {0, R"(C:\100% & Co\)",
       "pushd \"C:\\100%% & Co\" \r\n\"C:\\100%% & Co\\blood.exe\" -art a^&b%%1.art \r\n"
       "popd \r\n"},
      // Unquoted for Play, the folder ends the program's name in the file.
      {0, R"(C:\g\a;b\)",
       "pushd \"C:\\g\\a;b\" \r\n\"C:\\g\\a;b\\blood.exe\" -art a^&b%%1.art \r\npopd \r\n"},
      {2, R"(C:\100% & Co\)",
       "pushd \"C:\\100%% & Co\" \r\n"
       "rename tiles007.art bart07.ar_ \r\n"
       "rename tiles015.art bart15.ar_ \r\n"
       "rename CPART07.AR_ tiles007.art \r\n"
       "rename CPART15.AR_ tiles015.art \r\n"
       "\"C:\\100%% & Co\\blood.exe\" -art a^&b%%1.art -ini cryptic.ini \r\n"
       "rename tiles007.art CPART07.AR_ \r\n"
       "rename tiles015.art CPART15.AR_ \r\n"
       "rename bart07.ar_ tiles007.art \r\n"
       "rename bart15.ar_ tiles015.art \r\n"
       "popd \r\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.file);
    settings_.m_strGameDirectory = c.directory;
    Choose([&c](LaunchSettings& s) {
      s.m_nGameMode = c.mode;
      s.m_bCustomArt = 1;
      s.m_strArtFile = "a&b%1.art";
    });
    Pick(PickedPath());
    Generate();
    EXPECT_EQ(ReadFileBytes("game.bat"), c.file);
    // The record keeps the line unescaped: escaping is for the file only.
    EXPECT_EQ(settings_.m_strCommandLine.find('^'), std::string::npos);
  }
}

// A line break set in the name by another program would split the line
// into two commands: the player is told before being asked for a name.
TEST_F(WriteBatchFileTest, ALineBreakInThePlayerNameWritesNoFile) {
  for (const char* name : {"Zed\r\ndel *.art", "Zed\n", "\rZed"}) {
    SCOPED_TRACE(name);
    log_.clear();
    Choose([name](LaunchSettings& s) { s.m_strPlayerName = name; });

    Generate();

    EXPECT_EQ(ReadFolder(), FolderContents{});
    ASSERT_EQ(log_.size(), 3u);
    EXPECT_EQ(log_[2],
              TellEvent(Message(UserMessage::Icon::kStop,
                                "Quenthra wrote no batch file: the player name holds a line break, "
                                "which the command interpreter takes as the end of the command, "
                                "and it would run what follows as a command of its own.\n\nRemove "
                                "the line break from the player name, then generate the batch file "
                                "again.")));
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

  EXPECT_EQ(ReadFileBytes("game.bat"), InFolder(kIn, "C:\\GAMES\\BLOOD\\blood.exe PICK.MAP \r\n"));
  EXPECT_EQ(settings_.m_strMapFile, "PICK.MAP");
}

}  // namespace

namespace {

const std::string kDosProgram = "MZ" + std::string(62, '\0');

// A DOS game in the test's folder, for the route the batch file follows.
class DosBatchFileTest : public WriteBatchFileTest {
 protected:
  DosBatchFileTest() {
    settings_.m_strGameDirectory = folder_.path().string() + "/";
    WriteFileBytes("blood.exe", kDosProgram);
    WriteFileBytes("setup.exe", kDosProgram);
    system_.environment["LOCALAPPDATA"] = (folder_.path() / "local").string();
  }
};

TEST_F(DosBatchFileTest, StartsTheDosBoxPlayWouldStartAndWritesWhatItNeeds) {
  WriteFileBytes("dosbox.exe", "MZ");
  Choose([](LaunchSettings& s) { s.m_nGameMode = kCrypticSinglePlayer; });

  Generate();

  const std::string own = (folder_.path() / "local").string() + "/Quenthra";
  const std::optional<std::string> text = ReadFileBytes("game.bat");
  ASSERT_TRUE(text.has_value());
  EXPECT_NE(text->find("pushd \"" + own + "\" \r\n\"" + settings_.m_strGameDirectory +
                       "dosbox.exe\" -userconf -conf " + own + "/dosbox-blood.conf"),
            std::string::npos)
      << *text;
  // The renames in the game's folder, DOSBox in Quenthra's.
  EXPECT_TRUE(text->starts_with("pushd \"" + folder_.path().string() +
                                "\" \r\nrename tiles007.art bart07.ar_ \r\n"))
      << *text;
  EXPECT_NE(ReadFileBytes(own + "/dosbox-blood.conf"), std::nullopt);
  // The command box shows the game's line, as after a play.
  EXPECT_EQ(view_.writes.back().m_strCommandLine, settings_.m_strGameDirectory + "blood.exe");
}

// Where nothing runs the game and no DOSBox is found, the batch file needs
// one as Play does: Cancel writes nothing and asks for no file name.
TEST_F(DosBatchFileTest, WhereNothingRunsTheGameDosBoxIsAskedForFirst) {
  system_.runsDosPrograms = false;
  view_.answers = {false};

  Generate();

  ASSERT_EQ(view_.asked.size(), 1u);
  EXPECT_NE(view_.asked[0].text.find("cannot run DOS programs"), std::string::npos);
  EXPECT_TRUE(view_.requests.empty());
  EXPECT_FALSE(ReadFileBytes("game.bat").has_value());
}

TEST_F(DosBatchFileTest, TheDosLimitsAreAskedAboutBeforeTheFileIsNamed) {
  WriteFileBytes("dosbox.exe", "MZ");
  view_.answers = {false};
  Choose([](LaunchSettings& s) {
    s.m_bCustomArt = 1;
    s.m_strArtFile = "LONGNAME1.ART";
  });

  Generate();

  ASSERT_EQ(view_.asked.size(), 1u);
  EXPECT_NE(view_.asked[0].text.find("\"LONGNAME1.ART\""), std::string::npos);
  EXPECT_NE(view_.asked[0].text.find("OK to write the batch file as it is"), std::string::npos);
  EXPECT_TRUE(view_.requests.empty());
  EXPECT_FALSE(ReadFileBytes("game.bat").has_value());
}

}  // namespace
