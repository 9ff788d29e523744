// The game folder as "blood" names it, through the real program: a folder
// written by hand without its final backslash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/driver/Driver.h"
#include "tests/e2e/Session.h"

namespace {

TEST(GameFolder, AFolderWithoutItsFinalBackslashIsPlayedFromAndLeftAsWritten) {
  e2e::Session session;
  driver::TestFolder& folder = session.Folder();
  ASSERT_TRUE(folder.Ok()) << folder.Error();
  ASSERT_TRUE(folder.WriteGameDirectoryFile(folder.Path()));
  ASSERT_TRUE(session.Start());
  HWND dialog = session.WaitForMainDialog();
  ASSERT_NE(dialog, nullptr);

  driver::Click(dialog, IDC_PLAY, driver::kModalOpens);
  const auto records = folder.WaitForStandInRecords(1);

  if (records.empty()) {
    const auto box = driver::WaitForMessageBox(session.Program().Pid(), driver::Duration{0});
    FAIL() << "the game was not started" << (box ? ": " + box->text : std::string());
  }
  ASSERT_EQ(records.size(), 1u);
  ASSERT_TRUE(driver::Responsive(dialog));
  const std::string line = folder.Path() + "\\blood.exe";
  EXPECT_EQ(records[0].commandLine, line);
  EXPECT_EQ(driver::Text(dialog, IDC_COMMAND_LINE), line);
  EXPECT_TRUE(driver::MessageBoxes(session.Program().Pid()).empty());
  EXPECT_EQ(folder.Read("blood"), folder.Path());
}

}  // namespace
