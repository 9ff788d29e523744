// The core's FileStore over POSIX files, for the native build and its tests.
#ifndef QUENTHRA_PLATFORM_LINUXFILESTORE_H
#define QUENTHRA_PLATFORM_LINUXFILESTORE_H

#include "core/OperatingSystem.h"

class LinuxFileStore final : public FileStore {
 public:
  CreatedFile CreateBeside(const std::string& target) override;
  OsStatus Replace(const std::string& from, const std::string& to) override;
  void Remove(const std::string& name) override;
  OsStatus MakeFolders(const std::string& folder) override;

 private:
  unsigned counter_ = 0;
};

#endif
