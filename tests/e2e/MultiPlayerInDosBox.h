// Where the network game's question is asked of the DOS game: Multi Player
// chosen, with a DOSBox beside the game (the Win32 stand-in, recording the
// line it was handed), so that Play and Generate Batch File ask it.
#ifndef QUENTHRA_TESTS_E2E_MULTIPLAYERINDOSBOX_H
#define QUENTHRA_TESTS_E2E_MULTIPLAYERINDOSBOX_H

#include <gtest/gtest.h>
#include <windows.h>

#include "tests/driver/Driver.h"
#include "tests/e2e/DosStandIns.h"
#include "tests/e2e/NetworkDialog.h"
#include "tests/e2e/Session.h"

namespace e2e {

class MultiPlayerInDosBox : public DialogTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(DialogTest::SetUp());
    ASSERT_TRUE(MakeDosGame(session_.Folder()));
    ASSERT_TRUE(CopyFileA(Win32StandIn("dosbox.exe").c_str(),
                          session_.Folder().File("dosbox.exe").c_str(), FALSE));
    ASSERT_EQ(driver::Click(dialog_, IDC_MODE_MULTI), driver::Reply::kReturned);
  }

  // Play, or the button given, up to the question.
  HWND Ask(int button = IDC_PLAY) {
    driver::Click(dialog_, button, driver::kModalOpens);
    return WaitForNetworkDialog(session_.Program().Pid());
  }
};

}  // namespace e2e

#endif
