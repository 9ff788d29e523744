// The core's FileStore over Win32 files.
#ifndef QUENTHRA_PLATFORM_WIN32FILESTORE_H
#define QUENTHRA_PLATFORM_WIN32FILESTORE_H

#include "core/OperatingSystem.h"

class Win32FileStore final : public FileStore {
 public:
  CreatedFile CreateBeside(const std::string& target) override;
  OsStatus Replace(const std::string& from, const std::string& to) override;
  void Remove(const std::string& name) override;
  OsStatus MakeFolders(const std::string& folder) override;

 private:
  unsigned counter_ = 0;
};

#endif
