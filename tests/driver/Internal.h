// What the driver's own files share and its users have no need of.
#ifndef QUENTHRA_TESTS_DRIVER_INTERNAL_H
#define QUENTHRA_TESTS_DRIVER_INTERNAL_H

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "tests/driver/Driver.h"

namespace driver::internal {

using Clock = std::chrono::steady_clock;

inline UINT Milliseconds(Duration duration) {
  return static_cast<UINT>(std::max<Duration::rep>(duration.count(), 1));
}

inline bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()),
                        b.data(), static_cast<int>(b.size())) == CSTR_EQUAL;
}

inline std::string LastError(std::string_view what) {
  return std::string(what) + " failed with error " + std::to_string(GetLastError());
}

// Sends an ANSI message once the window's thread answers; nothing when it
// does not, or when the message itself times out.
std::optional<LRESULT> Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

}  // namespace driver::internal

#endif
