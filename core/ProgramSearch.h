// Where a helper program or file lives: DOSBox, a source port, a shipped
// configuration. The searches share one shape: a list of places, each asked
// in turn, first found wins; within a place, the names in the order given
// and folders in name order.
#ifndef QUENTHRA_CORE_PROGRAMSEARCH_H
#define QUENTHRA_CORE_PROGRAMSEARCH_H

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class FileSystem;
class SystemQueries;

using ProgramNames = std::initializer_list<const char*>;

// One of `names` right in `folder`. An empty folder is not looked in.
std::optional<std::string> FindIn(const std::string& folder, ProgramNames names, FileSystem& files);

// In `folder` itself or in one of the folders right inside it, where the
// sold editions keep their DOSBox.
std::optional<std::string> FindInOrBelow(const std::string& folder, ProgramNames names,
                                         FileSystem& files);

// In the folders of a PATH value, separated by ';', in their order.
std::optional<std::string> FindOnPath(std::string_view path, ProgramNames names, FileSystem& files);

// In a folder whose name begins with `prefix` inside one of `roots`:
// installers name their folder after themselves ("DOSBox-0.74-3").
std::optional<std::string> FindInNamedFolder(const std::vector<std::string>& roots,
                                             std::string_view prefix, ProgramNames names,
                                             FileSystem& files);

// The folders inside `folder`, in name order whatever order the file system
// lists them in, so that the same machine always gives the same answer.
std::vector<std::string> SortedSubFolders(FileSystem& files, const std::string& folder);

// The program-files folders, each once. A 32-bit program on 64-bit Windows
// is told the x86 folder as ProgramFiles; the 64-bit programs install into
// the folder that only ProgramW6432 names.
std::vector<std::string> ProgramFilesFolders(SystemQueries& system);

#endif
