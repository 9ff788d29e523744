#include "platform/Win32ProgramRunner.h"

#include <windows.h>

#include <optional>
#include <vector>

#include "platform/Win32Error.h"

namespace {

// Time enough for a program that cannot run at all to end: under Wine a DOS
// program without an emulator to hand it to ends after about 0.1 s.
constexpr DWORD kBriefWaitMs = 1'000;

// STATUS_OBJECT_NAME_NOT_FOUND: Wine's exit status for a DOS program when
// no DOSBox is installed for it to be handed to.
constexpr DWORD kWineFoundNoDosBox = 0xC0000034;

std::optional<std::uint32_t> ExitCodeIfEnded(HANDLE process) {
  DWORD code = 0;
  if (GetExitCodeProcess(process, &code) == 0 || code == STILL_ACTIVE) {
    return std::nullopt;
  }
  return code;
}

// What 64-bit Windows answers for a DOS program (ERROR_BAD_EXE_FORMAT,
// ERROR_EXE_MACHINE_TYPE_MISMATCH), and what Wine answers when its DOS
// runner is not there (ERROR_MOD_NOT_FOUND: the program's own file is
// there to be started, so the missing module is the runner).
OsError StartError(DWORD code) {
  OsError error = Win32Error(code);
  if (code == ERROR_BAD_EXE_FORMAT || code == ERROR_EXE_MACHINE_TYPE_MISMATCH ||
      code == ERROR_MOD_NOT_FOUND) {
    error.kind = OsError::Kind::kCannotRun;
  }
  return error;
}

// The player's keyboard and mouse input, in the client area and on the
// frame, by the ranges of the messages that carry it.
struct MessageRange {
  UINT first;
  UINT last;
};
constexpr MessageRange kPlayerInput[] = {
    {WM_KEYFIRST, WM_KEYLAST},
    {WM_MOUSEFIRST, WM_MOUSELAST},
    {WM_NCMOUSEMOVE, WM_NCXBUTTONDBLCLK},
};

// Input for this thread's windows while a game runs: the window takes none
// then, and handled later it would start the game again. Alt+F4 goes
// through: it is the keyboard's close, which the window answers with a
// question, as it answers the task bar's.
bool IsDroppedInput(const MSG& message) {
  const UINT id = message.message;
  if (id == WM_SYSKEYDOWN && message.wParam == VK_F4 &&
      (HIWORD(message.lParam) & KF_ALTDOWN) != 0) {
    return false;
  }
  for (const MessageRange& range : kPlayerInput) {
    if (id >= range.first && id <= range.last) {
      return true;
    }
  }
  return false;
}

struct WaitEnd {
  // The player asked for Quenthra to end and insisted.
  bool givenUp = false;
  // A quit was posted to this thread meanwhile, by this program or another.
  bool quitPosted = false;
};

// Waits for the process to end and meanwhile answers what comes for this
// thread: paints, timers, messages sent by other programs and the system's
// questions, so the window stays drawn and is never shown as "Not
// Responding". A quit posted meanwhile is taken out of the queue and
// answered once the play is over: left there, it would end every message
// box the play still shows, and the dialog with the art swapped.
WaitEnd WaitAnswering(HANDLE process, WaitingWindow* window) {
  WaitEnd end;
  for (;;) {
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        end.quitPosted = true;
      } else if (!IsDroppedInput(message)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
      }
    }
    // A game that has just ended needs no question.
    if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0) {
      break;
    }
    if (window != nullptr && window->EndWanted()) {
      end.givenUp = true;
      break;
    }
    const DWORD woken =
        MsgWaitForMultipleObjectsEx(1, &process, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (woken == WAIT_OBJECT_0) {
      break;
    }
    if (woken != WAIT_OBJECT_0 + 1) {
      // The wait itself failed: all that is left is to wait as before.
      WaitForSingleObject(process, INFINITE);
      break;
    }
  }
  return end;
}

// The window is told of the wait from the game's start until Run returns,
// however the wait ends.
class WaitShown {
 public:
  explicit WaitShown(WaitingWindow* window) : window_(window) {
    if (window_ != nullptr) {
      window_->WaitBegins();
    }
  }
  WaitShown(const WaitShown&) = delete;
  WaitShown& operator=(const WaitShown&) = delete;
  ~WaitShown() {
    if (window_ != nullptr) {
      window_->WaitEnds();
    }
  }

 private:
  WaitingWindow* window_;
};

std::uint64_t StartTime(HANDLE process) {
  FILETIME created{};
  FILETIME exited{};
  FILETIME kernel{};
  FILETIME user{};
  if (GetProcessTimes(process, &created, &exited, &kernel, &user) == 0) {
    return 0;
  }
  return (std::uint64_t{created.dwHighDateTime} << 32) | created.dwLowDateTime;
}

}  // namespace

