// The core's file-system interface on Linux, for the native build and its
// tests.
#ifndef QUENTHRA_PLATFORM_LINUXFILESYSTEM_H
#define QUENTHRA_PLATFORM_LINUXFILESYSTEM_H

#include "core/OperatingSystem.h"

class LinuxFileSystem final : public FileSystem {
 public:
  bool IsFile(const std::string& name) override;
  OsStatus RenameNoReplace(const std::string& from, const std::string& to) override;
};

#endif
