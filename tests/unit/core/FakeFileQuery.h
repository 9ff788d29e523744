// A file system made of a list of file paths, answering as Windows does:
// names match in any case, folders exist where files lie below them.
#ifndef QUENTHRA_TESTS_UNIT_CORE_FAKEFILEQUERY_H
#define QUENTHRA_TESTS_UNIT_CORE_FAKEFILEQUERY_H

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/DosBox.h"

class FakeFileQuery final : public FileQuery {
 public:
  explicit FakeFileQuery(std::vector<std::string> files) : files_(std::move(files)) {}

  bool IsFile(const std::string& path) override {
    asked.push_back(path);
    return std::any_of(files_.begin(), files_.end(),
                       [&](const std::string& file) { return Key(file) == Key(path); });
  }

  std::vector<std::string> SubFolders(const std::string& folder) override {
    std::string prefix = Key(folder);
    if (!prefix.empty() && prefix.back() != '\\') {
      prefix += '\\';
    }
    std::set<std::string> seen;
    std::vector<std::string> names;
    for (const std::string& file : files_) {
      if (Key(file).rfind(prefix, 0) != 0) {
        continue;
      }
      const std::string rest = file.substr(prefix.size());
      const std::size_t slash = rest.find('\\');
      if (slash != std::string::npos && seen.insert(Key(rest.substr(0, slash))).second) {
        names.push_back(rest.substr(0, slash));
      }
    }
    // The file system's own order, which the search must not rely on.
    std::reverse(names.begin(), names.end());
    return names;
  }

  std::vector<std::string> asked;

 private:
  static std::string Key(const std::string& path) {
    std::string key;
    for (const char c : path) {
      key += static_cast<char>(std::tolower(static_cast<unsigned char>(c == '/' ? '\\' : c)));
    }
    return key;
  }

  std::vector<std::string> files_;
};

#endif
