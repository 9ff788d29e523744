// ControlAccess over a real dialog's child windows.
#ifndef QUENTHRA_FRAME_WIN32CONTROLACCESS_H
#define QUENTHRA_FRAME_WIN32CONTROLACCESS_H

#include <windows.h>

#include "frame/ControlAccess.h"

namespace frame {

class Win32ControlAccess final : public ControlAccess {
 public:
  void Attach(HWND dialog) { dialog_ = dialog; }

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
};

}  // namespace frame

#endif
