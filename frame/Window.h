// Window: a window handle with the one operation the program performs on a
// control it got from GetDlgItem. A null handle makes the call a no-op.
#ifndef QUENTHRA_FRAME_WINDOW_H
#define QUENTHRA_FRAME_WINDOW_H

#include <windows.h>

namespace frame {

class Window {
 public:
  explicit Window(HWND handle = nullptr) : handle_(handle) {}

  void EnableWindow(bool enable) const {
    if (handle_ != nullptr) {
      ::EnableWindow(handle_, enable ? TRUE : FALSE);
    }
  }

 private:
  HWND handle_;
};

}  // namespace frame

#endif
