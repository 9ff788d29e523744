// Finding a process's top-level windows, and the common file dialogs.
#include "tests/driver/Driver.h"
#include "tests/driver/Internal.h"

namespace driver {

std::string ClassName(HWND window) {
  char name[256];
  const int length = GetClassNameA(window, name, sizeof name);
  return std::string(name, static_cast<std::size_t>(std::max(length, 0)));
}

std::string Caption(HWND window) {
  char text[1024];
  const int length = GetWindowTextA(window, text, sizeof text);
  return std::string(text, static_cast<std::size_t>(std::max(length, 0)));
}

namespace {

struct WindowSearch {
  DWORD pid;
  bool visibleOnly;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM parameter) {
  auto& search = *reinterpret_cast<WindowSearch*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search.pid && (!search.visibleOnly || IsWindowVisible(window))) {
    search.found.push_back(window);
  }
  return TRUE;
}

}  // namespace

std::vector<HWND> TopLevelWindows(DWORD pid, bool visibleOnly) {
  WindowSearch search{pid, visibleOnly, {}};
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND WaitForWindowWhere(DWORD pid, const std::function<bool(HWND)>& accept, Duration timeout) {
  HWND match = nullptr;
  WaitUntil(
      [&] {
        for (HWND window : TopLevelWindows(pid)) {
          if (accept(window)) {
            match = window;
            return true;
          }
        }
        return false;
      },
      timeout);
  return match;
}

HWND WaitForWindow(DWORD pid, std::string_view className, std::optional<std::string_view> caption,
                   Duration timeout) {
  return WaitForWindowWhere(
      pid,
      [&](HWND window) {
        return ClassName(window) == className && (!caption || Caption(window) == *caption);
      },
      timeout);
}

bool WaitForWindowGone(HWND window, Duration timeout) {
  return WaitUntil([window] { return !IsWindow(window) || !IsWindowVisible(window); }, timeout);
}

bool IsFileDialog(HWND window) {
  return ClassName(window) == "#32770" && (GetDlgItem(window, kFileTypeCombo) != nullptr ||
                                           GetDlgItem(window, kFileNameCombo) != nullptr ||
                                           GetDlgItem(window, kFileNameEdit) != nullptr);
}

namespace {

HWND FileNameBox(HWND dialog) {
  if (HWND combo = GetDlgItem(dialog, kFileNameCombo)) {
    return combo;
  }
  return GetDlgItem(dialog, kFileNameEdit);
}

// A file dialog that a name can be given to: not still being made, and not
// behind a message box of its own.
bool TakesAName(HWND dialog) {
  const HWND box = FileNameBox(dialog);
  return IsFileDialog(dialog) && IsWindowEnabled(dialog) && box != nullptr &&
         IsWindowVisible(box) && IsWindowEnabled(box);
}

}  // namespace

HWND WaitForFileDialog(DWORD pid, Duration timeout) {
  const HWND dialog = WaitForWindowWhere(pid, TakesAName, timeout);
  // Shown, the dialog has done its start; answering, its thread is in the
  // dialog's loop, which takes the name and then the confirmation in order.
  return dialog != nullptr && Responsive(dialog, timeout) ? dialog : nullptr;
}

std::optional<std::vector<std::string>> FileDialogFilters(HWND dialog) {
  return ComboItems(dialog, kFileTypeCombo);
}

std::optional<std::string> FileDialogName(HWND dialog) {
  HWND box = FileNameBox(dialog);
  if (box == nullptr) {
    return std::nullopt;
  }
  return Text(box);
}

bool SetFileDialogName(HWND dialog, std::string_view name) {
  const HWND box = FileNameBox(dialog);
  return box != nullptr && WaitUntil([&] { return SetText(box, name) && Text(box) == name; });
}

bool ConfirmFileDialog(HWND dialog) { return AnswerMessageBox(dialog, IDOK); }

bool CancelFileDialog(HWND dialog) { return AnswerMessageBox(dialog, IDCANCEL); }

}  // namespace driver
