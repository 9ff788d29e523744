// What only real keystrokes show. These tests need the foreground window
// and run one at a time.
#include <gtest/gtest.h>

#include "tests/driver/Driver.h"
#include "tests/e2e/Session.h"

namespace {

class Keyboard : public e2e::DialogTest {};

TEST_F(Keyboard, ThePlayerNameTakesTenCharactersAndRefusesTheEleventh) {
  HWND name = driver::Control(dialog_, IDC_PLAYER_NAME);
  ASSERT_TRUE(driver::MakeForeground(dialog_));
  SendMessageA(dialog_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(name), TRUE);
  ASSERT_TRUE(
      driver::WaitUntil([&] { return driver::FocusedControlId(dialog_) == IDC_PLAYER_NAME; }));
  ASSERT_TRUE(driver::TypeText(name, "Quenthra123"));
  EXPECT_TRUE(driver::WaitUntil([&] { return driver::Text(name) == "Quenthra12"; }))
      << driver::Text(name).value_or("<no answer>");
  // Every character typed was read at once, the last refused one included:
  // no warning about the length ever appeared.
  EXPECT_TRUE(driver::MessageBoxes(session_.Program().Pid()).empty());
}

TEST_F(Keyboard, EscapeEndsTheProgram) {
  ASSERT_TRUE(driver::PressKey(dialog_, VK_ESCAPE));
  EXPECT_TRUE(session_.Program().WaitForExit());
}

TEST_F(Keyboard, TypingIntoTheCommandBoxChangesNothing) {
  HWND command = driver::Control(dialog_, IDC_COMMAND_LINE);
  ASSERT_TRUE(driver::MakeForeground(dialog_));
  ASSERT_TRUE(driver::TypeText(command, "-cheat"));
  // The box answers every key by putting the composed line, still empty, back.
  ASSERT_TRUE(driver::Responsive(dialog_));
  EXPECT_EQ(driver::Text(command), "");
}

}  // namespace
