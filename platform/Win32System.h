// The core's operating-system interfaces on Windows.
#ifndef QUENTHRA_PLATFORM_WIN32SYSTEM_H
#define QUENTHRA_PLATFORM_WIN32SYSTEM_H

#include "core/OperatingSystem.h"

class Win32FileSystem final : public FileSystem {
 public:
  bool RenameNoReplace(const std::string& from, const std::string& to) override;
  bool Exists(const std::string& name) override;
};

class Win32ProgramRunner final : public ProgramRunner {
 public:
  void Start(const std::string& commandLine) override;
  void RunAndWait(const std::string& commandLine) override;
};

#endif
