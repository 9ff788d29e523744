// Window: a window handle with the few operations the program performs on
// a control it got from GetDlgItem. A null handle makes every call a no-op.
#ifndef QUENTHRA_FRAME_WINDOW_H
#define QUENTHRA_FRAME_WINDOW_H

#include <windows.h>

namespace frame {

class Window {
 public:
  explicit Window(HWND handle = nullptr) : handle_(handle) {}

  HWND GetSafeHwnd() const { return handle_; }
  void EnableWindow(bool enable) const {
    if (handle_ != nullptr) {
      ::EnableWindow(handle_, enable ? TRUE : FALSE);
    }
  }
  bool IsWindowEnabled() const { return handle_ != nullptr && ::IsWindowEnabled(handle_); }

 private:
  HWND handle_;
};

}  // namespace frame

#endif
