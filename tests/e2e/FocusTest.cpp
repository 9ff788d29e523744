// Where the keyboard focus is, which under Wine only a thread whose window
// is active has: these tests run in the foreground program.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/driver/Driver.h"
#include "tests/e2e/Session.h"

namespace {

class StartUp : public e2e::DialogTest {};

TEST_F(StartUp, TheDialogOpensClearedWithItsFixedControlsDisabled) {
  EXPECT_EQ(driver::Caption(dialog_), "Quenthra");
  EXPECT_EQ(driver::Text(dialog_, IDC_COMMAND_LINE), "");
  EXPECT_EQ(driver::Text(dialog_, IDC_PLAYER_NAME), "");
  EXPECT_EQ(driver::EditLimit(dialog_, IDC_PLAYER_NAME), 10u);
  EXPECT_EQ(driver::FocusedControlId(dialog_), IDC_COMMAND_LINE);

  const std::vector<std::pair<int, int>> radios = {{IDC_MODE_SINGLE, BST_CHECKED},
                                                   {IDC_MODE_MULTI, BST_UNCHECKED},
                                                   {IDC_MODE_CRYPTIC_SINGLE, BST_UNCHECKED},
                                                   {IDC_MODE_CRYPTIC_MULTI, BST_UNCHECKED},
                                                   {IDC_SKILL_0, BST_UNCHECKED},
                                                   {IDC_SKILL_1, BST_UNCHECKED},
                                                   {IDC_SKILL_2, BST_CHECKED},
                                                   {IDC_SKILL_3, BST_UNCHECKED},
                                                   {IDC_SKILL_4, BST_UNCHECKED}};
  for (const auto& [id, state] : radios) {
    EXPECT_EQ(driver::CheckState(dialog_, id), state) << id;
    // As a click leaves them: the checked button holds its group's tab
    // stop, and every button stays automatic.
    const LONG style = GetWindowLongA(driver::Control(dialog_, id), GWL_STYLE);
    EXPECT_EQ(style & BS_TYPEMASK, BS_AUTORADIOBUTTON) << id;
    EXPECT_EQ((style & WS_TABSTOP) != 0, state == BST_CHECKED) << id;
  }

  const std::vector<int> checkBoxes = {
      IDC_PLAYBACK,    IDC_CUSTOM_ART,   IDC_CUSTOM_SOUND,   IDC_CUSTOM_RESOURCE,
      IDC_CUSTOM_INI,  IDC_CUSTOM_MAP,   IDC_BUILT_IN_MAP,   IDC_RECORD_DEMO,
      IDC_NO_MONSTERS, IDC_FORCE_UART,   IDC_AUTO_NET_START, IDC_NET_OPTIONS_FROM_FILE,
      IDC_BROADCAST,   IDC_MASTER_SLAVE, IDC_NET_MODE,       IDC_NO_CD_AUDIO,
      IDC_NO_AUTO_AIM, IDC_NO_DEMOS,     IDC_ROBUST_SYNC,    IDC_QUICK_START};
  for (const int id : checkBoxes) {
    EXPECT_EQ(driver::CheckState(dialog_, id), BST_UNCHECKED) << id;
  }

  const std::set<int> disabled = {IDC_BUILT_IN_MAP,  IDC_AUTO_NET_START, IDC_NET_OPTIONS_FROM_FILE,
                                  IDC_NET_MODE,      IDC_PLAYBACK,       IDC_BUILT_IN_MAP_TITLE,
                                  IDC_LOAD_DEMO,     IDC_LOAD_ART,       IDC_LOAD_SOUNDS,
                                  IDC_LOAD_RESOURCE, IDC_LOAD_INI,       IDC_PICK_MAP};
  std::vector<int> everyControl = checkBoxes;
  for (const auto& [id, state] : radios) {
    everyControl.push_back(id);
  }
  for (const int id : {IDC_COMMAND_LINE, IDC_PLAYER_NAME, IDC_BUILT_IN_MAP_TITLE, IDC_LOAD_DEMO,
                       IDC_LOAD_ART, IDC_LOAD_SOUNDS, IDC_LOAD_RESOURCE, IDC_LOAD_INI, IDC_PICK_MAP,
                       IDC_EXIT, IDC_PLAY, IDC_CLEAR, IDC_GENERATE_BATCH}) {
    everyControl.push_back(id);
  }
  for (const int id : everyControl) {
    EXPECT_EQ(driver::IsEnabled(dialog_, id), disabled.count(id) == 0) << id;
  }
}

class ControlRules : public e2e::DialogTest {};

// A name longer than the box allows can only be put there from outside; the
// read then refuses it, and Exit, which reads, keeps the dialog open, while
// Cancel, which does not, ends it.
TEST_F(ControlRules, ExitReadsAndStaysOpenOnARefusedNameWhileCancelEndsAnyway) {
  auto named = driver::SetTextMeanwhile(driver::Control(dialog_, IDC_PLAYER_NAME), "ElevenChars");
  auto warning = driver::WaitForMessageBox(session_.Program().Pid());
  ASSERT_TRUE(warning) << "the name change reads, and the read refuses the name";
  EXPECT_NE(warning->text.find("10"), std::string::npos);
  driver::AnswerMessageBox(warning->window);
  ASSERT_TRUE(driver::WaitForWindowGone(warning->window));
  ASSERT_TRUE(named.get());
  ASSERT_TRUE(driver::Responsive(dialog_));
  EXPECT_EQ(driver::FocusedControlId(dialog_), IDC_PLAYER_NAME);

  driver::Click(dialog_, IDC_EXIT, driver::kModalOpens);
  warning = driver::WaitForMessageBox(session_.Program().Pid());
  ASSERT_TRUE(warning);
  driver::AnswerMessageBox(warning->window);
  ASSERT_TRUE(driver::WaitForWindowGone(warning->window));
  EXPECT_TRUE(session_.Program().Running());

  PostMessageA(dialog_, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_TRUE(session_.Program().WaitForExit());
}

}  // namespace
