// errno as OsError, worded by the C library.
#ifndef QUENTHRA_PLATFORM_POSIXERROR_H
#define QUENTHRA_PLATFORM_POSIXERROR_H

#include "core/OsError.h"

OsError PosixError(int error);

#endif
