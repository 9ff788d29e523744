#include "platform/LinuxFileSystem.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/PosixError.h"

bool LinuxFileSystem::IsFile(const std::string& name) {
  struct stat info {};
  return stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

OsStatus LinuxFileSystem::RenameNoReplace(const std::string& from, const std::string& to) {
  // Plain rename() replaces an existing target, which would destroy one of
  // the two art files whenever a layout is half swapped.
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return OsStatus::Success();
  }
  if (errno != EINVAL && errno != ENOSYS) {
    return OsStatus::Failure(PosixError(errno));
  }
  // File systems without RENAME_NOREPLACE: a hard link fails on an existing
  // target as well.
  if (link(from.c_str(), to.c_str()) != 0 || unlink(from.c_str()) != 0) {
    return OsStatus::Failure(PosixError(errno));
  }
  return OsStatus::Success();
}
