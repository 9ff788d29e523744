// Paths as Windows writes them, handled as text: the game folder, DOSBox's
// and a port's paths, the names in a configuration. Either slash separates;
// names compare without regard to case, as the file system does.
#ifndef QUENTHRA_CORE_PATHS_H
#define QUENTHRA_CORE_PATHS_H

#include <string>
#include <string_view>

bool IsSeparator(char c);
bool EndsWithSeparator(std::string_view path);

// `name` inside `folder`: one separator between them (a backslash, unless
// the folder is written with slashes only), whether or not the folder ends
// in one. An empty folder gives the bare name.
std::string Join(std::string_view folder, std::string_view name);

// The folder as a prefix for a name inside it: with a separator at its end
// (a backslash, unless the folder is written with slashes only); an empty
// folder stays empty.
std::string WithTrailingSeparator(std::string_view folder);

// The last part of a path: "blood.exe" of "C:\GAMES\BLOOD\blood.exe".
std::string_view FileName(std::string_view path);

// Everything up to and including the last separator; empty for a bare name.
std::string_view FolderOf(std::string_view path);

// A drive's root: "C:\", which needs its separator to name the root
// rather than the drive's current folder.
bool IsDriveRoot(std::string_view path);

// The folder without separators at its end, but a drive's root keeps its
// own: "C:\GAMES\" gives "C:\GAMES", "C:\" stays "C:\".
std::string_view WithoutTrailingSeparator(std::string_view folder);

// What Trimmed takes off by default: blanks, tabs and line ends.
inline constexpr std::string_view kWhiteSpace = " \t\r\n";

// Without the characters of `whiteSpace` at either end. Each reader of a
// file has its own idea of white space: "blood" is read by C's, DOSBox
// trims its settings by its own.
std::string_view Trimmed(std::string_view text, std::string_view whiteSpace = kWhiteSpace);

// A path as people paste it: surrounding white space, then one pair of
// quotes, as Explorer's "Copy as path" writes it.
std::string Unquoted(std::string_view text);

std::string Lowered(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

// Whether `path` lies in `folder` or below it, compared as the file system
// compares names.
bool IsInside(std::string_view path, std::string_view folder);

// Whether the path names its drive or starts at a root, so that no folder
// it is relative to changes what it names.
bool IsAbsolute(std::string_view path);

// `path` as seen from `folder`: an absolute path as it is, a relative one
// joined to the folder, with its "." and ".." steps taken ("..\CD\game.ins"
// from "C:\GAMES\BLOOD\DOSBOX" is "C:\GAMES\BLOOD\CD\game.ins"). A ".."
// never climbs above the folder's drive or root.
std::string Resolved(std::string_view folder, std::string_view path);

// Whether the path holds a question mark, which no Windows file name holds:
// the system puts one in place of each character that the ANSI code page
// lacks when it hands a name to an ANSI program such as Quenthra (a
// Cyrillic or Japanese folder on a Western Windows), and no file is found
// by that name. The "\\?\" before a long path is no such mark.
bool LostInCodePage(std::string_view path);

#endif
