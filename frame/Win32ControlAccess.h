// ControlAccess over a real dialog's child windows.
#ifndef QUENTHRA_FRAME_WIN32CONTROLACCESS_H
#define QUENTHRA_FRAME_WIN32CONTROLACCESS_H

#include <windows.h>

#include <utility>
#include <vector>

#include "frame/ControlAccess.h"

namespace frame {

class Win32ControlAccess final : public ControlAccess {
 public:
  // The dialog's controls are looked up afresh after each attach.
  void Attach(HWND dialog);

  // The control's window, or none. Each id is looked up once: under Wine
  // every GetDlgItem asks the window server for the dialog's list of
  // children, and the exchange alone addresses some thirty controls.
  HWND Control(int id);

  std::string GetText(int id) override;
  void SetText(int id, const std::string& text) override;
  bool IsChecked(int id) override;
  void SetChecked(int id, bool checked) override;
  bool SelectItemStartingWith(int id, const std::string& prefix) override;
  std::vector<int> RadioGroup(int firstId) override;
  void LimitText(int id, int maxChars) override;
  void Warn(const std::string& message) override;
  void FocusAndSelectAll(int id) override;

 private:
  HWND dialog_ = nullptr;
  std::vector<std::pair<int, HWND>> controls_;
  // A template's groups never change; walking one asks the server for
  // each next window.
  std::vector<std::pair<int, std::vector<int>>> groups_;
};

}  // namespace frame

#endif
