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

}  // namespace
