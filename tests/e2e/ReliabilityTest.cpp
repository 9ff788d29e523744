// The user's game folder is never left broken: not by a Quenthra that is
// ended while an add-on game holds the swapped art, not by files that
// cannot be written.
#include <gtest/gtest.h>

#include <string>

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

TEST(Reliability, AGameDirectoryFileThatCannotBeWrittenIsIgnoredQuietly) {
  e2e::Session session;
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
  ASSERT_TRUE(driver::SetFileDialogName(picker, session.Folder().BloodExe()));
  ASSERT_TRUE(driver::ConfirmFileDialog(picker));
  HWND dialog = session.WaitForMainDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(driver::MessageBoxes(session.Program().Pid()).empty());

  blood.Release();
  EXPECT_EQ(session.Folder().Read("blood"), "not located");
  // The folder picked is used for this run all the same.
  ASSERT_EQ(driver::Click(dialog, IDC_PLAY), driver::Reply::kReturned);
  const auto records = session.Folder().WaitForStandInRecords(1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].commandLine, session.GameDirectory() + "blood.exe");
}

TEST(Reliability, ABatchFileThatCannotBeWrittenIsLeftAloneQuietly) {
  e2e::Session session;
  ASSERT_TRUE(e2e::StartedInGameFolder(session));
  HWND dialog = session.Dialog();
  ASSERT_TRUE(session.Folder().Write("kept.bat", "kept"));
  const std::string target = session.Folder().File("kept.bat");
  LockedFile locked(target);
  ASSERT_TRUE(locked.Held());

  driver::Click(dialog, IDC_GENERATE_BATCH, driver::kModalOpens);
  HWND save = driver::WaitForFileDialog(session.Program().Pid());
  ASSERT_NE(save, nullptr);
  ASSERT_TRUE(driver::SetFileDialogName(save, target));
  ASSERT_TRUE(driver::ConfirmFileDialog(save));
  // The dialog asks before replacing; the answer is yes, and the write fails.
  if (auto prompt = driver::WaitForMessageBox(session.Program().Pid(), driver::Duration{5'000})) {
    driver::AnswerMessageBox(prompt->window, IDYES);
  }
  ASSERT_TRUE(driver::WaitForWindowGone(save));
  ASSERT_TRUE(driver::Responsive(dialog));
  EXPECT_TRUE(driver::MessageBoxes(session.Program().Pid()).empty());

  locked.Release();
  EXPECT_EQ(session.Folder().Read("kept.bat"), "kept");
  EXPECT_EQ(driver::Text(dialog, IDC_COMMAND_LINE), session.GameDirectory() + "blood.exe");
}

}  // namespace
