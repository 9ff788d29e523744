// Clicks made with the real mouse while an add-on game runs: the dialog
// looks dead then, and a player clicks again. Those clicks must not start
// the game once more when it ends.
#include <gtest/gtest.h>

#include "tests/driver/Driver.h"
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
  ASSERT_TRUE(driver::Responsive(dialog_, driver::kDefaultTimeout));

  // A replayed click would start a second game as soon as the first ended.
  EXPECT_EQ(folder.WaitForStandInRecords(2, driver::kNothingHappens).size(), 1u);
  EXPECT_EQ(folder.ReadArt(), driver::RestLayout());

  // The button still takes a click once the game has ended.
  ASSERT_TRUE(driver::ClickWithMouse(play));
  EXPECT_EQ(folder.WaitForStandInRecords(2).size(), 2u);
  folder.ReleaseStandIns();
}

}  // namespace
