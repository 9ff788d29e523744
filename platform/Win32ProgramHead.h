// Reading the bytes ClassifyProgram needs from a program file on Windows.
#ifndef QUENTHRA_PLATFORM_WIN32PROGRAMHEAD_H
#define QUENTHRA_PLATFORM_WIN32PROGRAMHEAD_H

#include <optional>
#include <string>

#include "core/ProgramKind.h"

// Nothing when the file cannot be opened. A game or an installer that has
// the file open does not keep it from being read.
std::optional<ProgramHead> ReadProgramHead(const std::string& path);

#endif
