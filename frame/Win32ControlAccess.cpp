#include "frame/Win32ControlAccess.h"

#include <algorithm>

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

void Win32ControlAccess::Attach(HWND dialog) {
  dialog_ = dialog;
  controls_.clear();
  groups_.clear();
}

HWND Win32ControlAccess::Control(int id) {
  for (const auto& [known, window] : controls_) {
    if (known == id) {
      return window;
    }
  }
  HWND window = dialog_ != nullptr ? GetDlgItem(dialog_, id) : nullptr;
  if (dialog_ != nullptr) {
    controls_.emplace_back(id, window);
  }
  return window;
}

std::string Win32ControlAccess::GetText(int id) { return WindowText(Control(id)); }

void Win32ControlAccess::SetText(int id, const std::string& text) {
  SetWindowTextA(Control(id), text.c_str());
}

bool Win32ControlAccess::IsChecked(int id) {
  return SendMessageA(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Win32ControlAccess::SetChecked(int id, bool checked) {
  HWND control = Control(id);
  const auto style = static_cast<WPARAM>(GetWindowLongA(control, GWL_STYLE));
  if (!checked || (style & BS_TYPEMASK) != BS_AUTORADIOBUTTON) {
    SendMessageA(control, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    return;
  }
  // Checked, an automatic radio button walks its whole group to uncheck
  // the others, and under Wine every step of the walk asks the window
  // server; the mode group's walk made up most of the start-up's own cost.
  // The exchange sets each button of the group itself, so this one is
  // checked as a plain radio button, then made automatic again for clicks.
  SendMessageA(control, BM_SETSTYLE, (style & ~WPARAM{BS_TYPEMASK}) | BS_RADIOBUTTON, FALSE);
  SendMessageA(control, BM_SETCHECK, BST_CHECKED, 0);
  // As it is now: the check gave it the tab stop.
  const auto checkedStyle = static_cast<WPARAM>(GetWindowLongA(control, GWL_STYLE));
  SendMessageA(control, BM_SETSTYLE, (checkedStyle & ~WPARAM{BS_TYPEMASK}) | BS_AUTORADIOBUTTON,
               FALSE);
}

bool Win32ControlAccess::SelectItemStartingWith(int id, const std::string& prefix) {
  // CB_SELECTSTRING is the platform's own case-insensitive prefix search.
  return SendMessageA(Control(id), CB_SELECTSTRING, static_cast<WPARAM>(-1),
                      reinterpret_cast<LPARAM>(prefix.c_str())) != CB_ERR;
}

std::vector<int> Win32ControlAccess::RadioGroup(int firstId) {
  for (const auto& [first, ids] : groups_) {
    if (first == firstId) {
      return ids;
    }
  }
  // A group runs in creation order up to the next control that starts a
  // group of its own; only the radio buttons in it count.
  std::vector<int> ids;
  HWND control = Control(firstId);
  while (control != nullptr) {
    if (SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
      const int id = GetDlgCtrlID(control);
      ids.push_back(id);
      // The walk has the button's window at hand: no lookup of its own later.
      if (std::find_if(controls_.begin(), controls_.end(),
                       [id](const auto& known) { return known.first == id; }) == controls_.end()) {
        controls_.emplace_back(id, control);
      }
    }
    control = GetWindow(control, GW_HWNDNEXT);
    if (control != nullptr && (GetWindowLongA(control, GWL_STYLE) & WS_GROUP) != 0) {
      break;
    }
  }
  if (dialog_ != nullptr) {
    groups_.emplace_back(firstId, ids);
  }
  return ids;
}

void Win32ControlAccess::LimitText(int id, int maxChars) {
  SendMessageA(Control(id), EM_LIMITTEXT, static_cast<WPARAM>(maxChars), 0);
}

void Win32ControlAccess::Warn(const std::string& message) {
  const std::string caption = WindowText(dialog_);
  MessageBoxA(dialog_, message.c_str(), caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

void Win32ControlAccess::FocusAndSelectAll(int id) {
  HWND control = Control(id);
  if (control != nullptr) {
    SetFocus(control);
    SendMessageA(control, EM_SETSEL, 0, -1);
  }
}

}  // namespace frame
