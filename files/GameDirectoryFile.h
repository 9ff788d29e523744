// The game directory, remembered across runs in the file "blood" in the
// current directory, and the probe for the add-on's art in the game's
// folder, which decides whether the add-on modes are offered. Plain steps
// over the system's files: what the start-up makes of them (asking for the
// game, ending the program on a refused pick, disabling the add-on modes)
// is up to it.
#ifndef QUENTHRA_FILES_GAMEDIRECTORYFILE_H
#define QUENTHRA_FILES_GAMEDIRECTORYFILE_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/OperatingSystem.h"
#include "core/OsError.h"

inline constexpr const char kGameDirectoryFile[] = "blood";
inline constexpr const char kAddOnProbeFile[] = "CPART15.AR_";

// The longest path Windows knows of. No more of "blood" than this is read:
// a file that holds no directory line within it names no folder.
inline constexpr std::size_t kMaxGameDirectoryLine = 32767;

// The first line of `bytes` that holds anything, trimmed: nothing when no
// such line ends within the first kMaxGameDirectoryLine characters (blank
// lines before it count), or when it holds a NUL. A UTF-8 byte-order mark
// before it is no part of it.
std::optional<std::string> FirstLineOf(std::string_view bytes);

// The file's first line, as FirstLineOf reads it; nothing when the file is
// missing.
std::optional<std::string> ReadFirstLine(FileSystem& files, const std::string& name);

// What "blood" names, or nothing usable: empty when the file is missing or
// names no line.
std::string ReadGameDirectory(FileSystem& files);

// Whether a text names a folder on a drive: it holds ":\" somewhere. Only
// such a "blood" is taken as it is; anything else asks for the game.
bool IsDriveQualified(std::string_view path);

// Remembers the folder in "blood", whole or not at all.
OsStatus StoreGameDirectory(FileStore& store, const std::string& folder);

// Whether the add-on's art can be opened in `folder`, the game's (empty for
// the current folder).
bool ProbeAddOn(FileSystem& files, const std::string& folder);

#endif
