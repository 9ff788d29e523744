#include "platform/Win32ProgramRunner.h"

#include <windows.h>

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
  if (whenRunning) {
    whenRunning({process.dwProcessId, StartTime(process.hProcess)});
  }

  switch (start.wait) {
    case Wait::kNo:
      break;
    case Wait::kBriefly:
      WaitForSingleObject(process.hProcess, kBriefWaitMs);
      break;
    case Wait::kUntilEnded:
      WaitForSingleObject(process.hProcess, INFINITE);
      break;
  }
  Result result{OsStatus::Success(),
                start.wait == Wait::kNo ? std::nullopt : ExitCodeIfEnded(process.hProcess)};
  CloseHandle(process.hProcess);
  // Wine started the DOS program and found nothing to run it in: to the
  // player that is a start that failed for want of a DOS runner.
  if (start.wait == Wait::kBriefly && result.exitCode == kWineFoundNoDosBox) {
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
