// Clicks made with the real mouse and keys pressed while an add-on game
// runs: the dialog takes no input then, and a player clicks again. Those
// clicks and keys must not start the game once more when it ends; Alt+F4,
// the keyboard's close, asks first.
#include <gtest/gtest.h>

#include "tests/driver/Driver.h"
#include "tests/e2e/GameWait.h"
#include "tests/e2e/Session.h"

namespace {

using PlayClicks = e2e::DialogTest;

TEST_F(PlayClicks, ThreeQuickClicksInAnAddOnModeStartOneGame) {
  driver::TestFolder& folder = session_.Folder();
  ASSERT_EQ(driver::Click(dialog_, IDC_MODE_CRYPTIC_SINGLE), driver::Reply::kReturned);
  ASSERT_TRUE(folder.HoldStandIns());
  HWND play = driver::Control(dialog_, IDC_PLAY);

  ASSERT_TRUE(driver::ClickWithMouse(play));
  ASSERT_EQ(folder.WaitForStandInRecords(1).size(), 1u) << "the first click started no game";
  ASSERT_TRUE(driver::ClickWithMouse(play, false));
  ASSERT_TRUE(driver::ClickWithMouse(play, false));
  folder.ReleaseStandIns();
  ASSERT_TRUE(e2e::WaitForPlayEnd(dialog_));

  // A replayed click would start a second game as soon as the first ended.
  EXPECT_EQ(folder.WaitForStandInRecords(2, driver::kNothingHappens).size(), 1u);
  EXPECT_EQ(folder.ReadArt(), driver::RestLayout());

  // The button still takes a click once the game has ended.
  ASSERT_TRUE(driver::ClickWithMouse(play));
  EXPECT_EQ(folder.WaitForStandInRecords(2).size(), 2u);
  folder.ReleaseStandIns();
}

// Enter and Space would press Play, letters would go into the name: none
// of it arrives, and once the game has ended the keys work again where
// they worked before, on Play.
TEST_F(PlayClicks, KeysPressedDuringTheWaitDoNothing) {
  driver::TestFolder& folder = session_.Folder();
  ASSERT_EQ(driver::Click(dialog_, IDC_MODE_CRYPTIC_SINGLE), driver::Reply::kReturned);
  ASSERT_TRUE(folder.HoldStandIns());
  HWND play = driver::Control(dialog_, IDC_PLAY);
  ASSERT_TRUE(driver::ClickWithMouse(play));
  ASSERT_EQ(folder.WaitForStandInRecords(1).size(), 1u) << "the click started no game";

  ASSERT_TRUE(driver::PressKey(dialog_, VK_RETURN));
  ASSERT_TRUE(driver::PressKey(dialog_, VK_SPACE));
  ASSERT_TRUE(driver::TypeText(dialog_, "abc"));
  ASSERT_TRUE(driver::Responsive(dialog_));
  EXPECT_TRUE(e2e::ShowsTheGameRunning(dialog_));
  folder.ReleaseStandIns();
  ASSERT_TRUE(e2e::WaitForPlayEnd(dialog_));

  EXPECT_EQ(folder.WaitForStandInRecords(2, driver::Duration{3'000}).size(), 1u);
  EXPECT_EQ(driver::Text(dialog_, IDC_PLAYER_NAME), "");
  EXPECT_EQ(folder.ReadArt(), driver::RestLayout());
  EXPECT_EQ(driver::FocusedControlId(dialog_), IDC_PLAY);
  ASSERT_TRUE(folder.HoldStandIns());
  ASSERT_TRUE(driver::PressKey(dialog_, VK_SPACE));
  EXPECT_EQ(folder.WaitForStandInRecords(2).size(), 2u);
  folder.ReleaseStandIns();
  EXPECT_TRUE(e2e::WaitForPlayEnd(dialog_));
}

TEST_F(PlayClicks, AltF4DuringTheWaitAsksFirst) {
  driver::TestFolder& folder = session_.Folder();
  ASSERT_EQ(driver::Click(dialog_, IDC_MODE_CRYPTIC_SINGLE), driver::Reply::kReturned);
  ASSERT_TRUE(folder.HoldStandIns());
  driver::Click(dialog_, IDC_PLAY, driver::kModalOpens);
  ASSERT_EQ(folder.WaitForStandInRecords(1).size(), 1u) << "the click started no game";

  ASSERT_TRUE(driver::PressKey(dialog_, VK_F4, driver::kAlt));
  const auto box = driver::WaitForMessageBox(session_.Program().Pid());
  ASSERT_TRUE(box) << "Alt+F4 during the wait asked nothing";
  EXPECT_TRUE(e2e::Holds(box->text, "The game is still running"));
  ASSERT_TRUE(driver::AnswerMessageBox(box->window, IDNO));
  ASSERT_TRUE(driver::WaitForWindowGone(box->window));
  // The closing box enables its owner on its way out; the dialog disables
  // itself again once the box has returned, a moment later.
  EXPECT_TRUE(e2e::WaitUntilItShowsTheGameRunning(dialog_));
  EXPECT_EQ(folder.ReadArt(), driver::SwappedLayout());

  folder.ReleaseStandIns();
  ASSERT_TRUE(e2e::WaitForPlayEnd(dialog_));
  EXPECT_TRUE(session_.Program().Running());
  EXPECT_EQ(folder.ReadArt(), driver::RestLayout());
}

}  // namespace