void DropQueuedInput() {
  MSG message{};
  // A quit comes out of the queue whatever the range asked for; it is put
  // back for the window's own loop.
  std::optional<WPARAM> quit;
  for (const MessageRange& range : kPlayerInput) {
    while (PeekMessageA(&message, nullptr, range.first, range.last, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        quit = message.wParam;
        break;
      }
    }
  }
  if (quit) {
    PostQuitMessage(static_cast<int>(*quit));
  }
}

ProgramRunner::Result Win32ProgramRunner::Run(const ProgramStart& start,
                                              const WhenRunning& whenRunning) {
  // CreateProcess splits off the program as WinExec does, honouring the
  // quotes around a path with blanks, and may write into the buffer.
  std::vector<char> buffer(start.commandLine.begin(), start.commandLine.end());
  buffer.push_back('\0');
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOW;
  PROCESS_INFORMATION process{};
  const char* folder = start.workingFolder.empty() ? nullptr : start.workingFolder.c_str();
  if (CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, folder, &startup,
                     &process) == 0) {
    return {OsStatus::Failure(StartError(GetLastError())), std::nullopt};
  }
  CloseHandle(process.hThread);
  // Once the game has started, not before: a start that fails shows no
  // wait, and the window's work of showing it is not between the click and
  // the game. Nothing the player does reaches the window until the wait
  // below answers its messages, and that drops the input.
  const WaitShown shown(start.wait == Wait::kUntilEnded ? window_ : nullptr);
  // Asked of the system only where it is needed: a journal to keep, or an
  // end to watch for. A start that needs neither makes no more requests.
  std::optional<ProcessIdentity> identity;
  if (whenRunning || start.wait == Wait::kBriefly) {
    identity = ProcessIdentity{process.dwProcessId, StartTime(process.hProcess)};
  }
  if (whenRunning) {
    whenRunning(*identity);
  }

  WaitEnd end;
  switch (start.wait) {
    case Wait::kNo:
      break;
    case Wait::kBriefly:
      WaitForSingleObject(process.hProcess, kBriefWaitMs);
      break;
    case Wait::kUntilEnded:
      end = WaitAnswering(process.hProcess, window_);
      break;
  }
  Result result{OsStatus::Success(),
                start.wait == Wait::kNo ? std::nullopt : ExitCodeIfEnded(process.hProcess)};
  result.waitGivenUp = end.givenUp;
  result.endAsked = end.quitPosted;
  result.process = identity;
  // Given a moment and running on: its end comes later, from the pool.
  HANDLE wait = nullptr;
  if (start.wait == Wait::kBriefly && !result.exitCode && endsWindow_ != nullptr &&
      RegisterWaitForSingleObject(&wait, process.hProcess, &Win32ProgramRunner::Ended, this,
                                  INFINITE, WT_EXECUTEONLYONCE) != 0) {
    watched_.push_back({process.hProcess, wait, *identity});
  } else {
    CloseHandle(process.hProcess);
  }
  // Wine started the DOS program and found nothing to run it in: to the
  // player that is a start that failed for want of a DOS runner, whether
  // Quenthra gave it a moment or waited for it to its end.
  if (start.wait != Wait::kNo && result.exitCode == kWineFoundNoDosBox) {
    OsError error = Win32Error(ERROR_BAD_EXE_FORMAT);
    error.kind = OsError::Kind::kCannotRun;
    error.code = kWineFoundNoDosBox;
    result.start = OsStatus::Failure(std::move(error));
  }
  return result;
}

bool Win32ProgramRunner::StillRuns(const ProcessIdentity& process) {
  HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process.id);
  if (handle == nullptr) {
    // Gone, or not ours to look at: one that is not ours to look at is not
    // a game this player started.
    return false;
  }
  DWORD code = 0;
  const bool runs = GetExitCodeProcess(handle, &code) != 0 && code == STILL_ACTIVE &&
                    StartTime(handle) == process.startTime;
  CloseHandle(handle);
  return runs;
}

// On a thread of the pool: only the window's own thread may look at what
// the runner keeps.
void CALLBACK Win32ProgramRunner::Ended(void* runner, BOOLEAN) {
  const auto* self = static_cast<const Win32ProgramRunner*>(runner);
  PostMessageA(self->endsWindow_, self->endsMessage_, 0, 0);
}

std::vector<EndedProgram> Win32ProgramRunner::TakeEnded() {
  std::vector<EndedProgram> ended;
  std::erase_if(watched_, [&ended](const Watched& watched) {
    const std::optional<std::uint32_t> code = ExitCodeIfEnded(watched.process);
    if (!code) {
      return false;
    }
    // Waits for the callback, which has run or is about to, to be done.
    UnregisterWaitEx(watched.wait, INVALID_HANDLE_VALUE);
    CloseHandle(watched.process);
    ended.push_back({watched.identity, *code});
    return true;
  });
  return ended;
}

Win32ProgramRunner::~Win32ProgramRunner() {
  for (const Watched& watched : watched_) {
    UnregisterWaitEx(watched.wait, INVALID_HANDLE_VALUE);
    CloseHandle(watched.process);
  }
}
