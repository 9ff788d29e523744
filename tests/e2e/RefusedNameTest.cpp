// A player name longer than ten characters, put into the box from outside:
// the box's own limit stops typing and pasting. Every read then refuses the
// name with a warning, but only Exit looks at the refusal (see FocusTest):
// Play and Generate Batch File go on with what the read took in before it
// stopped, the long name included and the boxes after it not.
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
    SendMessageTimeoutA(driver::Control(dialog_, IDC_PLAYER_NAME), WM_SETTEXT, 0,
                        reinterpret_cast<LPARAM>(kLongName), SMTO_NORMAL, 500, nullptr);
    ASSERT_TRUE(AnswerWarning()) << "setting the name did not warn";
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

  // The line that what was read composes: the long name, no -quick.
  std::string ReadLine() const {
    return session_.GameDirectory() + "blood.exe -pname " + kLongName;
  }
};

TEST_F(RefusedName, PlayWarnsAndThenStartsTheGameWithWhatWasRead) {
  EXPECT_EQ(driver::Click(dialog_, IDC_PLAY, driver::kModalOpens), driver::Reply::kTimedOut);
  ASSERT_TRUE(AnswerWarning()) << "Play did not read";

  const auto records = session_.Folder().WaitForStandInRecords(1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].commandLine, ReadLine());
  ASSERT_TRUE(driver::Responsive(dialog_));
  EXPECT_EQ(driver::Text(dialog_, IDC_COMMAND_LINE), ReadLine());
  // The write after the play puts the field that was never read back: the
  // tick is gone.
  EXPECT_EQ(driver::CheckState(dialog_, IDC_QUICK_START), BST_UNCHECKED);
  EXPECT_TRUE(driver::MessageBoxes(session_.Program().Pid()).empty());
}

TEST_F(RefusedName, GenerateBatchFileWarnsAndThenWritesWhatWasRead) {
  EXPECT_EQ(driver::Click(dialog_, IDC_GENERATE_BATCH, driver::kModalOpens),
            driver::Reply::kTimedOut);
  ASSERT_TRUE(AnswerWarning()) << "Generate Batch File did not read";

  HWND save = driver::WaitForFileDialog(session_.Program().Pid());
  ASSERT_NE(save, nullptr);
  ASSERT_TRUE(driver::SetFileDialogName(save, session_.Folder().File("long.bat")));
  ASSERT_TRUE(driver::ConfirmFileDialog(save));
  ASSERT_TRUE(driver::WaitForWindowGone(save));
  ASSERT_TRUE(driver::WaitUntil([&] { return session_.Folder().Exists("long.bat"); }));
  EXPECT_EQ(session_.Folder().Read("long.bat"), ReadLine() + " \r\n");
  ASSERT_TRUE(driver::Responsive(dialog_));
  EXPECT_EQ(driver::Text(dialog_, IDC_COMMAND_LINE), ReadLine());
  EXPECT_TRUE(session_.Folder().StandInRecords().empty());
}

}  // namespace
