// Writing a file whole or not at all, through the system's FileStore: the
// files "blood", "dosbox" and every batch file are written so, so that a
// full disk, a failing drive or a crash midway leaves the earlier file
// exactly as it was and no half-written one under its name.
//
//   const OsStatus written = WriteWholeFile(store, "blood", directory);
//   if (!written.Ok()) tell(written.error->text);
#ifndef QUENTHRA_FILES_WHOLEFILE_H
#define QUENTHRA_FILES_WHOLEFILE_H

#include <string>
#include <string_view>

#include "core/OperatingSystem.h"
#include "core/OsError.h"

// Makes `content` the whole of the file `target`, or changes nothing and
// says why.
OsStatus WriteWholeFile(FileStore& store, const std::string& target, std::string_view content);

#endif
