// FakeGameFilesUi: the dialog side of the game-file steps, scripted. It
// answers the file dialog with a prepared pick (or Cancel) and writes every
// message box and dialog into an EventLog.
#ifndef QUENTHRA_TESTS_UNIT_FILES_FAKEGAMEFILESUI_H
#define QUENTHRA_TESTS_UNIT_FILES_FAKEGAMEFILESUI_H

#include <optional>
#include <string>
#include <vector>

#include "files/GameFilesUi.h"
#include "tests/unit/support/EventLog.h"

inline std::string MessageEvent(const std::string& text, const std::string& caption,
                                MessageIcon icon) {
  return std::string("message ") + (icon == MessageIcon::Information ? "information" : "stop") +
         " [" + caption + "] [" + text + "]";
}

inline std::string WarningEvent(const std::string& text) { return "warning [" + text + "]"; }

class FakeGameFilesUi final : public GameFilesUi {
 public:
  explicit FakeGameFilesUi(EventLog& log) : log_(log) {}

  void ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon) override {
    log_.push_back(MessageEvent(text, caption, icon));
  }

  void Warn(const std::string& text) override { log_.push_back(WarningEvent(text)); }

  std::optional<frame::PickedFile> RunFileDialog(const frame::FileDialogRequest& request) override {
    log_.push_back(request.kind == frame::FileDialogRequest::Kind::kOpen ? "open dialog"
                                                                         : "save dialog");
    requests.push_back(request);
    return pick;
  }

  std::optional<frame::PickedFile> pick;  // Cancel unless set
  std::vector<frame::FileDialogRequest> requests;

 private:
  EventLog& log_;
};

#endif
