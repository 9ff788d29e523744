#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "actions/LaunchActions.h"
#include "actions/StartUp.h"
#include "core/ArtSwap.h"
#include "core/LaunchSettings.h"
#include "core/SwapJournal.h"
#include "files/GameDirectoryFile.h"
#include "files/GameLocations.h"
#include "files/SwapJournalFile.h"
#include "tests/unit/actions/ActionTest.h"
#include "tests/unit/core/ArtLayouts.h"
#include "tests/unit/support/CaseName.h"
#include "tests/unit/support/EventLog.h"
#include "tests/unit/support/FailingFileStore.h"
#include "tests/unit/support/FileHelpers.h"
#include "tests/unit/support/TempFolder.h"

namespace {

using Outcome = LocateResult::Outcome;

const std::string kLocateMessage =
    TellEvent(Message(UserMessage::Icon::kInformation, "Please locate blood",
                      "First time running or change in directory?"));
const std::string kStopMessage = TellEvent(
    Message(UserMessage::Icon::kStop, "Sorry, you have to locate blood FIRST!", "Dummy!"));
const EventLog kLocateRan = {kLocateMessage, "open dialog"};

std::string StoreWarning(const std::string& reason) {
  return TellEvent(Message(UserMessage::Icon::kWarning,
                           "The game's folder could not be saved in the file \"blood\".\n\n" +
                               reason +
                               "\n\nQuenthra uses the folder for now and will ask for the game "
                               "again at its next start."));
}

const std::string kLongDirectory = R"(C:\)" + std::string(296, 'x') + R"(\)";
// As long as a directory line may be, and one character more.
const std::string kLimitDirectory = R"(C:\)" + std::string(kMaxGameDirectoryLine - 4, 'x') + R"(\)";
const std::string kOverLimitDirectory =
    R"(C:\)" + std::string(kMaxGameDirectoryLine - 3, 'x') + R"(\)";

class GameDirectoryTest : public ActionTest {
 protected:
  LocateResult Load() { return LoadGameDirectory(settings_, view_, Os()); }
};

struct LoadCase {
  const char* name;
  std::optional<std::string> file;  // no "blood" file at all when empty
  std::string directory;
  bool locates;
};

void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

// What the start-up makes of each "blood" file when the user cancels any
// locate sequence: the text read stays the directory.
const LoadCase kLoadCases[] = {
    {"Missing", std::nullopt, "", true},
    {"Empty", "", "", true},
    {"WhiteSpaceOnly", " \t\r\n\v\f \r\n\n", "", true},
    {"Directory", R"(C:\GAMES\BLOOD\)", R"(C:\GAMES\BLOOD\)", false},
    {"DirectoryAndCrLf", "C:\\GAMES\\BLOOD\\\r\n", R"(C:\GAMES\BLOOD\)", false},
    {"DirectoryAndLf", "C:\\GAMES\\BLOOD\\\n", R"(C:\GAMES\BLOOD\)", false},
    {"DirectoryWithBlanks", R"(C:\Program Files\Blood\)", R"(C:\Program Files\Blood\)", false},
    {"DirectoryWithTwoBlanksInARow", "C:\\A  B\\\r\n", R"(C:\A  B\)", false},
    {"SurroundingWhiteSpaceTrimmed", " \t C:\\Program Files\\Blood\\ \t\v\f\r\n",
     R"(C:\Program Files\Blood\)", false},
    {"LongDirectory", kLongDirectory + "\r\n", kLongDirectory, false},
    {"SeveralLines", "C:\\ONE\\\r\nC:\\TWO\\\r\nthird\r\n", R"(C:\ONE\)", false},
    {"LeadingBlankLines", "\r\n\n  \t\r\nC:\\GAMES\\BLOOD\\\r\nignored", R"(C:\GAMES\BLOOD\)",
     false},
    {"NotDriveQualified", "GAMES\\BLOOD\\\r\n", R"(GAMES\BLOOD\)", true},
    {"NotDriveQualifiedWithBlank", "My Games\\Blood\\", R"(My Games\Blood\)", true},
    {"ForwardSlashes", "C:/GAMES/BLOOD/", "C:/GAMES/BLOOD/", true},
    // The first line that holds anything decides; a later good one is not
    // looked for.
    {"FirstLineNotDriveQualified", "blood\r\nC:\\GAMES\\BLOOD\\\r\n", "blood", true},
    // A folder written by hand, without its final backslash, gets one.
    {"WithoutTheFinalBackslash", "C:\\GAMES\\BLOOD\r\n", R"(C:\GAMES\BLOOD\)", false},
    {"WrittenWithTwoBackslashesByEarlierVersions", R"(C:\\)", R"(C:\\)", false},
    // The limit: a line of its length is read; one character more, and the
    // line names no folder, however it goes on.
    {"LineAtTheLimit", kLimitDirectory, kLimitDirectory, false},
    {"LineAtTheLimitAndItsEnd", kLimitDirectory + "\n", kLimitDirectory, false},
    {"LineOverTheLimit", kOverLimitDirectory, "", true},
    {"LineOverTheLimitAndMore", kOverLimitDirectory + "\r\nC:\\GAMES\\BLOOD\\\r\n", "", true},
    // Blank lines before the folder count towards the limit.
    {"BlankLinesPastTheLimit", std::string(kMaxGameDirectoryLine, '\n') + "C:\\GAMES\\BLOOD\\", "",
     true},
    // No Windows path holds a NUL, and the command line would end at it.
    {"NulInTheLine", std::string("C:\\GAMES\0\\BLOOD\\", 15), "", true},
    {"NulAfterTheLine", std::string("C:\\GAMES\\BLOOD\\\r\n\0\0", 19), R"(C:\GAMES\BLOOD\)", false},
    {"NulsOnly", std::string(5000, '\0'), "", true},
    // UTF-16 text, as some editors save it, is full of NULs.
    {"Utf16",
     std::string("\xFF\xFE"
                 "C\0:\0\\\0G\0\\\0",
                 12),
     "", true},
    // A byte-order mark is no part of the folder's name; anywhere else, a
    // byte is a byte.
    {"ByteOrderMark",
     "\xEF\xBB\xBF"
     "C:\\GAMES\\BLOOD\\\r\n",
     R"(C:\GAMES\BLOOD\)", false},
    {"ByteOrderMarkBeforeABlankLine", "\xEF\xBB\xBF\r\nC:\\GAMES\\BLOOD\\", R"(C:\GAMES\BLOOD\)",
     false},
    {"ByteOrderMarkOnly", "\xEF\xBB\xBF", "", true},
    {"ByteOrderMarkAfterABlank",
     " \xEF\xBB\xBF"
     "C:\\GAMES\\",
     "\xEF\xBB\xBF"
     "C:\\GAMES\\",
     false},
};

class LoadGameDirectoryTest : public GameDirectoryTest,
                              public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadGameDirectoryTest, ReadsTheFileAndLocatesOnlyWhenNeeded) {
  if (GetParam().file) {
    WriteFileBytes("blood", *GetParam().file);
  }
  const FolderContents before = ReadFolder();

  const LocateResult located = Load();

  EXPECT_EQ(settings_.m_strGameDirectory, GetParam().directory);
  EXPECT_EQ(log_, GetParam().locates ? kLocateRan : EventLog{});
  EXPECT_EQ(located.outcome, GetParam().locates ? Outcome::kCancelled : Outcome::kRead);
  // Cancelled or not asked: the file stays as it was, or absent.
  EXPECT_EQ(ReadFolder(), before);
}

