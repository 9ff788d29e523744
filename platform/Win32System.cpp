#include "platform/Win32System.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/InterpreterCommand.h"

bool Win32FileSystem::RenameNoReplace(const std::string& from, const std::string& to) {
  // The run-time's rename moves without MOVEFILE_REPLACE_EXISTING, so it
  // fails on an existing target.
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool Win32FileSystem::Exists(const std::string& name) {
  return GetFileAttributesA(name.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void Win32ProgramRunner::Start(const std::string& commandLine) {
  // CreateProcess splits off the program as WinExec does, honouring the
  // quotes around a path with blanks, and may write into the buffer.
  std::vector<char> buffer(commandLine.begin(), commandLine.end());
  buffer.push_back('\0');
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOW;
  PROCESS_INFORMATION process{};
  if (CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                     &process)) {
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
}

void Win32ProgramRunner::RunAndWait(const std::string& commandLine) {
  [[maybe_unused]] const int status = std::system(InterpreterArgument(commandLine).c_str());
}
