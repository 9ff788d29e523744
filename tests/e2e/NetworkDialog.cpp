#include "tests/e2e/NetworkDialog.h"

#include <algorithm>

namespace e2e {

HWND WaitForNetworkDialog(DWORD pid, driver::Duration timeout) {
  const HWND dialog = driver::WaitForWindowWhere(
      pid,
      [](HWND window) {
        return driver::ClassName(window) == "#32770" &&
               driver::Caption(window) == kNetworkCaption &&
               driver::Control(window, IDC_NETWORK_HOST) != nullptr;
      },
      timeout);
  return dialog != nullptr && driver::Responsive(dialog) ? dialog : nullptr;
}

testing::AssertionResult Fill(HWND dialog, const NetworkChoice& choice) {
  for (const std::optional<int>& button : {choice.role, choice.link}) {
    if (button && driver::Click(dialog, *button) != driver::Reply::kReturned) {
      return testing::AssertionFailure() << "button " << *button << " did not take the click";
    }
  }
  const std::pair<int, const std::optional<std::string>*> texts[] = {
      {IDC_NETWORK_ADDRESS, &choice.address},
      {IDC_NETWORK_PORT, &choice.port},
      {IDC_NETWORK_PLAYERS, &choice.players}};
  for (const auto& [id, text] : texts) {
    if (*text && !driver::SetText(dialog, id, **text)) {
      return testing::AssertionFailure() << "box " << id << " did not take \"" << **text << '"';
    }
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult Close(HWND dialog, int button) {
  // OK that refuses opens a warning, and the click returns only once it
  // is answered.
  driver::Click(dialog, button, driver::kModalOpens);
  if (!driver::WaitForWindowGone(dialog)) {
    return testing::AssertionFailure() << "the network game's dialog stayed open";
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult ClickAndAnswer(Session& session, int button, const NetworkChoice& choice) {
  driver::Click(session.Dialog(), button, driver::kModalOpens);
  const HWND dialog = WaitForNetworkDialog(session.Program().Pid());
  if (dialog == nullptr) {
    return testing::AssertionFailure() << "no network game's dialog";
  }
  if (testing::AssertionResult filled = Fill(dialog, choice); !filled) {
    return filled;
  }
  return Close(dialog, IDOK);
}

std::string LastConfiguration(const std::vector<std::string>& arguments) {
  const auto last = std::find(arguments.rbegin(), arguments.rend(), "-conf");
  return last == arguments.rend() || last == arguments.rbegin() ? std::string() : *(last - 1);
}

}  // namespace e2e
