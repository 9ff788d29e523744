// The core's ProgramRunner on Windows: CreateProcess, no command
// interpreter. While it waits for a program's end it keeps answering this
// thread's windows, so that the dialog the wait began in repaints and the
// system never takes it for hung; a WaitingWindow is told when the wait
// begins and ends, and may ask for it to be given up.
//
//   runner.WaitIn(&dialog);                      // the dialog is a WaitingWindow
//   runner.Run({line, Wait::kUntilEnded, {}}, {});
#ifndef QUENTHRA_PLATFORM_WIN32PROGRAMRUNNER_H
#define QUENTHRA_PLATFORM_WIN32PROGRAMRUNNER_H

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

class Win32ProgramRunner final : public ProgramRunner {
 public:
  // The window told of every wait for a program's end; none to tell none.
  void WaitIn(WaitingWindow* window) { window_ = window; }

  Result Run(const ProgramStart& start, const WhenRunning& whenRunning) override;
  bool StillRuns(const ProcessIdentity& process) override;

 private:
  WaitingWindow* window_ = nullptr;
};

#endif
