#include "frame/DialogCore.h"

namespace frame {

namespace {

class ExchangeScope {
 public:
  explicit ExchangeScope(int& running) : running_(running) { ++running_; }
  ExchangeScope(const ExchangeScope&) = delete;
  ExchangeScope& operator=(const ExchangeScope&) = delete;
  ~ExchangeScope() { --running_; }

 private:
  int& running_;
};

}  // namespace

bool DialogCore::UpdateData(bool saveAndValidate) {
  const ExchangeScope scope(exchangesRunning_);
  DataExchange dx(Controls(), saveAndValidate);
  DoDataExchange(dx);
  return !dx.Failed();
}

bool DialogCore::RouteMessage(const Message& message, MessageResult& result) {
  // A command with a control's handle is that control's notification;
  // without one it comes from a menu, an accelerator or the dialog manager.
  const bool fromControl = message.id == kCommandMessage && message.lParam != 0;
  if ((fromControl && exchangesRunning_ > 0) || (message.id == kCommandMessage && commandsHeld_)) {
    result = 0;
    return true;
  }
  const MessageMapEntry* entry = FindEntry(GetMessageMap(), message);
  if (entry == nullptr) {
    return false;
  }
  // A handler may run a nested modal loop whose messages come through here
  // too; each message keeps its own request for the default processing.
  const bool outerRequest = defaultRequested_;
  defaultRequested_ = false;
  result = entry->invoke(*this, message);
  const bool wantsDefault = defaultRequested_;
  defaultRequested_ = outerRequest;
  return !wantsDefault;
}

}  // namespace frame
