// Starting the program: the first-run sequence, the dialog as the user first
// sees it, the add-on probe, the About box and the resources.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/BuiltInMapCatalogue.h"
#include "res/resource.h"
#include "tests/driver/Driver.h"
#include "tests/e2e/Session.h"

namespace {

using driver::IconKind;

constexpr char kLocateText[] = "Please locate blood";
constexpr char kLocateCaption[] = "First time running or change in directory?";

// Answers the first-run box and returns the picker that follows it.
HWND PassFirstRunBox(e2e::Session& session) {
  const auto box = driver::WaitForMessageBox(session.Program().Pid());
  if (!box) {
    ADD_FAILURE() << "no first-run message box";
    return nullptr;
  }
  EXPECT_EQ(box->text, kLocateText);
  EXPECT_EQ(box->caption, kLocateCaption);
  EXPECT_EQ(box->icon, IconKind::kInformation);
  EXPECT_EQ(box->buttons, std::vector<int>{IDOK});
  driver::AnswerMessageBox(box->window);
  return driver::WaitForFileDialog(session.Program().Pid());
}

TEST(FirstRun, PickingTheGameStoresItsFolderAndShowsTheDialog) {
  e2e::Session session;
  ASSERT_TRUE(session.Folder().Ok()) << session.Folder().Error();
  ASSERT_TRUE(session.Start());

  HWND picker = PassFirstRunBox(session);
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(driver::FileDialogFilters(picker), std::vector<std::string>{"Blood.exe"});
  ASSERT_TRUE(driver::SetFileDialogName(picker, session.Folder().BloodExe()));
  ASSERT_TRUE(driver::ConfirmFileDialog(picker));

  ASSERT_NE(session.WaitForMainDialog(), nullptr);
  // Exactly the folder, backslash-ended, with no line end.
  EXPECT_EQ(session.Folder().Read("blood"), session.GameDirectory());

  // The next start asks nothing.
  session.Program().Kill();
  ASSERT_TRUE(session.Start());
  ASSERT_NE(session.WaitForMainDialog(), nullptr);
  EXPECT_TRUE(driver::MessageBoxes(session.Program().Pid()).empty());
}

TEST(FirstRun, APickThatIsNotDriveQualifiedEndsTheProgramWithStatusZero) {
  e2e::Session session;
  ASSERT_TRUE(session.Folder().Ok()) << session.Folder().Error();
  ASSERT_TRUE(session.Start());

  HWND picker = PassFirstRunBox(session);
  ASSERT_NE(picker, nullptr);
  // Typed this way, the dialog hands the name back as it stands, without ":\".
  ASSERT_TRUE(driver::SetFileDialogName(picker, "C:blood.exe"));
  ASSERT_TRUE(driver::ConfirmFileDialog(picker));

  const auto refusal = driver::WaitForMessageBox(session.Program().Pid());
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->text, "Sorry, you have to locate blood FIRST!");
  EXPECT_EQ(refusal->caption, "Dummy!");
  EXPECT_EQ(refusal->icon, IconKind::kError);
  // The main dialog was never shown.
  EXPECT_EQ(driver::TopLevelWindows(session.Program().Pid()).size(), 1u);
  driver::AnswerMessageBox(refusal->window);

  EXPECT_EQ(session.Program().WaitForExit(), 0u);
  EXPECT_FALSE(session.Folder().Exists("blood"));
}

TEST(FirstRun, CancellingKeepsTheTextReadAndAsksAgainNextTime) {
  e2e::Session session;
  ASSERT_TRUE(session.Folder().Ok()) << session.Folder().Error();
  ASSERT_TRUE(session.Folder().WriteGameDirectoryFile("relative\\folder\\"));
  ASSERT_TRUE(session.Start());

  HWND picker = PassFirstRunBox(session);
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

TEST(StartUp, TheDialogOpensClearedWithItsFixedControlsDisabled) {
  e2e::Session session;
  ASSERT_TRUE(session.Folder().Ok()) << session.Folder().Error();
  HWND dialog = session.StartInGameFolder();
  ASSERT_NE(dialog, nullptr);

  EXPECT_EQ(driver::Caption(dialog), "Quenthra");
  EXPECT_EQ(driver::Text(dialog, IDC_COMMAND_LINE), "");
  EXPECT_EQ(driver::Text(dialog, IDC_PLAYER_NAME), "");
  EXPECT_EQ(driver::EditLimit(dialog, IDC_PLAYER_NAME), 10u);
  EXPECT_EQ(driver::FocusedControlId(dialog), IDC_COMMAND_LINE);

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
    EXPECT_EQ(driver::CheckState(dialog, id), state) << id;
  }

  const std::vector<int> checkBoxes = {
      IDC_PLAYBACK,    IDC_CUSTOM_ART,   IDC_CUSTOM_SOUND,   IDC_CUSTOM_RESOURCE,
      IDC_CUSTOM_INI,  IDC_CUSTOM_MAP,   IDC_BUILT_IN_MAP,   IDC_RECORD_DEMO,
      IDC_NO_MONSTERS, IDC_FORCE_UART,   IDC_AUTO_NET_START, IDC_NET_OPTIONS_FROM_FILE,
      IDC_BROADCAST,   IDC_MASTER_SLAVE, IDC_NET_MODE,       IDC_NO_CD_AUDIO,
      IDC_NO_AUTO_AIM, IDC_NO_DEMOS,     IDC_ROBUST_SYNC,    IDC_QUICK_START};
  for (const int id : checkBoxes) {
    EXPECT_EQ(driver::CheckState(dialog, id), BST_UNCHECKED) << id;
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
    EXPECT_EQ(driver::IsEnabled(dialog, id), disabled.count(id) == 0) << id;
  }
}

