// The core's FolderLock on Windows: a named mutex for the current folder's
// full path. The system releases a mutex whose owner ends, however it
// ends, and a later TryHold takes it over.
#ifndef QUENTHRA_PLATFORM_WIN32FOLDERLOCK_H
#define QUENTHRA_PLATFORM_WIN32FOLDERLOCK_H

#include <windows.h>

#include "core/OperatingSystem.h"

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

#endif