INSTANTIATE_TEST_SUITE_P(Files, LoadGameDirectoryTest, ::testing::ValuesIn(kLoadCases), CaseName());

TEST_F(GameDirectoryTest, OnlyTheBareNameBloodIsRead) {
  WriteFolder({{"blood.txt", R"(C:\GAMES\BLOOD\)"}, {"blood.", R"(C:\GAMES\BLOOD\)"}});
  Load();
  EXPECT_EQ(settings_.m_strGameDirectory, "");
  EXPECT_EQ(log_, kLocateRan);
}

// A file of some megabytes without a line end, and a sparse one of some
// gigabytes, as a disk error or a stray copy might leave: neither is read
// whole, so the start-up neither waits nor runs out of memory.
TEST_F(GameDirectoryTest, AHugeFileWithoutALineEndIsNotReadWhole) {
  struct Huge {
    const char* name;
    std::size_t size;
    bool sparse;
  };
  const Huge kFiles[] = {{"4 MB of text", std::size_t{4} << 20, false},
                         {"3 GB of NULs", std::size_t{3} << 30, true}};
  for (const Huge& huge : kFiles) {
    SCOPED_TRACE(huge.name);
    folder_.Empty();
    log_.clear();
    if (huge.sparse) {
      WriteFileBytes("blood", "C:\\GAMES\\");
      std::filesystem::resize_file("blood", huge.size);
    } else {
      WriteFileBytes("blood", "C:\\GAMES\\" + std::string(huge.size, 'x'));
    }

    const auto start = std::chrono::steady_clock::now();
    Load();
    const auto elapsed = std::chrono::steady_clock::now() - start;

    EXPECT_EQ(settings_.m_strGameDirectory, "");
    EXPECT_EQ(log_, kLocateRan);
    EXPECT_LT(elapsed, std::chrono::seconds(1));
  }
}

// Through a pipe the reader's appetite shows: the writer counts what was
// taken before the reader closed its end. A reader that reads to the end
// takes all of it.
TEST_F(GameDirectoryTest, NothingBeyondTheLimitIsRead) {
  ASSERT_EQ(mkfifo("blood", 0600), 0);
  const auto previous = std::signal(SIGPIPE, SIG_IGN);
  constexpr std::size_t kOffered = std::size_t{16} << 20;
  std::size_t taken = 0;
  std::thread writer([&taken] {
    const int pipe = open("blood", O_WRONLY);
    if (pipe < 0) {
      return;
    }
    const std::string chunk = "C:\\" + std::string(65533, 'x');
    while (taken < kOffered) {
      const ssize_t written = write(pipe, chunk.data(), chunk.size());
      if (written <= 0) {
        break;
      }
      taken += static_cast<std::size_t>(written);
    }
    close(pipe);
  });

  Load();
  writer.join();
  std::signal(SIGPIPE, previous);
  std::filesystem::remove("blood");

  EXPECT_EQ(settings_.m_strGameDirectory, "");
  EXPECT_EQ(log_, kLocateRan);
  // The limit, and what the pipe and the reader's buffer hold besides.
  EXPECT_LT(taken, std::size_t{1} << 20);
}

TEST_F(GameDirectoryTest, LocateAsksForAnExistingBloodExe) {
  Load();

  ASSERT_EQ(view_.requests.size(), 1u);
  const FileToPick& request = view_.requests.front();
  EXPECT_EQ(request.kind, FileToPick::Kind::kExisting);
  EXPECT_EQ(request.filter, "Blood.exe|Blood.exe||");
  EXPECT_EQ(request.defaultExtension, "");
  EXPECT_EQ(request.initialFolder, R"(C:\Start)");
}

