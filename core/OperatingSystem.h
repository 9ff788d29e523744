// What Quenthra needs of the operating system, behind small interfaces that
// the core owns, so that the core, the game files and the actions build
// and are tested without one. platform/ implements each of them for
// Windows (and, where the native tests need the real thing, for Linux);
// tests use fakes.
//
//   FileSystem     queries of files and folders, reading a file's bytes,
//                  renames that never replace
//   FileStore      writes that replace a file whole or not at all
//   ProgramRunner  starting a program, waiting for it or not
//   FolderLock     the mark that this process is swapping a game folder's art
//   SystemQueries  what the system and the process tell about themselves
//
// What the core works out from their answers it keeps as plain data: the
// Facts of a file, of the art, of a launch's route.
#ifndef QUENTHRA_CORE_OPERATINGSYSTEM_H
#define QUENTHRA_CORE_OPERATINGSYSTEM_H

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/OsError.h"

// What tells one file from another without reading it: a rename keeps
// both, a write changes the time.
struct FileFacts {
  std::uint64_t size = 0;
  std::uint64_t lastWrite = 0;  // as the system counts it; only ever compared

  bool operator==(const FileFacts&) const = default;
};

class FileSystem {
 public:
  // A file, not a folder: a folder that bears an art file's name is no art.
  virtual bool IsFile(const std::string& path) = 0;
  // The names, not the paths, of the folders right inside `folder`; none
  // when it has none or cannot be read.
  virtual std::vector<std::string> SubFolders(const std::string& folder) = 0;
  // Up to `count` bytes from `offset` on, fewer where the file ends; none
  // when it cannot be opened for reading. A program that has the file open
  // does not keep it from being read.
  virtual std::optional<std::string> ReadBytes(const std::string& path, std::uint64_t offset,
                                               std::size_t count) = 0;
  // The file's size and last-write time; none when it is no file.
  virtual std::optional<FileFacts> Facts(const std::string& path) = 0;
  // The last part of `path` as its folder spells it, which may differ in
  // case from the name asked for; none when nothing there has that name.
  // A rename gives a file the name as written: what was TILES007.ART goes
  // back as TILES007.ART only when that spelling was noted before.
  virtual std::optional<std::string> StoredName(const std::string& path) = 0;
  // Renames in place and never replaces: fails, changing nothing, when `to`
  // exists or `from` does not. The art swap depends on that to keep every
  // file's content under some name, whatever layout it starts from.
  virtual OsStatus RenameNoReplace(const std::string& from, const std::string& to) = 0;

 protected:
  ~FileSystem() = default;
};

class OutputFile {
 public:
  // Left without Close(), the file is closed as it stands.
  virtual ~OutputFile() = default;
  virtual OsStatus Write(std::string_view bytes) = 0;
  // Puts everything written onto the disk and closes the file: a full disk
  // may show only here, so the content counts as complete only after this.
  virtual OsStatus Close() = 0;
};

struct CreatedFile {
  std::unique_ptr<OutputFile> file;  // none when the status is a failure
  std::string name;
  OsStatus status;
};

// The new content goes into a file of its own beside the target and takes
// the target's place in one step once it is complete, so a full disk or a
// crash midway leaves the earlier file exactly as it was.
class FileStore {
 public:
  // A new, empty file for writing in the folder of `target`, under a name
  // that no file there has yet.
  virtual CreatedFile CreateBeside(const std::string& target) = 0;
  // Puts the file `from` in the place of `to` in one step, replacing any
  // file of that name: afterwards `to` is either what it was or all of
  // `from`, never a mixture and never missing. A read-only `to` is left
  // alone.
  virtual OsStatus Replace(const std::string& from, const std::string& to) = 0;
  virtual void Remove(const std::string& name) = 0;
  // Makes the folder and those above it that are missing.
  virtual OsStatus MakeFolders(const std::string& folder) = 0;

 protected:
  ~FileStore() = default;
};

