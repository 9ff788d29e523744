// The Windows side of the core's platform interfaces, tested against the real
// file system, the real CreateProcess and the real command interpreter. The
// stand-in game records what it received, so each launch is checked by what
// arrived, not by what was sent.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Win32System.h"
#include "tests/driver/Driver.h"

namespace {

using driver::StandInRecord;
using driver::TestFolder;
using Files = std::map<std::string, std::string>;

// The program resolves every bare name against its current directory, and
// so does everything tested here.
class InFolder {
 public:
  explicit InFolder(const std::string& folder) {
    char saved[MAX_PATH];
    saved_.assign(saved, GetCurrentDirectoryA(MAX_PATH, saved));
    ok_ = SetCurrentDirectoryA(folder.c_str()) != 0;
  }
  ~InFolder() { SetCurrentDirectoryA(saved_.c_str()); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;
  bool Ok() const { return ok_; }

 private:
  std::string saved_;
  bool ok_ = false;
};

// Ends a held stand-in however the test leaves, before anything waits for
// the launch that started it to return.
class ReleaseOnExit {
 public:
  explicit ReleaseOnExit(const TestFolder& folder) : folder_(folder) {}
  ~ReleaseOnExit() { folder_.ReleaseStandIns(); }
  ReleaseOnExit(const ReleaseOnExit&) = delete;
  ReleaseOnExit& operator=(const ReleaseOnExit&) = delete;

 private:
  const TestFolder& folder_;
};

bool HasEnded(DWORD pid, driver::Duration timeout) {
  const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
  if (process == nullptr) {
    return true;  // gone and reaped
  }
  const bool ended =
      WaitForSingleObject(process, static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0;
  CloseHandle(process);
  return ended;
}

// Long enough that a launch which only pretends to wait would have returned.
constexpr driver::Duration kStillWaiting{1'000};

template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& tested) {
  return tested.param.name;
}

// ---------------------------------------------------------------------------
// RenameNoReplace

struct RenameCase {
  const char* name;
  Files before;
  const char* from;
  const char* to;
  bool renamed;
  Files after;
};

class RenameNoReplaceTest : public testing::TestWithParam<RenameCase> {};

TEST_P(RenameNoReplaceTest, RenamesOnlyOntoAFreeName) {
  const RenameCase& c = GetParam();
  TestFolder folder(TestFolder::Options{.withStandIns = false});
  ASSERT_TRUE(folder.Ok()) << folder.Error();
  for (const auto& [name, content] : c.before) {
    ASSERT_TRUE(folder.Write(name, content));
  }
  InFolder here(folder.Path());
  ASSERT_TRUE(here.Ok());

  Win32FileSystem files;
  EXPECT_EQ(files.RenameNoReplace(c.from, c.to), c.renamed);
  EXPECT_EQ(folder.Files(), c.after);
  EXPECT_EQ(files.Exists(c.from), c.after.contains(c.from));
}

INSTANTIATE_TEST_SUITE_P(
    Win32FileSystem, RenameNoReplaceTest,
    testing::Values(
        RenameCase{"TargetFree",
                   {{"tiles007.art", "game art 007"}},
                   "tiles007.art",
                   "bart07.ar_",
                   true,
                   {{"bart07.ar_", "game art 007"}}},
        RenameCase{"EmptyFileIsStillAFile",
                   {{"CPART07.AR_", ""}},
                   "CPART07.AR_",
                   "tiles007.art",
                   true,
                   {{"tiles007.art", ""}}},
        RenameCase{"TargetTaken",
                   {{"tiles007.art", "game art 007"}, {"bart07.ar_", "leftover backup"}},
                   "tiles007.art",
                   "bart07.ar_",
                   false,
                   {{"tiles007.art", "game art 007"}, {"bart07.ar_", "leftover backup"}}},
        // Names match regardless of case on Windows: a backup left in other
        // capitals still takes the name.
        RenameCase{"TargetTakenInOtherCase",
                   {{"tiles007.art", "game art 007"}, {"BART07.AR_", "leftover backup"}},
                   "tiles007.art",
                   "bart07.ar_",
                   false,
                   {{"tiles007.art", "game art 007"}, {"BART07.AR_", "leftover backup"}}},
        RenameCase{"SourceMissing", {}, "CPART07.AR_", "tiles007.art", false, {}},
        RenameCase{"SourceMissingTargetTaken",
                   {{"tiles007.art", "game art 007"}},
                   "CPART07.AR_",
                   "tiles007.art",
                   false,
                   {{"tiles007.art", "game art 007"}}}),
    CaseName<RenameCase>);

// ---------------------------------------------------------------------------
// Start and RunAndWait

enum class Where { kPlainFolder, kFolderWithBlanks, kFolderWithAmpersand };

TestFolder::Options FolderOptions(Where where) {
  switch (where) {
    case Where::kPlainFolder:
      break;
    case Where::kFolderWithBlanks:
      return TestFolder::WithBlanks();
    case Where::kFolderWithAmpersand:
      return {.parent = R"(C:\qtest\R&D)"};
  }
  return {};
}

// Both ways of starting the game must hand it exactly the line: Start
// because no interpreter is involved, RunAndWait because it escapes the
// interpreter's operators.
struct LaunchCase {
  const char* name;
  Where where;
  const char* exe;
  const char* line;  // '@' stands for the exe's full path
  std::vector<std::string> received;
};

const LaunchCase kLaunchCases[] = {
    {"QuotedPathWithBlanks",
     Where::kFolderWithBlanks,
     "blood.exe",
     R"("@" -nodudes -pname Zed)",
     {"-nodudes", "-pname", "Zed"}},
    {"PlainPath",
     Where::kPlainFolder,
     "setup.exe",
     "@ -skill 3 -ini cryptic.ini",
     {"-skill", "3", "-ini", "cryptic.ini"}},
    {"OperatorsInArgument",
     Where::kPlainFolder,
     "blood.exe",
     "@ -pname A&B|C<D>E^F",
     {"-pname", "A&B|C<D>E^F"}},
    {"OperatorsInQuotedArgument",
     Where::kFolderWithBlanks,
     "blood.exe",
     R"("@" -pname "A&B|C<D>E^F")",
     {"-pname", "A&B|C<D>E^F"}},
    {"OperatorInUnquotedPath",
     Where::kFolderWithAmpersand,
     "blood.exe",
     "@ -nodudes",
     {"-nodudes"}},
};

class LaunchTest : public testing::TestWithParam<LaunchCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.Ok()) << folder_.Error();
    ASSERT_TRUE(here_.Ok());
  }