struct PickCase {
  const char* name;
  std::string path;
  std::optional<std::string> directory;  // the pick is refused when empty
};

void PrintTo(const PickCase& c, std::ostream* out) { *out << c.name; }

// The folder is everything up to the last backslash, whatever the picked
// file is called.
const PickCase kPickCases[] = {
    {"Usual", R"(C:\GAMES\BLOOD\blood.exe)", R"(C:\GAMES\BLOOD\)"},
    {"UpperCaseName", R"(C:\GAMES\BLOOD\BLOOD.EXE)", R"(C:\GAMES\BLOOD\)"},
    {"MixedCaseName", R"(C:\GAMES\BLOOD\Blood.exe)", R"(C:\GAMES\BLOOD\)"},
    {"AnotherName", R"(C:\GAMES\BLOOD\GAME.EXE)", R"(C:\GAMES\BLOOD\)"},
    {"FolderNamedLikeTheGame", R"(C:\blood.exe\blood.exe)", R"(C:\blood.exe\)"},
    {"FolderNameHoldingTheGamesName", R"(C:\old blood.exe files\BLOOD.EXE)",
     R"(C:\old blood.exe files\)"},
    {"RootFolder", R"(C:\BLOOD.EXE)", R"(C:\)"},
    {"OtherDrive", R"(D:\blood.exe)", R"(D:\)"},
    {"FolderWithBlanks", R"(C:\Program Files\Blood\blood.exe)", R"(C:\Program Files\Blood\)"},
    {"LongFolder", kLongDirectory + "blood.exe", kLongDirectory},
    {"ForwardSlashAfterTheDrive", R"(C:\GAMES/BLOOD/blood.exe)", R"(C:\GAMES/BLOOD/)"},
    {"NetworkPath", R"(\\server\games\blood.exe)", std::nullopt},
    {"BareName", "blood.exe", std::nullopt},
    {"DriveWithoutBackslash", "C:blood.exe", std::nullopt},
    {"ForwardSlashes", "C:/GAMES/BLOOD/blood.exe", std::nullopt},
};

struct BeforePick {
  const char* name;
  std::optional<std::string> file;
};

class LocateGameTest : public GameDirectoryTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(LocateGameTest, StoresTheFolderOrStops) {
  // A first run, and a file whose text is not drive-qualified and longer
  // than anything written over it, so that leftovers would show.
  const BeforePick kBefore[] = {
      {"no file", std::nullopt},
      {"relative folder", std::string("GAMES\\BLOOD\\") + std::string(400, 'y') + "\r\nC:\\X\\"},
  };
  for (const BeforePick& before : kBefore) {
    SCOPED_TRACE(before.name);
    folder_.Empty();
    if (before.file) {
      WriteFileBytes("blood", *before.file);
    }
    settings_ = LaunchSettings{};
    log_.clear();
    view_.picks = {GetParam().path};

    const LocateResult located = Load();

    if (GetParam().directory) {
      EXPECT_EQ(located.outcome, Outcome::kLocated);
      EXPECT_EQ(located.folder, *GetParam().directory);
      EXPECT_TRUE(located.stored.Ok());
      EXPECT_EQ(log_, kLocateRan);
      EXPECT_EQ(settings_.m_strGameDirectory, *GetParam().directory);
      EXPECT_EQ(ReadFolder(), (FolderContents{{"blood", *GetParam().directory}}));

      // What one run stores, the next run reads back as it is, unasked.
      LaunchSettings nextRun;
      EventLog nextLog;
      FakeActionView nextView(nextRun, nextLog);
      EXPECT_EQ(LoadGameDirectory(nextRun, nextView, Os()).outcome, Outcome::kRead);
      EXPECT_EQ(nextRun.m_strGameDirectory, *GetParam().directory);
      EXPECT_EQ(nextLog, EventLog{});
    } else {
      // The dialog ends the program on this answer.
      EXPECT_EQ(located.outcome, Outcome::kRefused);
      EXPECT_EQ(log_, (EventLog{kLocateMessage, "open dialog", kStopMessage}));
      EXPECT_EQ(ReadFileBytes("blood"), before.file);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Picks, LocateGameTest, ::testing::ValuesIn(kPickCases), CaseName());

// The folder is still used for this run, the user learns that it was not
// remembered, and the next start asks again.
TEST_F(GameDirectoryTest, AFileThatCannotBeWrittenIsTold) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    std::string reason;
    bool stopsRoot;
  };
  const Case kCases[] = {
      {"a folder named blood", [] { std::filesystem::create_directory("blood"); },
       R"(C:\Start\blood is a folder, and a file cannot take its place. Move it away or rename )"
       "it.",
       true},
      {"a read-only file",
       [] {
         WriteFileBytes("blood", "elsewhere\\");
         std::filesystem::permissions("blood", std::filesystem::perms::owner_read,
                                      std::filesystem::perm_options::replace);
       },
       "Permission denied.", false},
      {"a read-only folder",
       [] {
         std::filesystem::permissions(".", std::filesystem::perms::owner_write,
                                      std::filesystem::perm_options::remove);
       },
       "Permission denied.", false},
  };
  for (const Case& c : kCases) {
    if (!c.stopsRoot && geteuid() == 0) {
      continue;  // permissions do not stop root from writing
    }
    SCOPED_TRACE(c.name);
    folder_.Empty();
    c.prepare();
    const FolderContents before = ReadFolder();
    log_.clear();
    view_.picks = {R"(C:\GAMES\BLOOD\blood.exe)"};

    const LocateResult located = Load();

    EXPECT_EQ(located.outcome, Outcome::kLocated);
    EXPECT_FALSE(located.stored.Ok());
    EXPECT_EQ(settings_.m_strGameDirectory, R"(C:\GAMES\BLOOD\)");
    EXPECT_EQ(log_, (EventLog{kLocateMessage, "open dialog", StoreWarning(c.reason)}));
    EXPECT_EQ(ReadFolder(), before);
  }
}

