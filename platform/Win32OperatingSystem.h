// Win32OperatingSystem: every one of the core's interfaces to the operating
// system, for Windows, owned in one place and handed out together.
//
//   Win32OperatingSystem system;
//   LaunchGame(settings, engine, history, view, system.Interfaces());
#ifndef QUENTHRA_PLATFORM_WIN32OPERATINGSYSTEM_H
#define QUENTHRA_PLATFORM_WIN32OPERATINGSYSTEM_H

#include "core/OperatingSystem.h"
#include "platform/Win32FileStore.h"
#include "platform/Win32FileSystem.h"
#include "platform/Win32FolderLock.h"
#include "platform/Win32ProgramRunner.h"
#include "platform/Win32SystemQueries.h"

class Win32OperatingSystem {
 public:
  OperatingSystem Interfaces() { return {files_, store_, runner_, lock_, system_}; }
  // The window told of every wait for a game's end.
  void WaitIn(WaitingWindow* window) { runner_.WaitIn(window); }
  // The window posted `message` when a program Play did not wait for ends.
  void TellEndsTo(HWND window, UINT message) { runner_.TellEndsTo(window, message); }

 private:
  Win32FileSystem files_;
  Win32FileStore store_;
  Win32ProgramRunner runner_;
  Win32FolderLock lock_;
  Win32SystemQueries system_;
};

#endif