// How long the runner waits on a program it has started.
enum class Wait {
  kNo,          // return once the program has started
  kBriefly,     // give it a moment, to see whether the system had anything to run it with,
                // then watch it to its end (ProgramRunner::TakeEnded)
  kUntilEnded,  // return once it has ended
};

// A program to start: the line handed to the system, the program named at
// its head, and where it runs.
struct ProgramStart {
  std::string commandLine;
  Wait wait = Wait::kNo;
  // The folder the program starts in; empty for this process's own.
  std::string workingFolder;

  bool operator==(const ProgramStart&) const = default;
};

// Who a started program is while it runs. The system hands an id out again
// once its process has ended; the time it started tells the two apart.
struct ProcessIdentity {
  std::uint32_t id = 0;
  std::uint64_t startTime = 0;  // as the system counts it; only ever compared

  bool operator==(const ProcessIdentity&) const = default;
};

// A program that ended after Run had returned, and the status it ended with.
struct EndedProgram {
  ProcessIdentity process;
  std::uint32_t exitCode = 0;

  bool operator==(const EndedProgram&) const = default;
};

class ProgramRunner {
 public:
  struct Result {
    // Fails with OsError::Kind::kCannotRun when the system has nothing to
    // run that kind of program with, also when that only shows in the
    // moment of a brief wait.
    OsStatus start;
    // The program's exit status, when it had ended by the time Run returned.
    std::optional<std::uint32_t> exitCode;
    // The player asked for Quenthra to end while it waited for the program's
    // end: Run returned without it, and the program may still be running.
    bool waitGivenUp = false;
    // Another program, or the system, asked Quenthra to end while it waited
    // for the program's end, which it waited for all the same: Quenthra is
    // to end once the play is over.
    bool endAsked = false;
    // Who it is, once it has started.
    std::optional<ProcessIdentity> process = std::nullopt;
  };

  // Told who the program is as soon as it runs, before any wait.
  using WhenRunning = std::function<void(const ProcessIdentity&)>;

  // Starts the program named at the head of the command line, with the rest
  // as its arguments, in this process's environment, its window shown. No
  // command interpreter reads the line.
  virtual Result Run(const ProgramStart& start, const WhenRunning& whenRunning) = 0;

  // Whether that program, started by this Quenthra or an earlier one, is
  // still running.
  virtual bool StillRuns(const ProcessIdentity& process) = 0;

  // The programs given a moment (Wait::kBriefly) that still ran when Run
  // returned and have ended since, each handed over once. The system's
  // side tells the dialog whenever one has ended.
  virtual std::vector<EndedProgram> TakeEnded() = 0;

 protected:
  ~ProgramRunner() = default;
};

// Marks a game folder's art as being swapped by this process. Only one
// process holds the mark for a folder at a time, whatever folder each was
// started in, and it goes with the process, so one that is killed leaves
// nothing behind that blocks the next.
class FolderLock {
 public:
  // The mark for `folder` (empty for the current one). False when another
  // process holds it.
  virtual bool TryHold(const std::string& folder) = 0;
  virtual void Release() = 0;

 protected:
  ~FolderLock() = default;
};

// What the system tells about itself and about this process.
class SystemQueries {
 public:
  // The folder bare names are resolved against: the current directory,
  // where Quenthra keeps its own files.
  virtual std::string CurrentFolder() = 0;
  // The folder quenthra.exe runs from.
  virtual std::string ProgramFolder() = 0;
  // An environment variable's value; empty when it is not set.
  virtual std::string Environment(const std::string& name) = 0;
  // Whether starting a DOS program directly can work here.
  virtual bool RunsDosPrograms() = 0;
  // A text value under HKEY_LOCAL_MACHINE, looked up in the registry's
  // 32-bit view and then in its 64-bit one; none when neither has it.
  virtual std::optional<std::string> MachineSetting(const std::string& key,
                                                    const std::string& value) = 0;

 protected:
  ~SystemQueries() = default;
};

// Everything at once, for the actions that use several.
struct OperatingSystem {
  FileSystem& files;
  FileStore& store;
  ProgramRunner& runner;
  FolderLock& lock;
  SystemQueries& system;
};

#endif