class StoreFailureTest : public GameDirectoryTest, public ::testing::WithParamInterface<FailAt> {};

// Whatever step fails, an earlier file stays exactly as it was, no partial
// file is left, and the user is told the system's reason.
TEST_P(StoreFailureTest, LeavesTheEarlierFileAsItWasAndTellsWhy) {
  const std::optional<std::string> kEarlier[] = {std::nullopt, "relative\\folder\\"};
  for (const std::optional<std::string>& earlier : kEarlier) {
    SCOPED_TRACE(earlier.value_or("no earlier file"));
    folder_.Empty();
    if (earlier) {
      WriteFileBytes("blood", *earlier);
    }
    const FolderContents before = ReadFolder();
    settings_ = LaunchSettings{};
    log_.clear();
    view_.picks = {R"(C:\GAMES\BLOOD\blood.exe)"};
    FailingFileStore failing(GetParam());

    const LocateResult located = LoadGameDirectory(settings_, view_, Os(failing));

    EXPECT_EQ(located.outcome, Outcome::kLocated);
    ASSERT_FALSE(located.stored.Ok());
    EXPECT_EQ(located.stored.error->text, FailureAt(GetParam()).text);
    EXPECT_EQ(settings_.m_strGameDirectory, R"(C:\GAMES\BLOOD\)");
    EXPECT_EQ(log_,
              (EventLog{kLocateMessage, "open dialog", StoreWarning(FailureAt(GetParam()).text)}));
    EXPECT_EQ(ReadFolder(), before);
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, StoreFailureTest,
                         ::testing::Values(FailAt::kCreate, FailAt::kWrite, FailAt::kClose,
                                           FailAt::kReplace),
                         [](const auto& test) { return FailAtName(test.param); });

// "blood" as a player may write it by hand, read on a machine that exists
// only in memory: the start-up takes the folder meant, so that Play starts
// the game in it, and leaves the file as the player wrote it.
struct HandWrittenCase {
  const char* name;
  std::string file;
  std::string folder;
};

void PrintTo(const HandWrittenCase& c, std::ostream* out) { *out << c.name; }

const HandWrittenCase kHandWrittenCases[] = {
    {"WithoutTheFinalBackslash", R"(C:\Games\Blood)", R"(C:\Games\Blood\)"},
    {"WithoutTheFinalBackslashAndWithALineEnd", "C:\\Games\\Blood\r\n", R"(C:\Games\Blood\)"},
    {"WithTheFinalBackslash", R"(C:\Games\Blood\)", R"(C:\Games\Blood\)"},
    {"WithAFinalSlash", R"(C:\Games\Blood/)", R"(C:\Games\Blood/)"},
    {"WithSlashesInside", R"(C:\Games/Blood)", R"(C:\Games/Blood\)"},
    {"TheDrivesRoot", R"(C:\)", R"(C:\)"},
    // Earlier versions stored a pick of BLOOD.EXE as the file itself.
    {"TheGamesProgram", R"(C:\Games\Blood\BLOOD.EXE)", R"(C:\Games\Blood\)"},
    // A folder named like a program is a folder.
    {"AFolderNamedLikeAProgram", R"(C:\Games\Blood.exe)", R"(C:\Games\Blood.exe\)"},
};

class HandWrittenBloodTest : public ActionTest,
                             public ::testing::WithParamInterface<HandWrittenCase> {
 protected:
  HandWrittenBloodTest() {
    machine_.Add("blood", GetParam().file);
    machine_.Add(R"(C:\Games\Blood\BLOOD.EXE)");
    machine_.Add(R"(C:\Games\Blood.exe\BLOOD.EXE)");
  }

  OperatingSystem Machine() { return {machine_, store_, runner_, lock_, system_}; }

  FakeFolderTree machine_;
};

TEST_P(HandWrittenBloodTest, PlayStartsTheGameInTheFolderMeant) {
  const StartUpResult started = StartUp(settings_, engine_, view_, Machine());
  ASSERT_FALSE(started.endProgram);
  EXPECT_EQ(settings_.m_strGameDirectory, GetParam().folder);

  LaunchGame(settings_, engine_, history_, view_, Machine());

  ASSERT_EQ(runner_.starts.size(), 1u);
  EXPECT_EQ(runner_.starts[0].commandLine, GetParam().folder + "blood.exe");
  EXPECT_EQ(machine_.ReadBytes("blood", 0, 1000), GetParam().file);
  // Nothing was asked, and nothing written beside "blood".
  EXPECT_TRUE(view_.asked.empty());
  EXPECT_TRUE(view_.told.empty());
  EXPECT_EQ(ReadFolder(), FolderContents{});
}

INSTANTIATE_TEST_SUITE_P(Files, HandWrittenBloodTest, ::testing::ValuesIn(kHandWrittenCases),
                         CaseName());

// A first run on a machine that exists only in memory: the start folder, the
// installed games and the registry are the fakes', while "blood" is written
// for real into the test's folder.
class FirstRunTest : public ActionTest {
 protected:
  static constexpr const char kStart[] = R"(C:\Games\Quenthra)";
  static constexpr const char kGogFolder[] = R"(D:\GOG Games\Blood\)";
  static constexpr const char kCdFolder[] = R"(C:\BLOOD\)";

  FirstRunTest() {
    system_.currentFolder = kStart;
    system_.machineSettings[R"(SOFTWARE\GOG.com\Games\1207658856|path)"] = R"(D:\GOG Games)";
    machine_.Add(R"(D:\GOG Games\Blood\BLOOD.EXE)");
    machine_.Add(R"(C:\BLOOD\BLOOD.EXE)");
  }

  OperatingSystem Machine(FileStore& store) { return {machine_, store, runner_, lock_, system_}; }
  LocateResult Load() { return LoadGameDirectory(settings_, view_, Machine(store_)); }

  static std::string Offer(Edition edition, const std::string& folder) {
    return AskEvent(DescribeFoundGame(edition, folder));
  }

  // What the next start reads back, unasked.
  void ExpectReadBackNextTime(const std::string& folder) {
    LaunchSettings nextRun;
    EventLog nextLog;
    FakeActionView nextView(nextRun, nextLog);
    EXPECT_EQ(LoadGameDirectory(nextRun, nextView, Os()).outcome, Outcome::kRead);
    EXPECT_EQ(nextRun.m_strGameDirectory, folder);
    EXPECT_EQ(nextLog, EventLog{});
  }

  FakeFolderTree machine_;
};

// Quenthra put into the game's folder finds the game there and asks
// nothing, whatever else is installed.
TEST_F(FirstRunTest, TheGameInTheStartFolderIsTakenUnasked) {
  machine_.Add(R"(C:\Games\Quenthra\blood.exe)");

  const LocateResult located = Load();

  EXPECT_EQ(located.outcome, Outcome::kStartFolder);
  EXPECT_TRUE(located.stored.Ok());
  EXPECT_EQ(log_, EventLog{});
  EXPECT_EQ(settings_.m_strGameDirectory, R"(C:\Games\Quenthra\)");
  EXPECT_EQ(ReadFolder(), (FolderContents{{"blood", R"(C:\Games\Quenthra\)"}}));
  ExpectReadBackNextTime(R"(C:\Games\Quenthra\)");
}

struct OfferCase {
  const char* name;
  std::deque<bool> answers;  // Yes or No to each offer in turn
  std::optional<std::string> pick;
  Outcome outcome;
  std::optional<std::string> stored;  // nothing written when empty
};

void PrintTo(const OfferCase& c, std::ostream* out) { *out << c.name; }

const OfferCase kOfferCases[] = {
    {"YesToTheFirst", {true}, std::nullopt, Outcome::kFound, R"(D:\GOG Games\Blood\)"},
    {"NoThenYes", {false, true}, std::nullopt, Outcome::kFound, R"(C:\BLOOD\)"},
    {"NoToAllThenCancel", {false, false}, std::nullopt, Outcome::kCancelled, std::nullopt},
    {"NoToAllThenPick", {false, false}, R"(E:\Blood\BLOOD.EXE)", Outcome::kLocated, R"(E:\Blood\)"},
};

class FirstRunOfferTest : public FirstRunTest, public ::testing::WithParamInterface<OfferCase> {};

// Each find is offered in turn until one is taken; after the last No comes
// the question of a first run, its picker opening in the start folder.
TEST_P(FirstRunOfferTest, OffersEachFindInTurnAndThenAsks) {
  view_.answers = GetParam().answers;
  if (GetParam().pick) {
    view_.picks = {GetParam().pick};
  }

  const LocateResult located = Load();

  EventLog expected = {Offer(Edition::kGog, kGogFolder), Offer(Edition::kCdInstall, kCdFolder)};
  // One offer for each answer.
  expected.resize(GetParam().answers.size());
  if (!GetParam().answers.back()) {
    expected.insert(expected.end(), kLocateRan.begin(), kLocateRan.end());
    ASSERT_EQ(view_.requests.size(), 1u);
    EXPECT_EQ(view_.requests.front().initialFolder, kStart);
  }
  EXPECT_EQ(log_, expected);
  EXPECT_EQ(located.outcome, GetParam().outcome);
  if (GetParam().stored) {
    EXPECT_TRUE(located.stored.Ok());
    EXPECT_EQ(located.folder, *GetParam().stored);
    EXPECT_EQ(settings_.m_strGameDirectory, *GetParam().stored);
    EXPECT_EQ(ReadFolder(), (FolderContents{{"blood", *GetParam().stored}}));
    ExpectReadBackNextTime(*GetParam().stored);
  } else {
    EXPECT_EQ(settings_.m_strGameDirectory, "");
    EXPECT_EQ(ReadFolder(), FolderContents{});
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, FirstRunOfferTest, ::testing::ValuesIn(kOfferCases), CaseName());

// Nothing found anywhere: the first run goes as it always did.
TEST_F(FirstRunTest, WithNothingFoundTheFirstRunAsksAtOnce) {
  machine_ = FakeFolderTree({R"(C:\Games\Quenthra\SETUP.EXE)"});

  EXPECT_EQ(Load().outcome, Outcome::kCancelled);
  EXPECT_EQ(log_, kLocateRan);
}

// Whether taken unasked or on Yes, a folder that cannot be kept is used for
// this run and told, as a picked one is.
TEST_F(FirstRunTest, AFoundFolderThatCannotBeKeptIsTold) {
  struct Case {
    const char* name;
    bool inStartFolder;
    Outcome outcome;
    std::string folder;
  };
  const Case kCases[] = {
      {"in the start folder", true, Outcome::kStartFolder, R"(C:\Games\Quenthra\)"},
      {"offered", false, Outcome::kFound, kGogFolder},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    folder_.Empty();
    WriteFileBytes("blood", "relative\\folder\\");
    const FolderContents before = ReadFolder();
    log_.clear();
    FakeFolderTree machine = machine_;
    if (c.inStartFolder) {
      machine.Add(R"(C:\Games\Quenthra\BLOOD.EXE)");
    }
    FailingFileStore failing(FailAt::kReplace);

    const LocateResult located = LoadGameDirectory(
        settings_, view_, OperatingSystem{machine, failing, runner_, lock_, system_});

    EXPECT_EQ(located.outcome, c.outcome);
    EXPECT_FALSE(located.stored.Ok());
    EXPECT_EQ(settings_.m_strGameDirectory, c.folder);
    EventLog expected;
    if (!c.inStartFolder) {
      expected.push_back(Offer(Edition::kGog, kGogFolder));
    }
    expected.push_back(StoreWarning(FailureAt(FailAt::kReplace).text));
    EXPECT_EQ(log_, expected);
    EXPECT_EQ(ReadFolder(), before);
  }
}

// ---------------------------------------------------------------------------
// Blood: Fresh Supply on a first run: after every other find, offered where
// a port is found to play it, the port named and kept as the engine.

class FreshSupplyFirstRunTest : public FirstRunTest {
 protected:
  static constexpr const char kFreshSupply[] = R"(D:\Steam\steamapps\common\Blood\)";
  static constexpr const char kFreshSupplyGog[] = R"(E:\GOG Games\Blood Fresh Supply\)";

  FreshSupplyFirstRunTest() {
    machine_ = FakeFolderTree({R"(D:\Steam\steamapps\common\Blood\BLOOD.RFF)",
                               R"(E:\GOG Games\Blood Fresh Supply\BLOOD.RFF)"});
    system_.machineSettings = {
        {R"(SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Steam App 1010750|InstallLocation)",
         R"(D:\Steam\steamapps\common\Blood)"}};
    system_.programFolder = R"(C:\Games\Quenthra)";
    system_.environment["PATH"] = R"(C:\Tools;C:\Windows)";
  }

  static std::string Offer(const std::string& folder, Engine port) {
    return AskEvent(DescribeFoundFreshSupply(folder, port));
  }
};

// Yes keeps the folder as any find is kept, and the port named as the
// engine, which the start then takes; the port is the first found, in the
// table's order, wherever it lies.
TEST_F(FreshSupplyFirstRunTest, YesKeepsTheFolderAndTheFirstPortFound) {
  struct Case {
    const char* name;
    std::vector<std::string> ports;
    Engine engine;
  };
  const Case kCases[] = {
      {"InTheFolder", {R"(D:\Steam\steamapps\common\Blood\notblood.exe)"}, Engine::kNotBlood},
      {"BesideQuenthra", {R"(C:\Games\Quenthra\raze.exe)"}, Engine::kRaze},
      {"OnThePath", {R"(C:\Tools\nblood.exe)"}, Engine::kNBlood},
      {"TheTablesOrderFirst",
       {R"(C:\Games\Quenthra\raze.exe)", R"(C:\Tools\notblood.exe)"},
       Engine::kNotBlood},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    folder_.Empty();
    log_.clear();
    settings_ = LaunchSettings{};
    FakeFolderTree machine = machine_;
    for (const std::string& port : c.ports) {
      machine.Add(port);
    }
    const OperatingSystem os{machine, store_, runner_, lock_, system_};

    EngineChoice engine;
    const StartUpResult started = StartUp(settings_, engine, view_, os);

    EXPECT_FALSE(started.endProgram);
    EXPECT_EQ(view_.asked,
              std::vector<UserMessage>{DescribeFoundFreshSupply(kFreshSupply, c.engine)});
    EXPECT_TRUE(view_.told.empty());
    EXPECT_EQ(settings_.m_strGameDirectory, kFreshSupply);
    EXPECT_EQ(ReadFolder(), (FolderContents{{"blood", kFreshSupply},
                                            {"engine", std::string(EngineKey(c.engine))}}));
    // Here "engine" lies apart from the machine: the first port found plays.
    EXPECT_EQ(engine.Current(kFreshSupply, os), c.engine);
    ExpectReadBackNextTime(kFreshSupply);
    view_.asked.clear();
  }
}

// No looks further and keeps nothing; the first run then asks as ever.
TEST_F(FreshSupplyFirstRunTest, NoKeepsNothingAndAsksAsEver) {
  machine_.Add(R"(C:\Tools\nblood.exe)");
  view_.answers = {false};

  const LocateResult located = Load();

  EventLog expected = {Offer(kFreshSupply, Engine::kNBlood)};
  expected.insert(expected.end(), kLocateRan.begin(), kLocateRan.end());
  EXPECT_EQ(log_, expected);
  EXPECT_EQ(located.outcome, Outcome::kCancelled);
  EXPECT_EQ(ReadFolder(), FolderContents{});
}

// Every other find is offered first; Fresh Supply's stores in the order of
// the DOS game's, GOG.com's before Steam's.
TEST_F(FreshSupplyFirstRunTest, ComesAfterEveryOtherFind) {
  machine_.Add(R"(C:\Tools\raze.exe)");
  machine_.Add(R"(C:\BLOOD\BLOOD.EXE)");
  system_.machineSettings[R"(SOFTWARE\GOG.com\Games\1374469660|path)"] =
      R"(E:\GOG Games\Blood Fresh Supply)";
  view_.answers = {false, false, true};

  const LocateResult located = Load();

  EXPECT_EQ(log_,
            (EventLog{AskEvent(DescribeFoundGame(Edition::kCdInstall, R"(C:\BLOOD\)")),
                      Offer(kFreshSupplyGog, Engine::kRaze), Offer(kFreshSupply, Engine::kRaze)}));
  EXPECT_EQ(located.folder, kFreshSupply);
  EXPECT_EQ(ReadFileBytes("engine"), "raze");
}

// No port anywhere: Fresh Supply is not offered, for nothing would play
// it. The player is told once what it needs, and asked for the game.
TEST_F(FreshSupplyFirstRunTest, WithoutAPortTellsWhatItNeedsOnceAndAsksForTheGame) {
  system_.machineSettings[R"(SOFTWARE\GOG.com\Games\1374469660|path)"] =
      R"(E:\GOG Games\Blood Fresh Supply)";

  const LocateResult located = Load();

  EventLog expected = {TellEvent(DescribeFreshSupplyNeedsPort(kFreshSupplyGog))};
  expected.insert(expected.end(), kLocateRan.begin(), kLocateRan.end());
  EXPECT_EQ(log_, expected);
  EXPECT_EQ(located.outcome, Outcome::kCancelled);
  EXPECT_EQ(ReadFolder(), FolderContents{});
}

// The DOS game that some installs keep in DOS\C\BLOOD is an edition like
// the others: offered whatever ports there are, and the engine left as
// the start chooses it.
TEST_F(FreshSupplyFirstRunTest, ItsDosGameIsOfferedAsAnEditionLikeTheOthers) {
  machine_.Add(R"(D:\Steam\steamapps\common\Blood\DOS\C\BLOOD\BLOOD.EXE)");
  const std::string dosGame = R"(D:\Steam\steamapps\common\Blood\DOS\C\BLOOD\)";

  EngineChoice engine;
  StartUp(settings_, engine, view_, Machine(store_));

  EXPECT_EQ(view_.asked,
            std::vector<UserMessage>{DescribeFoundGame(Edition::kFreshSupply, dosGame)});
  EXPECT_TRUE(view_.told.empty());
  EXPECT_EQ(settings_.m_strGameDirectory, dosGame);
  EXPECT_EQ(ReadFolder(), (FolderContents{{"blood", dosGame}}));
  EXPECT_EQ(engine.Known(), Engine::kDosGame);
}

// The add-on's modes follow where the port finds the add-on's files:
// Fresh Supply's folder of the add-on, or the game folder itself.
TEST_F(FreshSupplyFirstRunTest, TheAddOnsModesAreOfferedWhereThePortFindsTheAddOn) {
  struct Case {
    const char* name;
    std::optional<std::string> addOnFile;
    bool offered;
  };
  const Case kCases[] = {
      {"ItsOwnFolder", R"(addons\Cryptic Passage\CRYPTIC.INI)", true},
      {"TheGameFolder", "CPART15.AR_", true},
      {"NoAddOn", std::nullopt, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    folder_.Empty();
    log_.clear();
    settings_ = LaunchSettings{};
    FakeFolderTree machine = machine_;
    machine.Add(R"(D:\Steam\steamapps\common\Blood\nblood.exe)");
    if (c.addOnFile) {
      machine.Add(kFreshSupply + *c.addOnFile);
    }

    const OperatingSystem os{machine, store_, runner_, lock_, system_};

    EngineChoice engine;
    const StartUpResult started = StartUp(settings_, engine, view_, os);

    EXPECT_EQ(engine.Current(kFreshSupply, os), Engine::kNBlood);
    EXPECT_EQ(started.addOnOffered, c.offered);
  }
}

// ---------------------------------------------------------------------------
// The start-up repair, in the game's folder: what an add-on play left is
// put back only where the journal says a play made it, or where the player
// agrees to put back a whole swap found without one.

class StartUpRepairTest : public ActionTest {
 protected:
  static constexpr ProcessIdentity kGame{4242, 7};
  // A folder inside the test's: "blood" must name a drive-qualified path to
  // be taken as it is, and on Linux a name may hold ":\".
  static constexpr char kGameFolder[] = "G:\\Blood/";

  StartUpRepairTest() {
    WriteFileBytes("blood", kGameFolder);
    std::filesystem::create_directory("G:\\Blood");
  }

  StartUpResult Start() { return StartUp(settings_, engine_, view_, Os()); }

  // A Quenthra killed while its add-on game ran: the journal it wrote, and
  // the renames it made.
  void KilledDuringAnAddOnGame() {
    WriteFolder(RestLayout(), kGameFolder);
    SwapJournal journal = JournalFor(SwapInHalf(), LookAtArt(files_, kGameFolder));
    journal.game = kGame;
    SwapJournalFile file(files_, store_, kGameFolder);
    ASSERT_TRUE(file.Keep(journal).Ok());
    ASSERT_TRUE(SwapIn(files_, kGameFolder).Swapped());
  }

  // The art files and the journal in the game's folder.
  static FolderContents ArtAndJournal() { return ReadFolder(kGameFolder); }
};

// A stray backup is the player's file: no rename, no box.
TEST_F(StartUpRepairTest, Findings1And2LeaveStrayBackupsAloneAndTellNothing) {
  const FolderContents kLayouts[] = {
      With(Without(RestLayout(), "CPART07.AR_"), {{"bart07.ar_", "an old copy"}}),
      With(RestLayout(), {{"bart15.ar_", "an old copy"}}),
      With(RestLayout(), {{"bart07.ar_", "an old copy"}}),
  };
  for (const FolderContents& layout : kLayouts) {
    SCOPED_TRACE(testing::PrintToString(layout));
    folder_.Empty();
    WriteFileBytes("blood", kGameFolder);
    WriteFolder(layout, kGameFolder);

    const StartUpResult started = Start();

    EXPECT_EQ(ArtAndJournal(), layout);
    EXPECT_FALSE(started.repairReport);
    EXPECT_TRUE(started.addOnOffered);
    EXPECT_TRUE(view_.asked.empty());
  }
}

// A batch file stopped after its four renames leaves no journal; so do the
// player's own backups beside the game's art, without the add-on. The names
// cannot tell them apart: the player is asked, with every rename named,
// and Yes puts the swap back, No leaves every file as it is.
TEST_F(StartUpRepairTest, AWholeSwapWithoutAJournalIsPutBackOnlyIfThePlayerSaysSo) {
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "Yes" : "No");
    folder_.Empty();
    WriteFileBytes("blood", kGameFolder);
    WriteFolder(SwappedLayout(), kGameFolder);
    view_.asked.clear();
    view_.answers = {yes};

    const StartUpResult started = Start();

    ASSERT_EQ(view_.asked.size(), 1u);
    EXPECT_EQ(view_.asked[0].buttons, UserMessage::Buttons::kYesNo);
    EXPECT_NE(view_.asked[0].text.find("bart07.ar_ to tiles007.art"), std::string::npos);
    EXPECT_EQ(ArtAndJournal(), yes ? RestLayout() : SwappedLayout());
    EXPECT_FALSE(started.repairReport);
    EXPECT_EQ(started.addOnOffered, yes);
    // Asked without the folder held, and held again for the renames.
    EXPECT_FALSE(lock_.held);
    EXPECT_EQ(lock_.folders, (std::vector<std::string>{kGameFolder, kGameFolder}));
    lock_.folders.clear();
  }
}

// The start folder, Quenthra's own, is not the game's: its art is left
// alone, whatever it looks like, and nothing is asked of it.
TEST_F(StartUpRepairTest, TheArtOfTheStartFolderIsNotLookedAt) {
  WriteFolder(SwappedLayout());
  WriteFolder(RestLayout(), kGameFolder);

  const StartUpResult started = Start();

  EXPECT_TRUE(view_.asked.empty());
  EXPECT_FALSE(started.repairReport);
  EXPECT_TRUE(started.addOnOffered);
  FolderContents here = ReadFolder();
  here.erase("blood");
  here.erase("G:\\Blood");
  EXPECT_EQ(here, SwappedLayout());
  EXPECT_EQ(ArtAndJournal(), RestLayout());
}

TEST_F(StartUpRepairTest, TheArtOfAKilledQuenthrasGameComesBackOnceTheGameHasEnded) {
  KilledDuringAnAddOnGame();

  const StartUpResult started = Start();

  EXPECT_EQ(ArtAndJournal(), RestLayout());
  EXPECT_FALSE(started.repairReport);
  EXPECT_TRUE(started.addOnOffered);
  EXPECT_TRUE(view_.asked.empty());
}

// Finding 4: while that game still runs, its art is in use.
TEST_F(StartUpRepairTest, WhileTheKilledQuenthrasGameRunsTheArtIsLeftAndThatIsTold) {
  KilledDuringAnAddOnGame();
  const FolderContents before = ArtAndJournal();
  runner_.running.push_back(kGame);

  const StartUpResult started = Start();

  EXPECT_EQ(ArtAndJournal(), before);
  ASSERT_TRUE(started.repairReport);
  EXPECT_EQ(started.repairReport->icon, UserMessage::Icon::kWarning);
  EXPECT_NE(started.repairReport->text.find("is still running"), std::string::npos);
  EXPECT_FALSE(started.addOnOffered);
}

// Another Quenthra waits on its game in this game folder: nothing is
// looked at.
TEST_F(StartUpRepairTest, NothingIsRepairedWhileAnotherQuenthraHoldsTheFolder) {
  KilledDuringAnAddOnGame();
  const FolderContents before = ArtAndJournal();
  lock_.heldElsewhere = true;

  const StartUpResult started = Start();

  EXPECT_EQ(ArtAndJournal(), before);
  EXPECT_FALSE(started.repairReport);
  EXPECT_FALSE(started.addOnOffered);
  EXPECT_EQ(lock_.folders, std::vector<std::string>{kGameFolder});
}

TEST_F(StartUpRepairTest, AJournalThatCannotBeReadRenamesNothingAndIsTold) {
  WriteFolder(With(SwappedLayout(), {{"artswap.txt", "edited by hand"}}), kGameFolder);

  const StartUpResult started = Start();

  EXPECT_EQ(ArtAndJournal(), With(SwappedLayout(), {{"artswap.txt", "edited by hand"}}));
  ASSERT_TRUE(started.repairReport);
  EXPECT_NE(
      started.repairReport->text.find(std::string("cannot read ") + kGameFolder + "artswap.txt"),
      std::string::npos)
      << started.repairReport->text;
}

}  // namespace
