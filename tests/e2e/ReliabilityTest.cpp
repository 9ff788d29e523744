// The user's game folder is never left broken: not by a Quenthra that is
// ended while an add-on game holds the swapped art, not by files that
// cannot be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/driver/Driver.h"
#include "tests/e2e/Actions.h"
#include "tests/e2e/Session.h"

namespace {

// A file that nobody else can open while this holds it: the portable way to
// make a write fail, since a read-only attribute does not stop root.
class LockedFile {
 public:
  explicit LockedFile(const std::string& path)
      : handle_(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;
  ~LockedFile() { Release(); }

  bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }
  void Release() {
    if (Held()) {
      CloseHandle(handle_);
      handle_ = INVALID_HANDLE_VALUE;
    }
  }

 private:
  HANDLE handle_;
};

TEST(Reliability, ANextStartRepairsTheArtOfAnAddOnGameWhoseLauncherWasKilled) {
  e2e::Session session;
  ASSERT_TRUE(e2e::StartedInGameFolder(session));
  ASSERT_TRUE(e2e::Perform(session, {e2e::ClickOn(IDC_MODE_CRYPTIC_MULTI)}));
  ASSERT_TRUE(session.Folder().HoldStandIns());
  driver::Click(session.Dialog(), IDC_PLAY, driver::kModalOpens);
  ASSERT_EQ(session.Folder().WaitForStandInRecords(1).size(), 1u);

  session.Program().Kill();
  session.Folder().EndStandIns();
  ASSERT_EQ(session.Folder().ReadArt(), driver::SwappedLayout());

  ASSERT_TRUE(session.Start());
  HWND dialog = session.WaitForMainDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(session.Folder().ReadArt(), driver::RestLayout());
  EXPECT_TRUE(driver::IsEnabled(dialog, IDC_MODE_CRYPTIC_SINGLE));
  EXPECT_TRUE(driver::IsEnabled(dialog, IDC_MODE_CRYPTIC_MULTI));
}

// The system's words for a file that another program holds open: Windows
// calls it a sharing violation, Wine denies access.
std::vector<std::string> InUseReasons() {
  std::vector<std::string> reasons;
  for (const DWORD code : {ERROR_SHARING_VIOLATION, ERROR_ACCESS_DENIED}) {
    reasons.push_back(driver::SystemText(code));
  }
  return reasons;
}

// The warning a failed write brings: the program's caption, the
// exclamation icon, OK, and the text around one of the system's reasons.
void ExpectWarning(const std::optional<driver::MessageBoxInfo>& box, const std::string& before,
                   const std::string& after = {}) {
  ASSERT_TRUE(box) << "no message box";
  EXPECT_EQ(box->caption, "Quenthra");
  std::vector<std::string> texts;
  for (const std::string& reason : InUseReasons()) {
    texts.push_back(before + reason + after);
  }
  EXPECT_NE(std::find(texts.begin(), texts.end(), box->text), texts.end())
      << box->text << "\nis none of\n"
      << texts[0] << "\n"
      << texts[1];
  EXPECT_EQ(box->icon, driver::IconKind::kWarning);
  EXPECT_EQ(box->buttons, std::vector<int>{IDOK});
}

// The game lies elsewhere and is picked: in the start folder it would be
// taken unasked.
TEST(Reliability, AGameDirectoryFileThatCannotBeWrittenIsLeftAloneAndTold) {
  driver::TestFolder game;
  e2e::Session session(e2e::WithoutTheGame());
  ASSERT_TRUE(game.Ok()) << game.Error();
  ASSERT_TRUE(session.Folder().Ok()) << session.Folder().Error();
  ASSERT_TRUE(session.Folder().WriteGameDirectoryFile("not located"));
  LockedFile blood(session.Folder().File("blood"));
  ASSERT_TRUE(blood.Held());
  ASSERT_TRUE(session.Start());

  auto box = driver::WaitForMessageBox(session.Program().Pid());
  ASSERT_TRUE(box);
  driver::AnswerMessageBox(box->window);
  HWND picker = driver::WaitForFileDialog(session.Program().Pid());
  ASSERT_NE(picker, nullptr);
  ASSERT_TRUE(driver::SetFileDialogName(picker, game.BloodExe()));
  ASSERT_TRUE(driver::ConfirmFileDialog(picker));
  const auto warning = driver::WaitForMessageBox(session.Program().Pid());
  ExpectWarning(warning, "The game's folder could not be saved in the file \"blood\".\n\n",
                "\n\nQuenthra uses the folder for now and will ask for the game again at its "
                "next start.");
  ASSERT_TRUE(warning);
  driver::AnswerMessageBox(warning->window);
  ASSERT_TRUE(driver::WaitForWindowGone(warning->window));
  HWND dialog = session.WaitForMainDialog();
  ASSERT_NE(dialog, nullptr);

  blood.Release();
  EXPECT_EQ(session.Folder().Read("blood"), "not located");
  EXPECT_EQ(session.Folder().Files(),
            (std::map<std::string, std::string>{{"blood", "not located"}}));
  // The folder picked is used for this run all the same.
  ASSERT_EQ(driver::Click(dialog, IDC_PLAY), driver::Reply::kReturned);
  const auto records = game.WaitForStandInRecords(1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].commandLine, game.Path() + "\\blood.exe");
}

TEST(Reliability, ABatchFileThatCannotBeWrittenIsLeftAloneAndTold) {
  e2e::Session session;
  ASSERT_TRUE(e2e::StartedInGameFolder(session));
  HWND dialog = session.Dialog();
  ASSERT_TRUE(session.Folder().Write("kept.bat", "kept"));
  const auto before = session.Folder().Files();
  const std::string target = session.Folder().File("kept.bat");
  LockedFile locked(target);
  ASSERT_TRUE(locked.Held());

  driver::Click(dialog, IDC_GENERATE_BATCH, driver::kModalOpens);
  HWND save = driver::WaitForFileDialog(session.Program().Pid());
  ASSERT_NE(save, nullptr);
  ASSERT_TRUE(driver::SetFileDialogName(save, target));
  ASSERT_TRUE(driver::ConfirmFileDialog(save));
  // The dialog asks before replacing; the answer is yes, and the write fails.
  const auto prompt = driver::WaitForMessageBox(session.Program().Pid());
  ASSERT_TRUE(prompt);
  driver::AnswerMessageBox(prompt->window, IDYES);
  ASSERT_TRUE(driver::WaitForWindowGone(save));
  const auto warning = driver::WaitForMessageBox(session.Program().Pid());
  ExpectWarning(warning, "The batch file could not be written:\n\n" + target + "\n\n");
  ASSERT_TRUE(warning);
  driver::AnswerMessageBox(warning->window);
  ASSERT_TRUE(driver::WaitForWindowGone(warning->window));
  ASSERT_TRUE(driver::Responsive(dialog));

  locked.Release();
  EXPECT_EQ(session.Folder().Files(), before);
  EXPECT_EQ(driver::Text(dialog, IDC_COMMAND_LINE), session.GameDirectory() + "blood.exe");
}

}  // namespace
