// The network game's question from the test's side: the dialog found among
// the program's windows (its warnings share its caption), filled in as a
// player leaves it, and closed.
#ifndef QUENTHRA_TESTS_E2E_NETWORKDIALOG_H
#define QUENTHRA_TESTS_E2E_NETWORKDIALOG_H

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/driver/Driver.h"
#include "tests/e2e/Session.h"

namespace e2e {

inline constexpr char kNetworkCaption[] = "Network Game";

// The dialog of `pid`, once it is up and answers; nullptr if it did not
// come in time.
HWND WaitForNetworkDialog(DWORD pid, driver::Duration timeout = driver::kDefaultTimeout);

// What the player chooses; what is left unset stays as the dialog offers it.
struct NetworkChoice {
  std::optional<int> role = {};  // IDC_NETWORK_HOST or IDC_NETWORK_JOIN
  std::optional<std::string> address = {};
  std::optional<std::string> port = {};
  std::optional<int> link = {};             // IDC_NETWORK_IPX or IDC_NETWORK_CABLE
  std::optional<std::string> players = {};  // a port's
};

// Clicks the buttons and sets the texts of the choice.
testing::AssertionResult Fill(HWND dialog, const NetworkChoice& choice);

// Clicks OK or Cancel; true once the dialog is gone.
testing::AssertionResult Close(HWND dialog, int button);

// Clicks Play or Generate Batch File in the main dialog and answers the
// question that follows with OK on the choice.
testing::AssertionResult ClickAndAnswer(Session& session, int button,
                                        const NetworkChoice& choice = {});

// The network game's settings a DOSBox line names: what follows its last
// -conf; empty when it names none.
std::string LastConfiguration(const std::vector<std::string>& arguments);

}  // namespace e2e

#endif
