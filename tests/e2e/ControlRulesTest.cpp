// How the dialog's controls answer the user: the enable rules, the pickers'
// writes, the command box that cannot be edited, Clear, and ending the
// dialog. Each is watched through the real controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/driver/Driver.h"
#include "tests/e2e/Actions.h"
#include "tests/e2e/GameWait.h"
#include "tests/e2e/Session.h"

namespace {

using e2e::ClickOn;

class ControlRules : public e2e::DialogTest {
 protected:
  std::string Composed() {
    driver::Click(dialog_, IDC_GENERATE_BATCH, driver::kModalOpens);
    HWND save = driver::WaitForFileDialog(session_.Program().Pid());
    EXPECT_NE(save, nullptr);
    driver::CancelFileDialog(save);
    driver::WaitForWindowGone(save);
    return driver::Text(dialog_, IDC_COMMAND_LINE).value_or("<no answer>");
  }
};

struct EnableRule {
  int checkBox;
  int companion;
};

TEST_F(ControlRules, EachTickEnablesItsCompanionAndEachUntickDisablesIt) {
  const EnableRule rules[] = {{IDC_CUSTOM_ART, IDC_LOAD_ART},
                              {IDC_CUSTOM_SOUND, IDC_LOAD_SOUNDS},
                              {IDC_CUSTOM_RESOURCE, IDC_LOAD_RESOURCE},
                              {IDC_CUSTOM_INI, IDC_LOAD_INI},
                              {IDC_CUSTOM_MAP, IDC_PICK_MAP}};
  for (const EnableRule& rule : rules) {
    SCOPED_TRACE(rule.checkBox);
    ASSERT_EQ(driver::Click(dialog_, rule.checkBox), driver::Reply::kReturned);
    EXPECT_TRUE(driver::IsEnabled(dialog_, rule.companion));
    ASSERT_EQ(driver::Click(dialog_, rule.checkBox), driver::Reply::kReturned);
    EXPECT_FALSE(driver::IsEnabled(dialog_, rule.companion));
    EXPECT_EQ(driver::CheckState(dialog_, rule.checkBox), BST_UNCHECKED);
  }
}

struct PickerWriteCase {
  const char* name;
  std::vector<e2e::Action> before;
  int picker;
  bool tickSurvives;
};

void PrintTo(const PickerWriteCase& c, std::ostream* out) { *out << c.name; }

class PickerWrite : public ControlRules, public testing::WithParamInterface<PickerWriteCase> {};

// A box without a handler of its own reaches the record only at the next
// read; a picker that writes after Cancel puts the old state back.
TEST_P(PickerWrite, ACancelledPickerKeepsOrUndoesAnUnreadTick) {
  const PickerWriteCase& c = GetParam();
  ASSERT_TRUE(e2e::Perform(session_, c.before));
  ASSERT_TRUE(session_.PickFile(c.picker, ""));
  EXPECT_EQ(driver::CheckState(dialog_, IDC_BROADCAST),
            c.tickSurvives ? BST_CHECKED : BST_UNCHECKED);
}

INSTANTIATE_TEST_SUITE_P(
    Pickers, PickerWrite,
    testing::Values(PickerWriteCase{"ArtPickerWritesAfterCancel",
                                    {ClickOn(IDC_CUSTOM_ART), ClickOn(IDC_BROADCAST)},
                                    IDC_LOAD_ART,
                                    false},
                    PickerWriteCase{"MapPickerWritesOnlyAfterOk",
                                    {ClickOn(IDC_CUSTOM_MAP), ClickOn(IDC_BROADCAST)},
                                    IDC_PICK_MAP,
                                    true},
                    PickerWriteCase{
                        "ASkillClickReadsTheTickFirst",
                        {ClickOn(IDC_CUSTOM_ART), ClickOn(IDC_BROADCAST), ClickOn(IDC_SKILL_1)},
                        IDC_LOAD_ART,
                        true}),
    [](const testing::TestParamInfo<PickerWriteCase>& c) { return c.param.name; });

TEST_F(ControlRules, TypingIntoTheCommandBoxIsPutBackAtOnce) {
  ASSERT_TRUE(driver::SetText(dialog_, IDC_COMMAND_LINE, "typed over"));
  EXPECT_EQ(driver::Text(dialog_, IDC_COMMAND_LINE), "");

  ASSERT_TRUE(e2e::Perform(session_, {ClickOn(IDC_NO_DEMOS)}));
  const std::string composed = Composed();
  EXPECT_EQ(composed, session_.GameDirectory() + "blood.exe -nodemo");
  ASSERT_TRUE(driver::SetText(dialog_, IDC_COMMAND_LINE, "blood.exe -cheat"));
  EXPECT_EQ(driver::Text(dialog_, IDC_COMMAND_LINE), composed);
}

TEST_F(ControlRules, ClearResetsTheFormButKeepsTheFilesChosenBefore) {
  ASSERT_TRUE(e2e::Perform(
      session_, e2e::Concat({e2e::TickAndPick(IDC_CUSTOM_ART, IDC_LOAD_ART, "MYART.ART"),
                             e2e::TickAndPick(IDC_CUSTOM_INI, IDC_LOAD_INI, "MINE.INI"),
                             {ClickOn(IDC_NO_MONSTERS), ClickOn(IDC_MODE_CRYPTIC_MULTI),
                              ClickOn(IDC_SKILL_4), e2e::Name("Zed"), ClickOn(IDC_ROBUST_SYNC)}})));
  Composed();
  ASSERT_EQ(driver::Click(dialog_, IDC_CLEAR), driver::Reply::kReturned);

  EXPECT_EQ(driver::Text(dialog_, IDC_COMMAND_LINE), "");
  EXPECT_EQ(driver::Text(dialog_, IDC_PLAYER_NAME), "");
  for (const int id : {IDC_CUSTOM_ART, IDC_CUSTOM_INI, IDC_NO_MONSTERS, IDC_ROBUST_SYNC}) {
    EXPECT_EQ(driver::CheckState(dialog_, id), BST_UNCHECKED) << id;
  }
  EXPECT_EQ(driver::CheckState(dialog_, IDC_MODE_SINGLE), BST_CHECKED);
  EXPECT_EQ(driver::CheckState(dialog_, IDC_MODE_CRYPTIC_MULTI), BST_UNCHECKED);
  EXPECT_EQ(driver::CheckState(dialog_, IDC_SKILL_2), BST_CHECKED);
  EXPECT_EQ(driver::CheckState(dialog_, IDC_SKILL_4), BST_UNCHECKED);
  for (const int id : {IDC_LOAD_RESOURCE, IDC_LOAD_SOUNDS, IDC_LOAD_ART, IDC_LOAD_INI, IDC_PICK_MAP,
                       IDC_BUILT_IN_MAP_TITLE}) {
    EXPECT_FALSE(driver::IsEnabled(dialog_, id)) << id;
  }

  // Ticked again, the boxes bring back the files chosen before the clear.
  ASSERT_TRUE(e2e::Perform(session_, {ClickOn(IDC_CUSTOM_ART), ClickOn(IDC_CUSTOM_INI)}));
  EXPECT_EQ(Composed(), session_.GameDirectory() + "blood.exe -art MYART.ART -ini MINE.INI");
}

TEST_F(ControlRules, ConfirmingAPickerChangesNothingVisible) {
  ASSERT_TRUE(e2e::Perform(session_, {ClickOn(IDC_CUSTOM_SOUND)}));
  ASSERT_TRUE(session_.PickFile(IDC_LOAD_SOUNDS, session_.Folder().File("SOUNDS.RFF")));
  EXPECT_EQ(driver::Text(dialog_, IDC_COMMAND_LINE), "");
  // The name is kept without its folder.
  EXPECT_EQ(Composed(), session_.GameDirectory() + "blood.exe -snd SOUNDS.RFF");
}

TEST_F(ControlRules, PickersLeaveTheCurrentFolderAlone) {
  e2e::Session elsewhere;
  ASSERT_TRUE(elsewhere.Folder().Ok());
  ASSERT_TRUE(e2e::Perform(session_, {ClickOn(IDC_CUSTOM_ART)}));
  ASSERT_TRUE(session_.PickFile(IDC_LOAD_ART, elsewhere.Folder().File("OTHER.ART")));

  // The art swap still acts in the folder the program was started in.
  ASSERT_TRUE(e2e::Perform(session_, {ClickOn(IDC_MODE_CRYPTIC_SINGLE)}));
  ASSERT_TRUE(session_.Folder().HoldStandIns());
  driver::Click(dialog_, IDC_PLAY, driver::kModalOpens);
  const auto records = session_.Folder().WaitForStandInRecords(1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].art, driver::SwappedLayout());
  EXPECT_EQ(records[0].currentDirectory, session_.Folder().Path());
  session_.Folder().ReleaseStandIns();
  ASSERT_TRUE(e2e::WaitForPlayEnd(dialog_));
  EXPECT_EQ(session_.Folder().ReadArt(), driver::RestLayout());
}

struct EndingCase {
  const char* name;
  UINT message;
  WPARAM wParam;
};

void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }

class Ending : public ControlRules, public testing::WithParamInterface<EndingCase> {};

TEST_P(Ending, EndsTheProgram) {
  PostMessageA(dialog_, GetParam().message, GetParam().wParam, 0);
  EXPECT_TRUE(session_.Program().WaitForExit());
  // Nothing is saved at exit: the folder holds what it held.
  EXPECT_FALSE(session_.Folder().Exists("play.bat"));
  EXPECT_EQ(session_.Folder().Read("blood"), session_.GameDirectory());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Ending,
    testing::Values(EndingCase{"ExitButton", WM_COMMAND, MAKEWPARAM(IDC_EXIT, BN_CLICKED)},
                    EndingCase{"CloseBox", WM_SYSCOMMAND, SC_CLOSE},
                    EndingCase{"CancelCommand", WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED)}),
    [](const testing::TestParamInfo<EndingCase>& c) { return c.param.name; });

}  // namespace
