// The engine the player chose to start the game with, remembered across
// runs in the file "engine" beside "blood", in the same form: one word,
// without a line end.
#ifndef QUENTHRA_FILES_ENGINEFILE_H
#define QUENTHRA_FILES_ENGINEFILE_H

#include <optional>

#include "core/Engines.h"
#include "core/OperatingSystem.h"
#include "core/OsError.h"

inline constexpr const char kEngineFile[] = "engine";

// Nothing when no choice was kept, or the file names no engine.
std::optional<Engine> ReadEngineFile(FileSystem& files);

// Whole or not at all, as "blood" is written.
OsStatus WriteEngineFile(FileStore& store, Engine engine);

#endif
