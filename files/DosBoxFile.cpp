#include "files/DosBoxFile.h"

#include "files/FileStore.h"
#include "files/GameDirectoryFile.h"

std::optional<std::string> ReadDosBoxFile() {
  std::optional<std::string> path = ReadFirstLine(kDosBoxFile);
  if (path && path->empty()) {
    return std::nullopt;
  }
  return path;
}

OsStatus WriteDosBoxFile(FileStore& store, const std::string& dosBoxPath) {
  return WriteWholeFile(store, kDosBoxFile, dosBoxPath);
}
