#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "files/WholeFile.h"
#include "platform/LinuxFileStore.h"
#include "tests/unit/support/FileHelpers.h"
#include "tests/unit/support/TempFolder.h"

namespace {

class WriteWholeFileTest : public TempFolderTest {
 protected:
  LinuxFileStore store_;
};

TEST_F(WriteWholeFileTest, CreatesOrReplacesTheFileAndLeavesNothingElse) {
  ASSERT_TRUE(WriteWholeFile(store_, "target", "first").Ok());
  EXPECT_EQ(ReadFolder(), (FolderContents{{"target", "first"}}));

  ASSERT_TRUE(WriteWholeFile(store_, "target", "").Ok());
  EXPECT_EQ(ReadFolder(), (FolderContents{{"target", ""}}));
}

// The new content is made under a name of its own; whatever already has
// such a name is the user's and stays as it is.
TEST_F(WriteWholeFileTest, NeverTakesTheNameOfAnExistingFile) {
  FolderContents before;
  for (int n = 1; n <= 3; ++n) {
    before["target." + std::to_string(getpid()) + "-" + std::to_string(n) + ".tmp"] = "mine";
  }
  WriteFolder(before);

  ASSERT_TRUE(WriteWholeFile(store_, "target", "new").Ok());

  FolderContents after = before;
  after["target"] = "new";
  EXPECT_EQ(ReadFolder(), after);
}

}  // namespace
