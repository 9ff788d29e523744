#include "files/GameDirectoryFile.h"

#include "core/Paths.h"
#include "files/WholeFile.h"

namespace {

// White space as C's isspace takes it, vertical tab and form feed too.
constexpr std::string_view kLineWhiteSpace = " \t\n\v\f\r";
constexpr std::string_view kDriveQualified = ":\\";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(std::string_view text) { return Trimmed(text, kLineWhiteSpace).empty(); }

// The first line that holds anything, without its line end. Blank lines
// before it count towards the limit, so that neither a huge file without a
// line end nor an endless device is read beyond it.
std::optional<std::string> FirstLineWithText(std::string_view bytes) {
  std::string line;
  for (std::size_t consumed = 0;; ++consumed) {
    if (consumed == bytes.size()) {
      return line;
    }
    const char c = bytes[consumed];
    if (c == '\n' && !IsBlank(line)) {
      return line;
    }
    if (consumed == kMaxGameDirectoryLine) {
      return std::nullopt;
    }
    if (c == '\n') {
      line.clear();
      continue;
    }
    line.push_back(c);
    // Editors put a byte-order mark before UTF-8 text; it is no part of
    // the folder's name.
    if (consumed + 1 == kByteOrderMark.size() && line == kByteOrderMark) {
      line.clear();
    }
  }
}

}  // namespace

// A NUL cannot stand in a Windows path, and the command line would end at
// it without a word.
std::optional<std::string> FirstLineOf(std::string_view bytes) {
  const std::optional<std::string> line = FirstLineWithText(bytes);
  if (!line || line->find('\0') != std::string::npos) {
    return std::nullopt;
  }
  return std::string(Trimmed(*line, kLineWhiteSpace));
}

std::optional<std::string> ReadFirstLine(FileSystem& files, const std::string& name) {
  // One character more than a line may hold: the line end that ends it.
  const std::optional<std::string> bytes = files.ReadBytes(name, 0, kMaxGameDirectoryLine + 1);
  if (!bytes) {
    return std::nullopt;
  }
  return FirstLineOf(*bytes);
}

std::string ReadGameDirectory(FileSystem& files) {
  return ReadFirstLine(files, kGameDirectoryFile).value_or("");
}

bool IsDriveQualified(std::string_view path) { return path.find(kDriveQualified) != path.npos; }

OsStatus StoreGameDirectory(FileStore& store, const std::string& folder) {
  return WriteWholeFile(store, kGameDirectoryFile, folder);
}

bool ProbeAddOn(FileSystem& files, const std::string& folder) {
  return files.ReadBytes(Join(folder, kAddOnProbeFile), 0, 0).has_value();
}
