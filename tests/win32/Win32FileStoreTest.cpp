// The Windows file store against the real file system: content replaced
// whole in one step, and nothing left behind when the system refuses.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>

#include "files/WholeFile.h"
#include "platform/Win32FileStore.h"
#include "tests/driver/Driver.h"

namespace {

using driver::TestFolder;
using Files = std::map<std::string, std::string>;

class Win32FileStoreTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.Ok()) << folder_.Error(); }

  TestFolder folder_{TestFolder::Options{.withStandIns = false}};
  Win32FileStore store_;
};

TEST_F(Win32FileStoreTest, CreatesOrReplacesTheFileWholeAndLeavesNothingElse) {
  const std::string target = folder_.File("play.bat");

  ASSERT_TRUE(WriteWholeFile(store_, target, "first \r\n").Ok());
  EXPECT_EQ(folder_.Files(), (Files{{"play.bat", "first \r\n"}}));

  ASSERT_TRUE(WriteWholeFile(store_, target, "x").Ok());
  EXPECT_EQ(folder_.Files(), (Files{{"play.bat", "x"}}));
}

// The names a write makes its new content under belong to no other file.
TEST_F(Win32FileStoreTest, NeverTakesTheNameOfAnExistingFile) {
  Files before;
  for (int n = 1; n <= 3; ++n) {
    before["blood." + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(n) + ".tmp"] =
        "mine";
  }
  for (const auto& [name, content] : before) {
    ASSERT_TRUE(folder_.Write(name, content));
  }

  ASSERT_TRUE(WriteWholeFile(store_, folder_.File("blood"), "C:\\GAMES\\").Ok());

  Files after = before;
  after["blood"] = "C:\\GAMES\\";
  EXPECT_EQ(folder_.Files(), after);
}

TEST_F(Win32FileStoreTest, WhatTheSystemRefusesIsReturnedAndChangesNothing) {
  // A read-only file: the system will not replace it.
  ASSERT_TRUE(folder_.Write("kept.bat", "kept"));
  const std::string kept = folder_.File("kept.bat");
  ASSERT_TRUE(SetFileAttributesA(kept.c_str(), FILE_ATTRIBUTE_READONLY));
  const OsStatus readOnly = WriteWholeFile(store_, kept, "new");
  SetFileAttributesA(kept.c_str(), FILE_ATTRIBUTE_NORMAL);
  ASSERT_FALSE(readOnly.Ok());
  EXPECT_EQ(readOnly.error->kind, OsError::Kind::kAccessDenied);
  EXPECT_FALSE(readOnly.error->text.empty());

  // A folder that is not there: nothing can be made in it.
  const OsStatus missing = WriteWholeFile(store_, folder_.File("missing\\play.bat"), "new");
  ASSERT_FALSE(missing.Ok());
  EXPECT_EQ(missing.error->kind, OsError::Kind::kMissing);

  EXPECT_EQ(folder_.Files(), (Files{{"kept.bat", "kept"}}));
}

// Neither a folder nor a pipe is replaced, and the store says which stands
// there: the system's own answer is only that access is denied.
TEST_F(Win32FileStoreTest, WhatStandsInTheFilesPlaceIsNamed) {
  ASSERT_TRUE(CreateDirectoryA(folder_.File("play.bat").c_str(), nullptr));
  const OsStatus folder = WriteWholeFile(store_, folder_.File("play.bat"), "new");
  ASSERT_FALSE(folder.Ok());
  EXPECT_EQ(folder.error->kind, OsError::Kind::kIsFolder);
  EXPECT_FALSE(folder.error->text.empty());
  const DWORD attributes = GetFileAttributesA(folder_.File("play.bat").c_str());
  EXPECT_NE(attributes & FILE_ATTRIBUTE_DIRECTORY, 0u);

  // A read-only folder is a folder all the same.
  ASSERT_TRUE(CreateDirectoryA(folder_.File("kept").c_str(), nullptr));
  ASSERT_TRUE(SetFileAttributesA(folder_.File("kept").c_str(),
                                 FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY));
  const OsStatus readOnly = WriteWholeFile(store_, folder_.File("kept"), "new");
  SetFileAttributesA(folder_.File("kept").c_str(), FILE_ATTRIBUTE_DIRECTORY);
  ASSERT_FALSE(readOnly.Ok());
  EXPECT_EQ(readOnly.error->kind, OsError::Kind::kIsFolder);

  EXPECT_EQ(folder_.Files(), Files{});
}

// Under Wine the Unix side's pipes show in a folder; Windows has none.
TEST_F(Win32FileStoreTest, APipeInTheFilesPlaceIsNamed) {
  const std::string path = folder_.File("blood");
  const driver::UnixPipe made(path);
  if (!made.Made()) {
    GTEST_SKIP() << "no Unix mkfifo to run: not under Wine";
  }

  const OsStatus pipe = WriteWholeFile(store_, path, "C:\\GAMES\\");

  ASSERT_FALSE(pipe.Ok());
  EXPECT_EQ(pipe.error->kind, OsError::Kind::kNotAFile);
  EXPECT_FALSE(pipe.error->text.empty());
  // Still the pipe, and nothing half-written beside it.
  EXPECT_EQ(folder_.Files(), (Files{{"blood", ""}}));
}

}  // namespace
