// floor.exe: the least a program can do to show Quenthra's main dialog. It
// runs the same template from the same resources with nothing of the real
// program behind it, so that what the benchmark measures above this floor is
// the program's own cost. Given a command line, its Play starts that line,
// as the least a launcher can do on a click. Keep it that way: nothing here
// but showing the dialog, starting the line and closing.
#include <windows.h>

#include <string>

#include "res/resource.h"

namespace {

void StartLine(const std::string& line) {
  std::string buffer = line;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                     &process)) {
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
}

INT_PTR CALLBACK FloorDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      if (LOWORD(wParam) == IDC_PLAY) {
        if (const auto* line = reinterpret_cast<const char*>(GetWindowLongPtrA(dialog, DWLP_USER));
            line != nullptr && *line != '\0') {
          StartLine(line);
        }
        return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR line, int) {
  DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_MAIN), nullptr, FloorDialogProc,
                  reinterpret_cast<LPARAM>(line));
  return 0;
}
