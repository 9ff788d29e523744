#include "ui/GameWait.h"

#include "core/UserMessages.h"

namespace {

// As long as the dialog template's caption may be.
constexpr int kLongestCaption = 256;

std::string WindowText(HWND window) {
  char text[kLongestCaption] = {};
  GetWindowTextA(window, text, static_cast<int>(sizeof text));
  return text;
}

}  // namespace

bool GameWait::TakeClose() {
  if (!waiting_) {
    return false;
  }
  closeRequested_ = true;
  return true;
}

std::string GameWait::OwnCaption() const {
  if (waiting_ && !ownCaption_.empty()) {
    return ownCaption_;
  }
  return WindowText(dialog_.GetSafeHwnd());
}

// Everything else queued (paints, timers, sent messages) still runs. Any
// message about the play disables the dialog once more while it shows, and
// hands the activation back to it when it closes.
void GameWait::ArtBack() {
  DropQueuedInput();
  if (!disabled_) {
    return;
  }
  disabled_ = false;
  HWND dialog = dialog_.GetSafeHwnd();
  EnableWindow(dialog, TRUE);
  if (ending_) {
    return;
  }
  // The ended game's window handed the activation on while the dialog was
  // disabled, so to some other window; it comes back here, where the play
  // began, as far as the system lets it.
  if (GetForegroundWindow() != dialog) {
    SetForegroundWindow(dialog);
  }
  if (focusBeforeWait_ != nullptr && IsWindow(focusBeforeWait_) && GetActiveWindow() == dialog) {
    SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(focusBeforeWait_), TRUE);
  }
}

void GameWait::EndProgram() {
  ending_ = true;
  dialog_.EndDialog(IDCANCEL);
}

void GameWait::WaitBegins() {
  HWND dialog = dialog_.GetSafeHwnd();
  waiting_ = true;
  closeRequested_ = false;
  dialog_.HoldCommands(true);
  ownCaption_ = WindowText(dialog);
  if (!disabled_) {
    HWND focus = GetFocus();
    focusBeforeWait_ = focus != nullptr && IsChild(dialog, focus) ? focus : nullptr;
    // Disabled, the dialog takes no clicks or keys, and its controls lose
    // the focus until the play has ended.
    EnableWindow(dialog, FALSE);
    disabled_ = true;
  }
  SetWindowTextA(dialog, CaptionWhileTheGameRuns(ownCaption_).c_str());
}

// Asked between the messages the wait answers, not inside the close's own
// handler: a program that sent the close has its answer at once and does
// not wait on the player's.
bool GameWait::EndWanted() {
  if (!closeRequested_) {
    return false;
  }
  const bool end = boxes_.Ask(DescribeEndWhileTheGameRuns());
  // Closes asked for while the question was up were answered with it.
  closeRequested_ = false;
  ending_ = end;
  // The box enables its owner as it closes, whether or not it found it
  // enabled.
  EnableWindow(dialog_.GetSafeHwnd(), FALSE);
  return end;
}

void GameWait::WaitEnds() {
  waiting_ = false;
  dialog_.HoldCommands(false);
  SetWindowTextA(dialog_.GetSafeHwnd(), ownCaption_.c_str());
  // Asked for just as the game ended: with nothing left to wait for, the
  // close goes ahead, once the art is back.
  if (closeRequested_) {
    closeRequested_ = false;
    PostMessageA(dialog_.GetSafeHwnd(), WM_CLOSE, 0, 0);
  }
}
