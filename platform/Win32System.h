// The core's operating-system interfaces on Windows.
#ifndef QUENTHRA_PLATFORM_WIN32SYSTEM_H
#define QUENTHRA_PLATFORM_WIN32SYSTEM_H

#include <windows.h>

#include "core/OperatingSystem.h"

class Win32FileSystem final : public FileSystem {
 public:
  bool IsFile(const std::string& name) override;
  OsStatus RenameNoReplace(const std::string& from, const std::string& to) override;
};

class Win32ProgramRunner final : public ProgramRunner {
 public:
  Result Run(const std::string& commandLine, Wait wait) override;
};

// A named mutex for the current folder's full path. The system releases a
// mutex whose owner ends, however it ends, and a later TryHold takes it over.
class Win32FolderLock final : public FolderLock {
 public:
  Win32FolderLock() = default;
  Win32FolderLock(const Win32FolderLock&) = delete;
  Win32FolderLock& operator=(const Win32FolderLock&) = delete;
  ~Win32FolderLock();

  bool TryHold() override;
  void Release() override;

 private:
  HANDLE mutex_ = nullptr;
};

// The folder names are resolved against: the process's current directory.
std::string CurrentFolder();

// Whether starting a DOS program directly can work here: a 32-bit Windows
// runs it itself and Wine hands it to its DOSBox, while a 64-bit Windows
// refuses it outright.
bool SystemRunsDosPrograms();

#endif
