// What the launch needs of the operating system, kept behind two small
// interfaces so that the core builds and is tested without it.
#ifndef QUENTHRA_CORE_OPERATINGSYSTEM_H
#define QUENTHRA_CORE_OPERATINGSYSTEM_H

#include <string>

class FileSystem {
 public:
  // Renames in place and never replaces: fails, changing nothing, when `to`
  // exists or `from` does not. The art swap depends on that to keep every
  // file's content under some name, whatever layout it starts from.
  virtual bool RenameNoReplace(const std::string& from, const std::string& to) = 0;
  virtual bool Exists(const std::string& name) = 0;

 protected:
  ~FileSystem() = default;
};

class ProgramRunner {
 public:
  // Starts the command line's program with the rest as its arguments and
  // returns at once; no command interpreter is involved.
  virtual void Start(const std::string& commandLine) = 0;
  // Hands the command line to the system's command interpreter and returns
  // only when it has finished, that is when the game has ended.
  virtual void RunAndWait(const std::string& commandLine) = 0;

 protected:
  ~ProgramRunner() = default;
};

#endif
