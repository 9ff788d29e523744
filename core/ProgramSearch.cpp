#include "core/ProgramSearch.h"

#include <algorithm>

#include "core/OperatingSystem.h"
#include "core/Paths.h"

std::vector<std::string> SortedSubFolders(FileSystem& files, const std::string& folder) {
  std::vector<std::string> names = files.SubFolders(folder);
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return Lowered(a) < Lowered(b); });
  return names;
}

std::optional<std::string> FindIn(const std::string& folder, ProgramNames names,
                                  FileSystem& files) {
  if (folder.empty()) {
    return std::nullopt;
  }
  for (const char* name : names) {
    std::string candidate = Join(folder, name);
    if (files.IsFile(candidate)) {
      return candidate;
    }
  }
  return std::nullopt;
}

std::optional<std::string> FindInOrBelow(const std::string& folder, ProgramNames names,
                                         FileSystem& files) {
  if (folder.empty()) {
    return std::nullopt;
  }
  if (std::optional<std::string> found = FindIn(folder, names, files)) {
    return found;
  }
  for (const std::string& sub : SortedSubFolders(files, folder)) {
    if (std::optional<std::string> found = FindIn(Join(folder, sub), names, files)) {
      return found;
    }
  }
  return std::nullopt;
}

std::optional<std::string> FindOnPath(std::string_view path, ProgramNames names,
                                      FileSystem& files) {
  while (!path.empty()) {
    const std::size_t end = path.find(';');
    if (std::optional<std::string> found = FindIn(Unquoted(path.substr(0, end)), names, files)) {
      return found;
    }
    path = end == std::string_view::npos ? std::string_view() : path.substr(end + 1);
  }
  return std::nullopt;
}

std::optional<std::string> FindInNamedFolder(const std::vector<std::string>& roots,
                                             std::string_view prefix, ProgramNames names,
                                             FileSystem& files) {
  for (const std::string& root : roots) {
    if (root.empty()) {
      continue;
    }
    for (const std::string& sub : SortedSubFolders(files, root)) {
      if (!StartsWithNoCase(sub, prefix)) {
        continue;
      }
      if (std::optional<std::string> found = FindIn(Join(root, sub), names, files)) {
        return found;
      }
    }
  }
  return std::nullopt;
}

std::vector<std::string> ProgramFilesFolders(SystemQueries& system) {
  std::vector<std::string> folders;
  for (const char* name : {"ProgramW6432", "ProgramFiles", "ProgramFiles(x86)"}) {
    const std::string folder = system.Environment(name);
    if (folder.empty() ||
        std::any_of(folders.begin(), folders.end(),
                    [&](const std::string& known) { return EqualsNoCase(known, folder); })) {
      continue;
    }
    folders.push_back(folder);
  }
  return folders;
}
