// The core's operating-system interfaces on POSIX systems, for the native
// build and its tests.
#ifndef QUENTHRA_PLATFORM_POSIXSYSTEM_H
#define QUENTHRA_PLATFORM_POSIXSYSTEM_H

#include "core/OperatingSystem.h"

class PosixFileSystem final : public FileSystem {
 public:
  bool RenameNoReplace(const std::string& from, const std::string& to) override;
  bool Exists(const std::string& name) override;
};

// The command line is handed to /bin/sh, the interpreter of these systems.
class PosixProgramRunner final : public ProgramRunner {
 public:
  void Start(const std::string& commandLine) override;
  void RunAndWait(const std::string& commandLine) override;
};

#endif