TEST(StartUp, TheBuiltInMapBoxHoldsTheCatalogueInOrderAndShowsNothing) {
  e2e::Session session;
  ASSERT_TRUE(session.Folder().Ok()) << session.Folder().Error();
  HWND dialog = session.StartInGameFolder();
  ASSERT_NE(dialog, nullptr);

  std::vector<std::string> titles;
  for (const BuiltInMap& row : BuiltInMapCatalogue) {
    titles.emplace_back(row.title);
  }
  EXPECT_EQ(driver::ComboItems(dialog, IDC_BUILT_IN_MAP_TITLE), titles);
  EXPECT_EQ(driver::ComboSelection(dialog, IDC_BUILT_IN_MAP_TITLE), CB_ERR);
  EXPECT_EQ(driver::Text(dialog, IDC_BUILT_IN_MAP_TITLE), "");
}

struct ProbeCase {
  const char* name;
  driver::ArtFiles art;
  bool addOnModesOffered;
};

class AddOnProbe : public testing::TestWithParam<ProbeCase> {};

TEST_P(AddOnProbe, OffersTheAddOnModesOnlyWhenItsArtIsInTheCurrentFolder) {
  const ProbeCase& c = GetParam();
  e2e::Session session;
  ASSERT_TRUE(session.Folder().Ok()) << session.Folder().Error();
  HWND dialog = session.StartInGameFolder(c.art);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(driver::IsEnabled(dialog, IDC_MODE_SINGLE));
  EXPECT_TRUE(driver::IsEnabled(dialog, IDC_MODE_MULTI));
  EXPECT_EQ(driver::IsEnabled(dialog, IDC_MODE_CRYPTIC_SINGLE), c.addOnModesOffered);
  EXPECT_EQ(driver::IsEnabled(dialog, IDC_MODE_CRYPTIC_MULTI), c.addOnModesOffered);
  EXPECT_EQ(driver::CheckState(dialog, IDC_MODE_SINGLE), BST_CHECKED);
  // The probe renames nothing.
  EXPECT_EQ(session.Folder().ReadArt(), c.art);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, AddOnProbe,
    testing::Values(ProbeCase{"Rest", driver::RestLayout(), true},
                    ProbeCase{"BaseGameOnly", driver::BaseOnlyLayout(), false},
                    ProbeCase{"OnlyTheProbedFile", {{"CPART15.AR_", "x"}}, true},
                    ProbeCase{"ProbedFileMissing",
                              driver::Without(driver::RestLayout(), {"CPART15.AR_"}), false}),
    [](const testing::TestParamInfo<ProbeCase>& c) { return c.param.name; });

TEST(StartUp, TheProbeLooksInTheCurrentFolderNotTheGameDirectory) {
  e2e::Session game;
  e2e::Session session;
  ASSERT_TRUE(game.Folder().Ok() && session.Folder().Ok());
  ASSERT_TRUE(game.Folder().WriteArt(driver::RestLayout()));
  ASSERT_TRUE(session.Folder().WriteGameDirectoryFile(game.GameDirectory()));
  ASSERT_TRUE(session.Start());
  HWND dialog = session.WaitForMainDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(driver::IsEnabled(dialog, IDC_MODE_CRYPTIC_SINGLE));
  EXPECT_FALSE(driver::IsEnabled(dialog, IDC_MODE_CRYPTIC_MULTI));
}

struct SysCommandCase {
  WPARAM command;
  bool opensAbout;
};

class AboutCommand : public testing::TestWithParam<SysCommandCase> {};

TEST_P(AboutCommand, OpensTheAboutBoxForIdentifiersSixteenToThirtyOne) {
  e2e::Session session;
  ASSERT_TRUE(session.Folder().Ok()) << session.Folder().Error();
  HWND dialog = session.StartInGameFolder();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(driver::SetText(dialog, IDC_PLAYER_NAME, "Zed"));

  const driver::Reply reply =
      driver::SendSysCommand(dialog, GetParam().command, driver::kModalOpens);
  HWND about = driver::WaitForWindow(
      session.Program().Pid(), "#32770", "About Quenthra",
      GetParam().opensAbout ? driver::kDefaultTimeout : driver::Duration{1'000});
  if (!GetParam().opensAbout) {
    EXPECT_EQ(reply, driver::Reply::kReturned);
    EXPECT_EQ(about, nullptr);
    return;
  }
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(reply, driver::Reply::kTimedOut);
  // The main dialog takes no input while the box is open.
  EXPECT_FALSE(IsWindowEnabled(dialog));
  ASSERT_TRUE(driver::SendCommand(about, IDOK, driver::kModalOpens) != driver::Reply::kFailed);
  ASSERT_TRUE(driver::WaitForWindowGone(about));
  ASSERT_TRUE(driver::Responsive(dialog));
  EXPECT_EQ(driver::Text(dialog, IDC_PLAYER_NAME), "Zed");
  EXPECT_EQ(driver::Text(dialog, IDC_COMMAND_LINE), "");
}

INSTANTIATE_TEST_SUITE_P(Identifiers, AboutCommand,
                         testing::Values(SysCommandCase{16, true}, SysCommandCase{31, true},
                                         SysCommandCase{32, false}, SysCommandCase{15, false}));

}  // namespace
