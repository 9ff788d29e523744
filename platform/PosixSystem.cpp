#include "platform/PosixSystem.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

extern char** environ;

bool PosixFileSystem::RenameNoReplace(const std::string& from, const std::string& to) {
  // Plain rename() replaces an existing target, which would destroy one of
  // the two art files whenever a layout is half swapped.
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  if (errno != EINVAL && errno != ENOSYS) {
    return false;
  }
  // File systems without RENAME_NOREPLACE: a hard link fails on an existing
  // target as well.
  if (link(from.c_str(), to.c_str()) != 0) {
    return false;
  }
  return unlink(from.c_str()) == 0;
}

bool PosixFileSystem::Exists(const std::string& name) {
  struct stat info {};
  return lstat(name.c_str(), &info) == 0;
}

void PosixProgramRunner::Start(const std::string& commandLine) {
  // The shell runs the program in the background and ends at once; reaping
  // it here leaves no zombie behind, and the program goes on unwatched.
  const std::string background = commandLine + " &";
  char sh[] = "/bin/sh";
  char dashC[] = "-c";
  char* argv[] = {sh, dashC, const_cast<char*>(background.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, sh, nullptr, nullptr, argv, environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
  }
}

void PosixProgramRunner::RunAndWait(const std::string& commandLine) {
  [[maybe_unused]] const int status = std::system(commandLine.c_str());
}
