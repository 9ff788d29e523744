// What the launch needs of the operating system, kept behind small
// interfaces so that the core builds and is tested without it.
#ifndef QUENTHRA_CORE_OPERATINGSYSTEM_H
#define QUENTHRA_CORE_OPERATINGSYSTEM_H

#include <cstdint>
#include <optional>
#include <string>

#include "core/OsError.h"

class FileSystem {
 public:
  // A file, not a folder: a folder that bears an art file's name is no art.
  virtual bool IsFile(const std::string& name) = 0;
  // Renames in place and never replaces: fails, changing nothing, when `to`
  // exists or `from` does not. The art swap depends on that to keep every
  // file's content under some name, whatever layout it starts from.
  virtual OsStatus RenameNoReplace(const std::string& from, const std::string& to) = 0;

 protected:
  ~FileSystem() = default;
};

class ProgramRunner {
 public:
  enum class Wait {
    kNo,          // return once the program has started
    kBriefly,     // give it a moment, to catch a program that ends at once
    kUntilEnded,  // return once it has ended
  };
  struct Result {
    OsStatus start;
    // The program's exit status, when it had ended by the time Run returned.
    std::optional<std::uint32_t> exitCode;
  };

  // Starts the program named at the head of the command line, with the rest
  // as its arguments, in this process's current directory and environment,
  // its window shown. No command interpreter reads the line.
  virtual Result Run(const std::string& commandLine, Wait wait) = 0;

 protected:
  ~ProgramRunner() = default;
};

// Marks the current folder's art as being swapped by this process. Only one
// process holds the mark at a time, and it goes with the process, so one
// that is killed leaves nothing behind that blocks the next.
class FolderLock {
 public:
  // False when another process holds it.
  virtual bool TryHold() = 0;
  virtual void Release() = 0;

 protected:
  ~FolderLock() = default;
};

#endif
