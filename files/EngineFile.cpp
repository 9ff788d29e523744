#include "files/EngineFile.h"

#include <string>

#include "files/GameDirectoryFile.h"
#include "files/WholeFile.h"

std::optional<Engine> ReadEngineFile(FileSystem& files) {
  const std::optional<std::string> key = ReadFirstLine(files, kEngineFile);
  return key ? EngineOfKey(*key) : std::nullopt;
}

OsStatus WriteEngineFile(FileStore& store, Engine engine) {
  return WriteWholeFile(store, kEngineFile, EngineKey(engine));
}
