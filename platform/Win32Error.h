// The system's error codes as OsError, worded by the system itself.
#ifndef QUENTHRA_PLATFORM_WIN32ERROR_H
#define QUENTHRA_PLATFORM_WIN32ERROR_H

#include <windows.h>

#include "core/OsError.h"

OsError Win32Error(DWORD code);
// GetLastError(), taken before anything else can change it.
OsError LastWin32Error();

#endif
