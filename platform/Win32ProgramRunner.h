// The core's ProgramRunner on Windows: CreateProcess, no command
// interpreter.
#ifndef QUENTHRA_PLATFORM_WIN32PROGRAMRUNNER_H
#define QUENTHRA_PLATFORM_WIN32PROGRAMRUNNER_H

#include "core/OperatingSystem.h"

class Win32ProgramRunner final : public ProgramRunner {
 public:
  Result Run(const ProgramStart& start, const WhenRunning& whenRunning) override;
  bool StillRuns(const ProcessIdentity& process) override;
};

#endif
