// The first start in a folder, when the game has not been located yet and
// is found nowhere: the message box, the picker, and what becomes of the
// pick. Each starts in a folder without blood.exe, which would otherwise be
// taken unasked. The boxes' icons are read from the screen, so these tests
// run in the foreground program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/driver/Driver.h"
#include "tests/e2e/Session.h"

namespace {

using driver::IconKind;

// Read from the screen, so this program's tests alone can see it.
void ExpectInformationIcon(const driver::MessageBoxInfo& box) {
  EXPECT_EQ(box.icon, IconKind::kInformation);
}

TEST(FirstRun, PickingTheGameStoresItsFolderAndShowsTheDialog) {
  driver::TestFolder game;
  e2e::Session session(e2e::WithoutTheGame());
  ASSERT_TRUE(game.Ok()) << game.Error();
  ASSERT_TRUE(session.Folder().Ok()) << session.Folder().Error();
  ASSERT_TRUE(session.Start());

  HWND picker = e2e::PassFirstRunBox(session, ExpectInformationIcon);
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(driver::FileDialogFilters(picker), std::vector<std::string>{"Blood.exe"});
  ASSERT_TRUE(driver::SetFileDialogName(picker, game.BloodExe()));
  ASSERT_TRUE(driver::ConfirmFileDialog(picker));

  ASSERT_NE(session.WaitForMainDialog(), nullptr);
  // Exactly the folder, backslash-ended, with no line end.
  EXPECT_EQ(session.Folder().Read("blood"), game.Path() + "\\");

  // The next start asks nothing.
  session.Program().Kill();
  ASSERT_TRUE(session.Start());
  ASSERT_NE(session.WaitForMainDialog(), nullptr);
  EXPECT_TRUE(driver::MessageBoxes(session.Program().Pid()).empty());
}

// The picker takes only a file that exists; here that rules out every name
// without a drive and a backslash, which the program itself would refuse.
// The file it names does exist, in the current folder, under a name that
// is not the game's.
TEST(FirstRun, APickThatIsNotDriveQualifiedIsRefusedByThePicker) {
  e2e::Session session(e2e::WithoutTheGame());
  ASSERT_TRUE(session.Folder().Ok()) << session.Folder().Error();
  ASSERT_TRUE(session.Folder().Write("game.exe", "a game\r\n"));
  ASSERT_TRUE(session.Start());

  HWND picker = e2e::PassFirstRunBox(session, ExpectInformationIcon);
  ASSERT_NE(picker, nullptr);
  // Without the check, the dialog hands this name back as it stands.
  ASSERT_TRUE(driver::SetFileDialogName(picker, "C:game.exe"));
  ASSERT_TRUE(driver::ConfirmFileDialog(picker));

  const auto refusal = driver::WaitForMessageBox(session.Program().Pid());
  ASSERT_TRUE(refusal);
  EXPECT_EQ(GetWindow(refusal->window, GW_OWNER), picker);
  driver::AnswerMessageBox(refusal->window);
  ASSERT_TRUE(driver::WaitForWindowGone(refusal->window));
  EXPECT_TRUE(IsWindowVisible(picker));

  ASSERT_TRUE(driver::CancelFileDialog(picker));
  ASSERT_NE(session.WaitForMainDialog(), nullptr);
  EXPECT_FALSE(session.Folder().Exists("blood"));
}

TEST(FirstRun, CancellingKeepsTheTextReadAndAsksAgainNextTime) {
  e2e::Session session(e2e::WithoutTheGame());
  ASSERT_TRUE(session.Folder().Ok()) << session.Folder().Error();
  ASSERT_TRUE(session.Folder().WriteGameDirectoryFile("relative\\folder\\"));
  ASSERT_TRUE(session.Start());

  HWND picker = e2e::PassFirstRunBox(session, ExpectInformationIcon);
  ASSERT_NE(picker, nullptr);
  ASSERT_TRUE(driver::CancelFileDialog(picker));
  HWND dialog = session.WaitForMainDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(session.Folder().Read("blood"), "relative\\folder\\");

  // The text read stays the game directory.
  driver::Click(dialog, IDC_GENERATE_BATCH, driver::kModalOpens);
  HWND save = driver::WaitForFileDialog(session.Program().Pid());
  ASSERT_NE(save, nullptr);
  ASSERT_TRUE(driver::CancelFileDialog(save));
  ASSERT_TRUE(driver::WaitForWindowGone(save));
  EXPECT_EQ(driver::Text(dialog, IDC_COMMAND_LINE), "relative\\folder\\blood.exe");
}

}  // namespace
