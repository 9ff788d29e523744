// The game folder as "blood" names it, through the real program: a folder
// written by hand without its final backslash, and one so long that every
// box naming it must wrap it to stay on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/driver/Driver.h"
#include "tests/e2e/Session.h"

namespace {

using e2e::Holds;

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

// A folder of 282 characters, as a player had it: folder names of several
// lengths, one of them longer than a box's line.
std::string LongFolder(const driver::TestFolder& folder) {
  std::string path = folder.Path() + "\\";
  for (const std::size_t length : {40u, 8u, 75u, 12u, 30u}) {
    path += std::string(length, static_cast<char>('a' + path.size() % 26)) + "\\";
  }
  path += std::string(282 - 1 - path.size(), 'z');
  return path + "\\";
}

// The box a Play from there brings, why the game did not start, wraps the
// path inside the screen and keeps every character of it in order.
TEST(GameFolder, ABoxNamingALongFolderFitsTheScreen) {
  e2e::Session session;
  driver::TestFolder& folder = session.Folder();
  ASSERT_TRUE(folder.Ok()) << folder.Error();
  const std::string game = LongFolder(folder);
  ASSERT_EQ(game.size(), 282u);
  ASSERT_TRUE(folder.WriteGameDirectoryFile(game));
  ASSERT_TRUE(session.Start());
  HWND dialog = session.WaitForMainDialog();
  ASSERT_NE(dialog, nullptr);

  driver::Click(dialog, IDC_PLAY, driver::kModalOpens);
  const auto box = driver::WaitForMessageBox(session.Program().Pid());

  ASSERT_TRUE(box) << "the failed start told nothing";
  RECT rect{};
  ASSERT_TRUE(GetWindowRect(box->window, &rect));
  const int screen = GetSystemMetrics(SM_CXSCREEN);
  EXPECT_GE(rect.left, 0);
  EXPECT_LE(rect.right, screen);
  EXPECT_LE(rect.right - rect.left, screen)
      << "a box " << rect.right - rect.left << " pixels wide on a screen of " << screen;
  std::string unbroken = box->text;
  unbroken.erase(std::remove(unbroken.begin(), unbroken.end(), '\n'), unbroken.end());
  EXPECT_TRUE(Holds(unbroken, game + "blood.exe"));
  EXPECT_TRUE(driver::AnswerMessageBox(box->window));
  EXPECT_TRUE(driver::WaitForWindowGone(box->window));
  EXPECT_TRUE(folder.StandInRecords().empty());
}

}  // namespace
