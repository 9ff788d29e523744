// The network game's question worked with real keys, and where its focus
// is, which under Wine only a thread whose window is active has: these
// tests run alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/driver/Driver.h"
#include "tests/e2e/DosStandIns.h"
#include "tests/e2e/GameWait.h"
#include "tests/e2e/MultiPlayerInDosBox.h"
#include "tests/e2e/NetworkDialog.h"
#include "tests/e2e/Session.h"

namespace {

class NetworkKeys : public e2e::MultiPlayerInDosBox {
 protected:
  // The question, in front, where the keys go.
  HWND Ask() {
    const HWND question = MultiPlayerInDosBox::Ask();
    return question != nullptr && driver::MakeForeground(question) ? question : nullptr;
  }

  testing::AssertionResult FocusIn(HWND question, int id) {
    if (!driver::WaitUntil([&] { return driver::FocusedControlId(question) == id; })) {
      return testing::AssertionFailure()
             << "the focus is in " << driver::FocusedControlId(question) << ", not in " << id;
    }
    return testing::AssertionSuccess();
  }
};

// Escape leaves the question and starts nothing; Enter is OK. A player
// who hosts begins at the choice, the access keys choose.
TEST_F(NetworkKeys, EscapeIsCancelEnterIsOkAndTheAccessKeysChoose) {
  HWND question = Ask();
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(FocusIn(question, IDC_NETWORK_HOST));
  ASSERT_TRUE(driver::PressKey(question, VK_ESCAPE));
  ASSERT_TRUE(driver::WaitForWindowGone(question));
  ASSERT_TRUE(driver::Responsive(dialog_));
  EXPECT_TRUE(session_.Folder().StandInRecords().empty());

  question = Ask();
  ASSERT_NE(question, nullptr);
  ASSERT_TRUE(driver::PressKey(question, 'J', driver::kAlt));
  ASSERT_TRUE(driver::PressKey(question, 'C', driver::kAlt));
  ASSERT_TRUE(driver::PressKey(question, 'A', driver::kAlt));
  EXPECT_TRUE(FocusIn(question, IDC_NETWORK_ADDRESS));
  ASSERT_TRUE(driver::TypeText(question, "127.0.0.1"));
  EXPECT_EQ(driver::CheckState(question, IDC_NETWORK_JOIN), BST_CHECKED);
  EXPECT_EQ(driver::CheckState(question, IDC_NETWORK_CABLE), BST_CHECKED);
  EXPECT_TRUE(driver::WaitUntil(
      [&] { return driver::Text(question, IDC_NETWORK_ADDRESS) == "127.0.0.1"; }));
  ASSERT_TRUE(driver::PressKey(question, VK_RETURN));
  ASSERT_TRUE(driver::WaitForWindowGone(question));

  const auto records = session_.Folder().WaitForStandInRecords(1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(session_.Folder().Read("network"),
            "role=join\r\naddress=127.0.0.1\r\nport=\r\nplayers=2\r\nlink=cable\r\n");
}

// A refusal warns with the question's caption, then hands the focus to the
// field it names, its text selected; a player who joins begins there.
TEST_F(NetworkKeys, ARefusedFieldTakesTheFocusWithItsTextSelected) {
  ASSERT_TRUE(session_.Folder().Write(
      "network", "role=join\r\naddress=-host\r\nport=0\r\nplayers=2\r\nlink=ipx\r\n"));
  const HWND question = Ask();
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(FocusIn(question, IDC_NETWORK_ADDRESS));
  EXPECT_EQ(driver::EditSelection(question, IDC_NETWORK_ADDRESS), (std::pair<int, int>{0, 5}));

  struct Step {
    const char* address;
    int field;
    const char* says;
    int selected;
  };
  const Step kSteps[] = {{"-host", IDC_NETWORK_ADDRESS, "The address begins with -.", 5},
                         {"127.0.0.1", IDC_NETWORK_PORT, "The port \"0\" is not a number", 1}};
  for (const Step& step : kSteps) {
    SCOPED_TRACE(step.says);
    ASSERT_TRUE(driver::SetText(question, IDC_NETWORK_ADDRESS, step.address));
    ASSERT_TRUE(driver::PressKey(question, VK_RETURN));
    const auto box = driver::WaitForMessageBox(session_.Program().Pid());
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->caption, e2e::kNetworkCaption);
    EXPECT_TRUE(box->text.starts_with(step.says)) << box->text;
    EXPECT_EQ(driver::ReadMessageBoxIcon(box->window), driver::IconKind::kWarning);
    ASSERT_TRUE(driver::PressKey(box->window, VK_RETURN));
    ASSERT_TRUE(driver::WaitForWindowGone(box->window));
    EXPECT_TRUE(FocusIn(question, step.field));
    EXPECT_EQ(driver::EditSelection(question, step.field), (std::pair<int, int>{0, step.selected}));
  }
  ASSERT_TRUE(driver::PressKey(question, VK_ESCAPE));
  ASSERT_TRUE(driver::WaitForWindowGone(question));
  EXPECT_TRUE(session_.Folder().StandInRecords().empty());
}

}  // namespace
