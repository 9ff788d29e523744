#include "files/DosBoxFile.h"

#include "files/GameDirectoryFile.h"
#include "files/WholeFile.h"

std::optional<std::string> ReadDosBoxFile(FileSystem& files) {
  std::optional<std::string> path = ReadFirstLine(files, kDosBoxFile);
  if (path && path->empty()) {
    return std::nullopt;
  }
  return path;
}

OsStatus WriteDosBoxFile(FileStore& store, const std::string& dosBoxPath) {
  return WriteWholeFile(store, kDosBoxFile, dosBoxPath);
}
