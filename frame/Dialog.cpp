#include "frame/Dialog.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "frame/Application.h"
#include "frame/DialogInit.h"
#include "frame/MessageText.h"

namespace frame {

namespace {

std::span<const std::uint8_t> LoadResourceBytes(int id, LPCSTR type) {
  const HINSTANCE instance = Application::ResourceHandle();
  HRSRC found = FindResourceA(instance, MAKEINTRESOURCEA(id), type);
  if (found == nullptr) {
    return {};
  }
  HGLOBAL loaded = LoadResource(instance, found);
  const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (bytes == nullptr) {
    return {};
  }
  return {static_cast<const std::uint8_t*>(bytes), SizeofResource(instance, found)};
}

// These messages hand their answer back as the dialog procedure's own
// result; every other answer goes through DWLP_MSGRESULT.
bool AnswersDirectly(UINT message) {
  switch (message) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
    case WM_INITDIALOG:
      return true;
    default:
      return false;
  }
}

}  // namespace

INT_PTR Dialog::DoModal() {
  // Owned by the main window; the main dialog itself has no window yet, so
  // it finds no owner here.
  return DialogBoxParamA(Application::ResourceHandle(), MAKEINTRESOURCEA(templateId_),
                         Application::MainWindowHandle(), &Dialog::DialogProcedure,
                         reinterpret_cast<LPARAM>(this));
}

int Dialog::MessageBox(const std::string& text, const std::string& caption, UINT type) const {
  return ::MessageBoxA(handle_, BreakLongRuns(text).c_str(), caption.c_str(), type);
}

void Dialog::EndDialog(INT_PTR result) { ::EndDialog(handle_, result); }

BOOL Dialog::OnInitDialog() {
  ExecuteDialogInit();
  UpdateData(false);
  return TRUE;
}

void Dialog::OnOK() {
  if (!UpdateData(true)) {
    return;
  }
  EndDialog(IDOK);
}

void Dialog::OnCancel() { EndDialog(IDCANCEL); }

INT_PTR CALLBACK Dialog::DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* dialog = reinterpret_cast<Dialog*>(lParam);
    SetWindowLongPtrA(window, DWLP_USER, lParam);
    dialog->handle_ = window;
    dialog->controls_.Attach(window);
  }
  auto* dialog = reinterpret_cast<Dialog*>(GetWindowLongPtrA(window, DWLP_USER));
  if (dialog == nullptr) {
    return FALSE;
  }
  const INT_PTR answer = dialog->HandleMessage(message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    dialog->handle_ = nullptr;
    dialog->controls_.Attach(nullptr);
  }
  return answer;
}

INT_PTR Dialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    // Centred first, so that anything the initialisation shows over the
    // still hidden dialog appears where the dialog will.
    if (WantsCentring()) {
      CentreWindow();
    }
    return OnInitDialog();
  }

  MessageResult result = 0;
  if (RouteMessage({message, wParam, lParam}, result)) {
    if (AnswersDirectly(message)) {
      return result;
    }
    SetWindowLongPtrA(handle_, DWLP_MSGRESULT, result);
    return TRUE;
  }

  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDOK:
        OnOK();
        return TRUE;
      case IDCANCEL:
        OnCancel();
        return TRUE;
      default:
        break;
    }
  }
  return FALSE;
}

void Dialog::ExecuteDialogInit() {
  const std::span<const std::uint8_t> resource =
      LoadResourceBytes(templateId_, MAKEINTRESOURCEA(kDialogInitResourceType));
  const std::vector<DialogInitItem> items = ParseDialogInit(resource);
  // Without redrawing, a list box does not recompute its scroll bar for
  // every string added; once turned back on, it does so once. Each control
  // is switched once, however many items it gets.
  std::vector<HWND> filled;
  for (const DialogInitItem& item : items) {
    HWND control = controls_.Control(item.controlId);
    if (std::find(filled.begin(), filled.end(), control) == filled.end()) {
      SendMessageA(control, WM_SETREDRAW, FALSE, 0);
      filled.push_back(control);
    }
  }
  for (const DialogInitItem& item : items) {
    if (item.message == kDialogInitAddString) {
      SendMessageA(controls_.Control(item.controlId), CB_ADDSTRING, 0,
                   reinterpret_cast<LPARAM>(item.text.c_str()));
    }
  }
  for (HWND control : filled) {
    SendMessageA(control, WM_SETREDRAW, TRUE, 0);
  }
}

bool Dialog::WantsCentring() const {
  // Only a template that leaves the position to the program: placed at
  // 0, 0 and asking the dialog manager for no placement of its own.
  const std::span<const std::uint8_t> bytes = LoadResourceBytes(templateId_, RT_DIALOG);
  DWORD style = 0;
  short x = 0;
  short y = 0;
  if (bytes.size() >= sizeof(DLGTEMPLATE)) {
    const auto* plain = reinterpret_cast<const DLGTEMPLATE*>(bytes.data());
    const auto* words = reinterpret_cast<const WORD*>(bytes.data());
    if (words[0] == 1 && words[1] == 0xFFFF && bytes.size() >= 26) {
      // DLGTEMPLATEEX: version, signature, help id, extended style, style,
      // item count, then x and y.
      style = *reinterpret_cast<const DWORD*>(bytes.data() + 12);
      x = *reinterpret_cast<const short*>(bytes.data() + 18);
      y = *reinterpret_cast<const short*>(bytes.data() + 20);
    } else {
      style = plain->style;
      x = plain->x;
      y = plain->y;
    }
  }
  return (style & (DS_CENTER | DS_CENTERMOUSE | DS_ABSALIGN)) == 0 && x == 0 && y == 0;
}

void Dialog::CentreWindow() {
  RECT window{};
  GetWindowRect(handle_, &window);
  const LONG width = window.right - window.left;
  const LONG height = window.bottom - window.top;

  HWND owner = GetWindow(handle_, GW_OWNER);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoA(MonitorFromWindow(owner != nullptr ? owner : handle_, MONITOR_DEFAULTTONEAREST),
                  &monitor);
  const RECT area = monitor.rcWork;

  // Over a visible owner, else in the middle of the work area; kept inside
  // the work area either way.
  RECT centre = area;
  if (owner != nullptr && IsWindowVisible(owner) && !IsIconic(owner)) {
    GetWindowRect(owner, &centre);
  }
  LONG left = (centre.left + centre.right - width) / 2;
  LONG top = (centre.top + centre.bottom - height) / 2;
  if (left + width > area.right) left = area.right - width;
  if (left < area.left) left = area.left;
  if (top + height > area.bottom) top = area.bottom - height;
  if (top < area.top) top = area.top;
  SetWindowPos(handle_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace frame
