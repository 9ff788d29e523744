// Real key and mouse events, sent to the foreground window as a user would
// type and click them.
#include <iterator>
#include <utility>
#include <vector>

#include "tests/driver/Driver.h"
#include "tests/driver/Internal.h"

namespace driver {

namespace {

// The window or, while it shows a modal dialog, that dialog: both belong to
// the window's thread and take the keys meant for it.
bool InForeground(HWND window) {
  const HWND foreground = GetForegroundWindow();
  return foreground != nullptr &&
         (foreground == window || GetWindowThreadProcessId(foreground, nullptr) ==
                                      GetWindowThreadProcessId(window, nullptr));
}

INPUT KeyInput(WORD virtualKey, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

void AddKey(std::vector<INPUT>& inputs, WORD virtualKey, unsigned modifiers) {
  constexpr std::pair<unsigned, WORD> kModifierKeys[] = {
      {kShift, VK_SHIFT}, {kControl, VK_CONTROL}, {kAlt, VK_MENU}};
  for (const auto& [modifier, key] : kModifierKeys) {
    if (modifiers & modifier) {
      inputs.push_back(KeyInput(key, false));
    }
  }
  inputs.push_back(KeyInput(virtualKey, false));
  inputs.push_back(KeyInput(virtualKey, true));
  for (auto it = std::rbegin(kModifierKeys); it != std::rend(kModifierKeys); ++it) {
    if (modifiers & it->first) {
      inputs.push_back(KeyInput(it->second, true));
    }
  }
}

void AddUnicode(std::vector<INPUT>& inputs, wchar_t character) {
  for (const bool up : {false, true}) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = static_cast<WORD>(character);
    input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0u);
    inputs.push_back(input);
  }
}

bool SendKeys(HWND window, std::vector<INPUT>& inputs) {
  if (!MakeForeground(window) || inputs.empty()) {
    return false;
  }
  return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

}  // namespace

bool MakeForeground(HWND window, Duration timeout) {
  const HWND top = GetAncestor(window, GA_ROOT);
  return WaitUntil(
      [top] {
        if (InForeground(top)) {
          return true;
        }
        SetForegroundWindow(top);
        return false;
      },
      timeout);
}

bool PressKey(HWND window, WORD virtualKey, unsigned modifiers) {
  std::vector<INPUT> inputs;
  AddKey(inputs, virtualKey, modifiers);
  return SendKeys(window, inputs);
}

bool TypeText(HWND window, std::string_view text) {
  std::vector<INPUT> inputs;
  for (const char c : text) {
    const SHORT key = VkKeyScanA(c);
    if (key != -1) {
      unsigned modifiers = kNoModifier;
      const int shifts = (key >> 8) & 0xFF;
      if (shifts & 1) modifiers |= kShift;
      if (shifts & 2) modifiers |= kControl;
      if (shifts & 4) modifiers |= kAlt;
      AddKey(inputs, static_cast<WORD>(key & 0xFF), modifiers);
    } else {
      wchar_t wide = 0;
      MultiByteToWideChar(CP_ACP, 0, &c, 1, &wide, 1);
      AddUnicode(inputs, wide);
    }
  }
  return SendKeys(window, inputs);
}

bool ClickWithMouse(HWND control, bool bringToForeground) {
  if (bringToForeground && !MakeForeground(control)) {
    return false;
  }
  RECT area{};
  if (!GetWindowRect(control, &area)) {
    return false;
  }
  // Absolute mouse positions run from 0 to 65535 across the primary screen.
  const auto normalised = [](LONG at, int extent) {
    return static_cast<LONG>((static_cast<long long>(at) * 65535) / (extent - 1));
  };
  INPUT inputs[3] = {};
  for (INPUT& input : inputs) {
    input.type = INPUT_MOUSE;
    input.mi.dx = normalised((area.left + area.right) / 2, GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = normalised((area.top + area.bottom) / 2, GetSystemMetrics(SM_CYSCREEN));
  }
  // The press and the release carry the position too. Under Wine a program
  // whose window appeared under the pointer tells the system where the
  // pointer was when it gets round to it, which on a loaded machine can be
  // after the move here: a press without a position of its own then landed
  // wherever that old position was.
  inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  inputs[1].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
  inputs[2].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
  return SendInput(3, inputs, sizeof(INPUT)) == 3;
}

}  // namespace driver
