#include "files/WholeFile.h"

OsStatus WriteWholeFile(FileStore& store, const std::string& target, std::string_view content) {
  CreatedFile created = store.CreateBeside(target);
  if (!created.status.Ok()) {
    return created.status;
  }
  OsStatus status = created.file->Write(content);
  // Closed even after a failed write, so that the half-written file can be
  // removed: an open file cannot be deleted on Windows.
  const OsStatus closed = created.file->Close();
  created.file.reset();
  if (status.Ok()) {
    status = closed;
  }
  if (status.Ok()) {
    status = store.Replace(created.name, target);
  }
  if (!status.Ok()) {
    store.Remove(created.name);
  }
  return status;
}
