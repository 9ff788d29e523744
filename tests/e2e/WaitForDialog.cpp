// wait_for_dialog CAPTION [SECONDS]: waits until a dialog with that caption
// is on the screen and answers messages, has it paint itself, and prints
// where it is on the screen as WIDTHxHEIGHT+X+Y. The demo uses it to take
// its screenshot at the right moment. Exits 1 on time-out.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 2) {
    return 2;
  }
  const DWORD timeout = (argc > 2 ? static_cast<DWORD>(std::atoi(argv[2])) : 60) * 1000;
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < timeout) {
    HWND dialog = FindWindowA("#32770", argv[1]);
    DWORD_PTR ignored = 0;
    if (dialog != nullptr && IsWindowVisible(dialog) &&
        SendMessageTimeoutA(dialog, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &ignored) != 0) {
      RedrawWindow(dialog, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
      RECT frame{};
      GetWindowRect(dialog, &frame);
      std::printf("%ldx%ld+%ld+%ld\n", frame.right - frame.left, frame.bottom - frame.top,
                  frame.left, frame.top);
      return 0;
    }
    Sleep(50);
  }
  return 1;
}
