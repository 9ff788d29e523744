#include "platform/Win32DosBoxPlaces.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

std::string Environment(const char* name) {
  // The size asked for includes the ending zero; a variable may change
  // between the two calls, so the second one is checked as well.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const DWORD size = GetEnvironmentVariableA(name, nullptr, 0);
    if (size == 0) {
      return {};
    }
    std::string value(size, '\0');
    const DWORD length = GetEnvironmentVariableA(name, value.data(), size);
    if (length < size) {
      value.resize(length);
      return value;
    }
  }
  return {};
}

std::string ProgramFolder() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) {
      return {};
    }
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return path.substr(0, path.find_last_of('\\') + 1);
}

bool SameFolder(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

bool Win32FileQuery::IsFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::vector<std::string> Win32FileQuery::SubFolders(const std::string& folder) {
  std::vector<std::string> names;
  std::string pattern = folder;
  if (!pattern.empty() && pattern.back() != '\\' && pattern.back() != '/') {
    pattern += '\\';
  }
  pattern += '*';
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    return names;
  }
  do {
    const std::string name = found.cFileName;
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && name != "." && name != "..") {
      names.push_back(name);
    }
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return names;
}

DosBoxPlaces Win32DosBoxPlaces(std::optional<std::string> storedPath, std::string gameFolder) {
  DosBoxPlaces places;
  places.storedPath = std::move(storedPath);
  places.gameFolder = std::move(gameFolder);
  places.programFolder = ProgramFolder();
  places.path = Environment("PATH");
  // A 32-bit program on 64-bit Windows is told the x86 folder as
  // ProgramFiles; the 64-bit DOSBox builds install into the folder that
  // only ProgramW6432 names.
  for (const char* name : {"ProgramW6432", "ProgramFiles", "ProgramFiles(x86)"}) {
    const std::string folder = Environment(name);
    if (folder.empty() ||
        std::any_of(places.programFilesFolders.begin(), places.programFilesFolders.end(),
                    [&](const std::string& known) { return SameFolder(known, folder); })) {
      continue;
    }
    places.programFilesFolders.push_back(folder);
  }
  return places;
}
