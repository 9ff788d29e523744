// The core's ProgramRunner on Windows: CreateProcess, no command
// interpreter. While it waits for a program's end it keeps answering this
// thread's windows, so that the dialog the wait began in repaints and the
// system never takes it for hung; a WaitingWindow is told when the wait
// begins and ends, and may ask for it to be given up. A program given a
// moment that runs on is watched from the system's thread pool, and a
// window is sent a message when it ends.
//
//   runner.WaitIn(&dialog);                      // the dialog is a WaitingWindow
//   runner.TellEndsTo(dialog.GetSafeHwnd(), kProgramEnded);
//   runner.Run({line, Wait::kUntilEnded, {}}, {});
#ifndef QUENTHRA_PLATFORM_WIN32PROGRAMRUNNER_H
#define QUENTHRA_PLATFORM_WIN32PROGRAMRUNNER_H

#include <windows.h>

#include <vector>

#include "core/OperatingSystem.h"

// The window that stands still while a program it started runs.
class WaitingWindow {
 public:
  // The program has started, and no message has been answered since: from
  // now on the window takes no input and shows that it waits.
  virtual void WaitBegins() = 0;
  // Asked after every round of messages the wait has answered: true when
  // the player asked for Quenthra to end and insists, so the wait is given
  // up with the program still running.
  virtual bool EndWanted() = 0;
  // The program has ended, or the wait was given up.
  virtual void WaitEnds() = 0;

 protected:
  ~WaitingWindow() = default;
};

// Takes the keyboard and mouse input queued for this thread's windows out
// of the queue unanswered, as the wait for a program's end does: what the
// player did while a window took none, and meant for it then. A quit met on
// the way is posted again.
void DropQueuedInput();

class Win32ProgramRunner final : public ProgramRunner {
 public:
  Win32ProgramRunner() = default;
  Win32ProgramRunner(const Win32ProgramRunner&) = delete;
  Win32ProgramRunner& operator=(const Win32ProgramRunner&) = delete;
  ~Win32ProgramRunner();

  // The window told of every wait for a program's end; none to tell none.
  void WaitIn(WaitingWindow* window) { window_ = window; }
  // The window posted `message` whenever a watched program has ended; set
  // before the first start, and kept.
  void TellEndsTo(HWND window, UINT message) {
    endsWindow_ = window;
    endsMessage_ = message;
  }

  Result Run(const ProgramStart& start, const WhenRunning& whenRunning) override;
  bool StillRuns(const ProcessIdentity& process) override;
  std::vector<EndedProgram> TakeEnded() override;

 private:
  struct Watched {
    HANDLE process;
    HANDLE wait;
    ProcessIdentity identity;
  };
  static void CALLBACK Ended(void* runner, BOOLEAN timedOut);

  WaitingWindow* window_ = nullptr;
  HWND endsWindow_ = nullptr;
  UINT endsMessage_ = 0;
  std::vector<Watched> watched_;
};

#endif
