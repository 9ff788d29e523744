#include "frame/Win32ControlAccess.h"

namespace frame {

namespace {

std::string WindowText(HWND window) {
  const int length = GetWindowTextLengthA(window);
  if (length <= 0) {
    return {};
  }
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const int copied = GetWindowTextA(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return text;
}

}  // namespace

std::string Win32ControlAccess::GetText(int id) { return WindowText(GetDlgItem(dialog_, id)); }

void Win32ControlAccess::SetText(int id, const std::string& text) {
  SetDlgItemTextA(dialog_, id, text.c_str());
}

bool Win32ControlAccess::IsChecked(int id) {
  return IsDlgButtonChecked(dialog_, id) == BST_CHECKED;
}

void Win32ControlAccess::SetChecked(int id, bool checked) {
  CheckDlgButton(dialog_, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

bool Win32ControlAccess::SelectItemStartingWith(int id, const std::string& prefix) {
  // CB_SELECTSTRING is the platform's own case-insensitive prefix search.
  return SendDlgItemMessageA(dialog_, id, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                             reinterpret_cast<LPARAM>(prefix.c_str())) != CB_ERR;
}

std::vector<int> Win32ControlAccess::RadioGroup(int firstId) {
  // A group runs in creation order up to the next control that starts a
  // group of its own; only the radio buttons in it count.
  std::vector<int> ids;
  HWND control = GetDlgItem(dialog_, firstId);
  while (control != nullptr) {
    if (SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
      ids.push_back(GetDlgCtrlID(control));
    }
    control = GetWindow(control, GW_HWNDNEXT);
    if (control != nullptr && (GetWindowLongA(control, GWL_STYLE) & WS_GROUP) != 0) {
      break;
    }
  }
  return ids;
}

void Win32ControlAccess::LimitText(int id, int maxChars) {
  SendDlgItemMessageA(dialog_, id, EM_LIMITTEXT, static_cast<WPARAM>(maxChars), 0);
}

void Win32ControlAccess::Warn(const std::string& message) {
  const std::string caption = WindowText(dialog_);
  MessageBoxA(dialog_, message.c_str(), caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

void Win32ControlAccess::FocusAndSelectAll(int id) {
  HWND control = GetDlgItem(dialog_, id);
  if (control != nullptr) {
    SetFocus(control);
    SendMessageA(control, EM_SETSEL, 0, -1);
  }
}

}  // namespace frame
