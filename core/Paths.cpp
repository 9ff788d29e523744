#include "core/Paths.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool EndsWithSeparator(std::string_view path) { return !path.empty() && IsSeparator(path.back()); }

// The separator a path is written with: Windows' own, unless the path uses
// the other one only, as the native tests' folders do.
static char SeparatorOf(std::string_view path) {
  return path.find('/') != std::string_view::npos && path.find('\\') == std::string_view::npos
             ? '/'
             : '\\';
}

std::string Join(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && !EndsWithSeparator(path)) {
    path += SeparatorOf(folder);
  }
  path += name;
  return path;
}

std::string WithTrailingSeparator(std::string_view folder) { return Join(folder, ""); }

std::string_view FileName(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view FolderOf(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

bool IsDriveRoot(std::string_view path) {
  return path.size() == 3 && path[1] == ':' && EndsWithSeparator(path);
}

std::string_view WithoutTrailingSeparator(std::string_view folder) {
  while (folder.size() > 1 && EndsWithSeparator(folder) && !IsDriveRoot(folder)) {
    folder.remove_suffix(1);
  }
  return folder;
}

std::string_view Trimmed(std::string_view text, std::string_view whiteSpace) {
  const std::size_t first = text.find_first_not_of(whiteSpace);
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(whiteSpace) - first + 1);
}

std::string Unquoted(std::string_view text) {
  text = Trimmed(text);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    text = Trimmed(text.substr(1, text.size() - 2));
  }
  return std::string(text);
}

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(), Lower);
  return lowered;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Lower(x) == Lower(y); });
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool IsInside(std::string_view path, std::string_view folder) {
  folder = WithoutTrailingSeparator(folder);
  if (folder.empty() || !StartsWithNoCase(path, folder)) {
    return false;
  }
  // "C:\GAMES\BLOOD2" is not inside "C:\GAMES\BLOOD".
  return path.size() == folder.size() || EndsWithSeparator(folder) ||
         IsSeparator(path[folder.size()]);
}

bool IsAbsolute(std::string_view path) {
  return (path.size() >= 2 && path[1] == ':') || (!path.empty() && IsSeparator(path.front()));
}

std::string Resolved(std::string_view folder, std::string_view path) {
  const std::string joined = IsAbsolute(path) ? std::string(path) : Join(folder, path);
  const char separator = SeparatorOf(joined);
  // What no ".." may climb above: "C:\", "\\server\share\" or "\".
  std::size_t rootEnd = 0;
  if (joined.size() >= 2 && joined[1] == ':') {
    rootEnd = 2;
  } else if (joined.size() >= 2 && IsSeparator(joined[0]) && IsSeparator(joined[1])) {
    const std::size_t server = joined.find_first_of("\\/", 2);
    const std::size_t share =
        server == std::string::npos ? std::string::npos : joined.find_first_of("\\/", server + 1);
    rootEnd = share == std::string::npos ? joined.size() : share;
  }
  std::string result = joined.substr(0, rootEnd);
  std::string_view rest = std::string_view(joined).substr(rootEnd);
  const bool rooted = !rest.empty() && IsSeparator(rest.front());
  std::vector<std::string_view> steps;
  while (!rest.empty()) {
    const std::size_t end = rest.find_first_of("\\/");
    const std::string_view step = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (step.empty() || step == ".") {
      continue;
    }
    if (step == "..") {
      if (!steps.empty()) {
        steps.pop_back();
      }
      continue;
    }
    steps.push_back(step);
  }
  if (rooted) {
    result += separator;
  }
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (i > 0) {
      result += separator;
    }
    result += steps[i];
  }
  return result;
}

bool LostInCodePage(std::string_view path) {
  for (const std::string_view prefix : {R"(\\?\)", R"(\??\)"}) {
    if (path.starts_with(prefix)) {
      path.remove_prefix(prefix.size());
      break;
    }
  }
  return path.find('?') != std::string_view::npos;
}