  std::string Line() const {
    std::string line = GetParam().line;
    line.replace(line.find('@'), 1, folder_.File(GetParam().exe));
    return line;
  }

  void ExpectArrived(const StandInRecord& record) const {
    const std::string exe = GetParam().exe;
    EXPECT_EQ(record.program, exe.substr(0, exe.find('.')));
    EXPECT_EQ(record.commandLine, Line());
    EXPECT_EQ(record.argv0, folder_.File(exe));
    EXPECT_EQ(record.arguments, GetParam().received);
    EXPECT_EQ(record.currentDirectory, folder_.Path());
  }

  TestFolder folder_{FolderOptions(GetParam().where)};
  InFolder here_{folder_.Path()};
  Win32ProgramRunner runner_;
};

using StartTest = LaunchTest;

TEST_P(StartTest, HandsTheGameTheLineAndDoesNotWait) {
  ASSERT_TRUE(folder_.HoldStandIns());
  auto start = std::async(std::launch::async, [this] { runner_.Start(Line()); });
  ReleaseOnExit release(folder_);

  const std::vector<StandInRecord> records = folder_.WaitForStandInRecords(1);
  ASSERT_EQ(records.size(), 1u) << "the game did not start: " << Line();
  // The stand-in is held, so a Start that waited for it could not return.
  EXPECT_EQ(start.wait_for(driver::kDefaultTimeout), std::future_status::ready);
  EXPECT_FALSE(HasEnded(records[0].pid, driver::Duration{0}));
  ExpectArrived(records[0]);

  folder_.ReleaseStandIns();
  EXPECT_TRUE(HasEnded(records[0].pid, driver::kDefaultTimeout));
}

INSTANTIATE_TEST_SUITE_P(Win32ProgramRunner, StartTest, testing::ValuesIn(kLaunchCases),
                         CaseName<LaunchCase>);

using RunAndWaitTest = LaunchTest;

TEST_P(RunAndWaitTest, HandsTheGameTheLineThroughTheInterpreter) {
  runner_.RunAndWait(Line());

  const std::vector<StandInRecord> records = folder_.StandInRecords();
  ASSERT_EQ(records.size(), 1u) << "the game did not run: " << Line();
  ExpectArrived(records[0]);
}

INSTANTIATE_TEST_SUITE_P(Win32ProgramRunner, RunAndWaitTest, testing::ValuesIn(kLaunchCases),
                         CaseName<LaunchCase>);

TEST(Win32ProgramRunnerRunAndWait, ReturnsOnlyWhenTheGameHasEnded) {
  TestFolder folder(TestFolder::WithBlanks());
  ASSERT_TRUE(folder.Ok()) << folder.Error();
  ASSERT_TRUE(folder.HoldStandIns());
  ASSERT_TRUE(folder.SetStandInExitCode(3));
  InFolder here(folder.Path());
  ASSERT_TRUE(here.Ok());
  const std::string line = driver::Quoted(folder.BloodExe()) + " -pname Zed";

  Win32ProgramRunner runner;
  auto run = std::async(std::launch::async, [&] { runner.RunAndWait(line); });
  ReleaseOnExit release(folder);

  const std::vector<StandInRecord> records = folder.WaitForStandInRecords(1);
  ASSERT_EQ(records.size(), 1u) << "the game did not start";
  EXPECT_EQ(run.wait_for(kStillWaiting), std::future_status::timeout)
      << "returned while the game was still running";

  folder.ReleaseStandIns();
  EXPECT_EQ(run.wait_for(driver::kDefaultTimeout), std::future_status::ready);
  EXPECT_TRUE(HasEnded(records[0].pid, driver::Duration{0}));
}

// A wrong game directory: the interpreter reports it and the launch goes on.
TEST(Win32ProgramRunnerRunAndWait, ReturnsWhenTheGameCannotBeStarted) {
  TestFolder folder(TestFolder::Options{.withStandIns = false});
  ASSERT_TRUE(folder.Ok()) << folder.Error();
  InFolder here(folder.Path());
  ASSERT_TRUE(here.Ok());

  Win32ProgramRunner runner;
  auto run = std::async(std::launch::async,
                        [&] { runner.RunAndWait(folder.File(R"(missing\blood.exe)") + " -x"); });
  EXPECT_EQ(run.wait_for(driver::kDefaultTimeout), std::future_status::ready);
}

}  // namespace
