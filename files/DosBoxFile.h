// The DOSBox the player chose, remembered across runs in the file "dosbox"
// beside "blood", in the same form: the path alone, without a line end.
#ifndef QUENTHRA_FILES_DOSBOXFILE_H
#define QUENTHRA_FILES_DOSBOXFILE_H

#include <optional>
#include <string>

#include "core/OperatingSystem.h"
#include "core/OsError.h"

inline constexpr const char kDosBoxFile[] = "dosbox";

// Nothing when no DOSBox was chosen, or the file names none.
std::optional<std::string> ReadDosBoxFile(FileSystem& files);

// Whole or not at all, as "blood" is written.
OsStatus WriteDosBoxFile(FileStore& store, const std::string& dosBoxPath);

#endif
