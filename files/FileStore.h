// FileStore: the few file operations with which a file's content is
// replaced whole or not at all. The new content goes into a file of its own
// beside the target and takes the target's place in one step only once it
// is complete, so a full disk, a failing drive or a crash midway leaves the
// earlier file exactly as it was and no half-written one under its name.
//
//   const OsStatus written = WriteWholeFile(store, "blood", directory);
//   if (!written.Ok()) tell(written.error->text);
//
// The Windows program uses platform/Win32FileStore, the native tests
// platform/LinuxFileStore or a fake that fails on cue.
#ifndef QUENTHRA_FILES_FILESTORE_H
#define QUENTHRA_FILES_FILESTORE_H

#include <memory>
#include <string>
#include <string_view>

#include "core/OsError.h"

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

class FileStore {
 public:
  // A new, empty file for writing in the folder of `target`, under a name
  // that no file there has yet.
  virtual CreatedFile CreateBeside(const std::string& target) = 0;
  // Puts the file `from` in the place of `to` in one step, replacing any
  // file of that name: afterwards `to` is either what it was or all of
  // `from`, never a mixture and never missing.
  virtual OsStatus Replace(const std::string& from, const std::string& to) = 0;
  virtual void Remove(const std::string& name) = 0;

 protected:
  ~FileStore() = default;
};

// Makes `content` the whole of the file `target`, or changes nothing and
// says why.
OsStatus WriteWholeFile(FileStore& store, const std::string& target, std::string_view content);

#endif
