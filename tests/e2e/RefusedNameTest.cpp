// A player name longer than ten characters, put into the box from outside:
// the box's own limit stops typing and pasting. Every read then refuses the
// name with a warning, and Play and Generate Batch File stop there, as Exit
// does (see FocusTest): what the read took in before it stopped is not the
// play on screen, the boxes after the name being unread.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/driver/Driver.h"
#include "tests/e2e/Session.h"

namespace {

constexpr char kLongName[] = "ElevenChars";

class RefusedName : public e2e::DialogTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(e2e::DialogTest::SetUp());
    // The change notification reads at once, so the warning opens before
    // the message returns.
    auto named = driver::SetTextMeanwhile(driver::Control(dialog_, IDC_PLAYER_NAME), kLongName);
    ASSERT_TRUE(AnswerWarning()) << "setting the name did not warn";
    ASSERT_TRUE(named.get());
    // Quick Start has no handler, so only a read that gets past the name
    // would take its tick in.
    ASSERT_EQ(driver::Click(dialog_, IDC_QUICK_START), driver::Reply::kReturned);
  }

  // Waits for the class library's warning about the length and answers it.
  bool AnswerWarning() {
    const auto warning = driver::WaitForMessageBox(session_.Program().Pid());
    if (!warning) {
      return false;
    }
    EXPECT_EQ(warning->text, "Please enter no more than 10 characters.");
    EXPECT_EQ(warning->buttons, std::vector<int>{IDOK});
    return driver::AnswerMessageBox(warning->window) && driver::WaitForWindowGone(warning->window);
  }
};

TEST_F(RefusedName, PlayWarnsAndStartsNothing) {
  EXPECT_EQ(driver::Click(dialog_, IDC_PLAY, driver::kModalOpens), driver::Reply::kTimedOut);
  ASSERT_TRUE(AnswerWarning()) << "Play did not read";

  ASSERT_TRUE(driver::Responsive(dialog_));
  EXPECT_TRUE(session_.Folder().StandInRecords().empty());
  EXPECT_EQ(driver::Text(dialog_, IDC_COMMAND_LINE), "");
  // Nothing was written back: the tick and the name stay as they are.
  EXPECT_EQ(driver::CheckState(dialog_, IDC_QUICK_START), BST_CHECKED);
  EXPECT_EQ(driver::Text(dialog_, IDC_PLAYER_NAME), kLongName);
  EXPECT_TRUE(driver::MessageBoxes(session_.Program().Pid()).empty());
}

TEST_F(RefusedName, GenerateBatchFileWarnsAndAsksForNoFile) {
  EXPECT_EQ(driver::Click(dialog_, IDC_GENERATE_BATCH, driver::kModalOpens),
            driver::Reply::kTimedOut);
  ASSERT_TRUE(AnswerWarning()) << "Generate Batch File did not read";

  ASSERT_TRUE(driver::Responsive(dialog_));
  EXPECT_EQ(driver::WaitForFileDialog(session_.Program().Pid(), driver::kNothingHappens), nullptr);
  EXPECT_EQ(driver::CheckState(dialog_, IDC_QUICK_START), BST_CHECKED);
  EXPECT_TRUE(session_.Folder().StandInRecords().empty());
}

}  // namespace
