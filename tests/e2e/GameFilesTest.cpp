// The game files through the real program: the folder remembered after a
// first-run pick, a "blood" file far too large to read, and a batch file
// aimed at a folder that does not exist.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <iostream>
#include <string>

#include "tests/driver/Driver.h"
#include "tests/e2e/Session.h"

namespace {

std::string NameOnDisk(const std::string& path) {
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA(path.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    return {};
  }
  FindClose(search);
  return found.cFileName;
}

// The game's file as many installations name it. The folder is what is
// remembered, and the game is found in it under any case.
TEST(GameFiles, AFirstRunPickOfBLOODEXEStoresItsFolderAndPlayStartsTheGame) {
  driver::TestFolder game;
  e2e::Session session(e2e::WithoutTheGame());
  ASSERT_TRUE(game.Ok()) << game.Error();
  ASSERT_TRUE(session.Folder().Ok()) << session.Folder().Error();
  const std::string upper = game.File("BLOOD.EXE");
  // In two steps: a rename that changes only the case changes nothing here.
  const std::string aside = game.File("aside.exe");
  ASSERT_TRUE(MoveFileA(game.BloodExe().c_str(), aside.c_str()));
  ASSERT_TRUE(MoveFileA(aside.c_str(), upper.c_str()));
  ASSERT_EQ(NameOnDisk(upper), "BLOOD.EXE");
  ASSERT_TRUE(session.Start());

  HWND picker = e2e::PassFirstRunBox(session);
  ASSERT_NE(picker, nullptr);
  ASSERT_TRUE(driver::SetFileDialogName(picker, upper));
  ASSERT_TRUE(driver::ConfirmFileDialog(picker));
  HWND dialog = session.WaitForMainDialog();
  ASSERT_NE(dialog, nullptr);
  const std::string gameDirectory = game.Path() + "\\";
  EXPECT_EQ(session.Folder().Read("blood"), gameDirectory);

  ASSERT_EQ(driver::Click(dialog, IDC_PLAY), driver::Reply::kReturned);
  const auto records = game.WaitForStandInRecords(1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].program, "blood");
  EXPECT_EQ(records[0].commandLine, gameDirectory + "blood.exe");
}

// A sparse file of 3 GB: reading it whole would take the program's whole
// address space before its dialog ever showed.
TEST(GameFiles, AHugeGameDirectoryFileOpensTheLocateSequenceQuickly) {
  constexpr std::int64_t kSize = std::int64_t{3} << 30;
  e2e::Session session(e2e::WithoutTheGame());
  ASSERT_TRUE(session.Folder().Ok()) << session.Folder().Error();
  {
    const std::string path = session.Folder().File("blood");
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    const bool made =
        WriteFile(file, "C:\\GAMES\\", 9, &written, nullptr) &&
        SetFilePointerEx(file, LARGE_INTEGER{.QuadPart = kSize}, nullptr, FILE_BEGIN) &&
        SetEndOfFile(file);
    CloseHandle(file);
    ASSERT_TRUE(made);
  }

  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(session.Start());
  HWND picker = e2e::PassFirstRunBox(session);
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start);
  ASSERT_NE(picker, nullptr);
  std::cout << "start to first-run picker with a 3 GB \"blood\": " << elapsed.count() << " ms\n";
  RecordProperty("StartToPickerMs", static_cast<int>(elapsed.count()));

  ASSERT_TRUE(driver::CancelFileDialog(picker));
  ASSERT_NE(session.WaitForMainDialog(), nullptr);
  WIN32_FILE_ATTRIBUTE_DATA attributes{};
  ASSERT_TRUE(GetFileAttributesExA(session.Folder().File("blood").c_str(), GetFileExInfoStandard,
                                   &attributes));
  EXPECT_EQ((std::int64_t{attributes.nFileSizeHigh} << 32) | attributes.nFileSizeLow, kSize);
}

// The save dialog itself refuses the name and asks again; nothing is made.
TEST(GameFiles, ABatchFileIntoAFolderThatDoesNotExistIsRefusedAndNothingIsWritten) {
  e2e::Session session;
  ASSERT_TRUE(e2e::StartedInGameFolder(session));
  const auto before = session.Folder().Files();

  driver::Click(session.Dialog(), IDC_GENERATE_BATCH, driver::kModalOpens);
  HWND save = driver::WaitForFileDialog(session.Program().Pid());
  ASSERT_NE(save, nullptr);
  ASSERT_TRUE(driver::SetFileDialogName(save, session.Folder().File("missing\\play.bat")));
  ASSERT_TRUE(driver::ConfirmFileDialog(save));
  const auto refusal = driver::WaitForMessageBox(session.Program().Pid());
  ASSERT_TRUE(refusal);
  EXPECT_EQ(GetWindow(refusal->window, GW_OWNER), save);
  driver::AnswerMessageBox(refusal->window);
  ASSERT_TRUE(driver::WaitForWindowGone(refusal->window));
  EXPECT_TRUE(IsWindowVisible(save));
  ASSERT_TRUE(driver::CancelFileDialog(save));
  ASSERT_TRUE(driver::WaitForWindowGone(save));
  ASSERT_TRUE(driver::Responsive(session.Dialog()));

  EXPECT_EQ(session.Folder().Files(), before);
  EXPECT_EQ(GetFileAttributesA(session.Folder().File("missing").c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
