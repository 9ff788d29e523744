// A DOS game on a system that cannot run DOS programs and has no DOSBox
// where Quenthra looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/driver/Driver.h"
#include "tests/e2e/DosStandIns.h"
#include "tests/e2e/GameWait.h"
#include "tests/e2e/NetworkDialog.h"
#include "tests/e2e/Session.h"

namespace {

using e2e::Holds;
using e2e::MakeDosGame;
using e2e::Win32StandIn;

// The DOS game, started with no DOSBox beside it, and one elsewhere for the
// player to pick.
class DosGameWithoutADosRunner : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(session_.Folder().Ok());
    ASSERT_TRUE(MakeDosGame(session_.Folder()));
    ASSERT_TRUE(tools_.Ok());
    ASSERT_TRUE(
        CopyFileA(Win32StandIn("dosbox.exe").c_str(), tools_.File("dosbox.exe").c_str(), FALSE));
    ASSERT_TRUE(e2e::StartedInGameFolder(session_));
  }

  e2e::Session session_;
  driver::TestFolder tools_{driver::TestFolder::Options{.stem = "tools-", .withStandIns = false}};
};

// A system with nothing to run DOS programs: this program runs, and starts
// Quenthra, with Wine's DOS runner turned off (see CMakeLists.txt).
// Play says so, Cancel leaves everything as it was, and OK asks for the
// dosbox.exe that then runs the game, now and from then on.
TEST_F(DosGameWithoutADosRunner, OffersToLocateDosBoxAndPlaysThroughIt) {
  HWND dialog = session_.Dialog();
  ASSERT_EQ(driver::Click(dialog, IDC_MODE_CRYPTIC_SINGLE), driver::Reply::kReturned);

  for (const int answer : {IDCANCEL, IDOK}) {
    SCOPED_TRACE(answer == IDOK ? "OK" : "Cancel");
    driver::Click(dialog, IDC_PLAY, driver::kModalOpens);
    const auto box = driver::WaitForMessageBox(session_.Program().Pid());
    ASSERT_TRUE(box);
    EXPECT_TRUE(Holds(box->text, "cannot run DOS programs by itself"));
    EXPECT_TRUE(Holds(box->text, "DOSBox"));
    EXPECT_EQ(box->buttons, (std::vector<int>{IDOK, IDCANCEL}));
    // The art is back before the player is asked anything.
    EXPECT_EQ(session_.Folder().ReadArt(), driver::RestLayout());
    ASSERT_TRUE(driver::AnswerMessageBox(box->window, answer));
    ASSERT_TRUE(driver::WaitForWindowGone(box->window));
  }
  HWND picker = driver::WaitForFileDialog(session_.Program().Pid());
  ASSERT_NE(picker, nullptr);
  ASSERT_TRUE(driver::SetFileDialogName(picker, tools_.File("dosbox.exe")));
  ASSERT_TRUE(driver::ConfirmFileDialog(picker));

  ASSERT_EQ(tools_.WaitForStandInRecords(1).size(), 1u);
  EXPECT_EQ(session_.Folder().Read("dosbox"), tools_.File("dosbox.exe"));
  ASSERT_TRUE(e2e::WaitForPlayEnd(dialog));
  EXPECT_EQ(session_.Folder().ReadArt(), driver::RestLayout());
  EXPECT_TRUE(driver::MessageBoxes(session_.Program().Pid()).empty());
}

// A network mode there: nothing runs the game until a DOSBox is picked,
// so the network question comes once it is, and the game joins through it.
TEST_F(DosGameWithoutADosRunner, AsksTheNetworkQuestionOnceDosBoxIsPicked) {
  HWND dialog = session_.Dialog();
  ASSERT_EQ(driver::Click(dialog, IDC_MODE_MULTI), driver::Reply::kReturned);

  driver::Click(dialog, IDC_PLAY, driver::kModalOpens);
  const auto box = driver::WaitForMessageBox(session_.Program().Pid());
  ASSERT_TRUE(box);
  EXPECT_TRUE(Holds(box->text, "cannot run DOS programs by itself"));
  // No question before DOSBox is there to be given the answers.
  EXPECT_EQ(e2e::WaitForNetworkDialog(session_.Program().Pid(), driver::Duration{0}), nullptr);
  ASSERT_TRUE(driver::AnswerMessageBox(box->window, IDOK));
  ASSERT_TRUE(session_.AnswerFileDialog(tools_.File("dosbox.exe")));
  const HWND question = e2e::WaitForNetworkDialog(session_.Program().Pid());
  ASSERT_NE(question, nullptr);
  ASSERT_TRUE(e2e::Fill(question, {IDC_NETWORK_JOIN, "127.0.0.1", "", IDC_NETWORK_IPX}));
  ASSERT_TRUE(e2e::Close(question, IDOK));

  const auto records = tools_.WaitForStandInRecords(1);
  ASSERT_EQ(records.size(), 1u);
  const auto& arguments = records[0].arguments;
  EXPECT_NE(std::find(arguments.begin(), arguments.end(), "ipxnet connect 127.0.0.1 213"),
            arguments.end());
  ASSERT_TRUE(e2e::WaitForPlayEnd(dialog));
  EXPECT_TRUE(driver::MessageBoxes(session_.Program().Pid()).empty());
}

}  // namespace
