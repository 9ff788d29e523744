#include "core/DosBoxConfiguration.h"

#include <algorithm>
#include <cctype>

#include "core/ArgumentQuoting.h"
#include "core/Paths.h"

namespace {

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool IsSectionHeader(std::string_view line) {
  return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

// DOSBox reads the start-up section line by line, skipping comments and
// leading blanks, and splits each into words at blanks outside quotes.
std::vector<std::string_view> StartUpLines(std::string_view configuration) {
  std::vector<std::string_view> lines;
  bool inStartUp = false;
  while (!configuration.empty()) {
    const std::size_t end = configuration.find('\n');
    const std::string_view line = Trimmed(configuration.substr(0, end));
    configuration =
        end == std::string_view::npos ? std::string_view() : configuration.substr(end + 1);
    if (IsSectionHeader(line)) {
      inStartUp = EqualsNoCase(line, "[autoexec]");
      continue;
    }
    if (inStartUp && !line.empty() && line.front() != '#') {
      lines.push_back(line);
    }
  }
  return lines;
}

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false;
  bool inWord = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (inWord) {
        words.push_back(std::move(word));
        word.clear();
        inWord = false;
      }
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) {
    words.push_back(std::move(word));
  }
  return words;
}

// "d" or "D:", as mount takes it.
std::optional<char> DriveLetter(std::string_view word) {
  if ((word.size() == 1 || (word.size() == 2 && word[1] == ':')) &&
      std::isalpha(static_cast<unsigned char>(word[0]))) {
    return Upper(word[0]);
  }
  return std::nullopt;
}

// A line that is nothing but a drive, "c:", changes to it.
std::optional<char> ChangedDrive(std::string_view line) {
  if (line.size() == 2 && line[1] == ':') {
    return DriveLetter(line);
  }
  return std::nullopt;
}

std::optional<DriveMount> AsMount(std::string_view line) {
  if (!line.empty() && line.front() == '@') {
    line.remove_prefix(1);
  }
  const std::vector<std::string> words = Words(line);
  if (words.size() < 3 ||
      !(EqualsNoCase(words[0], "mount") || EqualsNoCase(words[0], "imgmount"))) {
    return std::nullopt;
  }
  // "mount -u d" and the like change a drive, they make none.
  const std::optional<char> drive = DriveLetter(words[1]);
  if (!drive) {
    return std::nullopt;
  }
  DriveMount mount;
  mount.command = words[0];
  mount.drive = *drive;
  std::size_t i = 2;
  for (; i < words.size() && !words[i].starts_with('-'); ++i) {
    mount.sources.push_back(words[i]);
  }
  mount.options.assign(words.begin() + static_cast<std::ptrdiff_t>(i), words.end());
  if (mount.sources.empty()) {
    return std::nullopt;
  }
  return mount;
}

bool HoldsWhatDosBoxTakesAsItsOwn(std::string_view word) {
  return std::any_of(word.begin(), word.end(), [](char c) {
    return c == '"' || c == '<' || c == '>' || c == '|' || static_cast<unsigned char>(c) < 0x20;
  });
}

}  // namespace

std::vector<DriveMount> EditionMounts(std::string_view configuration) {
  const std::vector<std::string_view> lines = StartUpLines(configuration);
  std::vector<char> gameDrives = {'C'};
  for (const std::string_view line : lines) {
    if (const std::optional<char> drive = ChangedDrive(line)) {
      gameDrives.push_back(*drive);
    }
  }
  std::vector<DriveMount> mounts;
  for (const std::string_view line : lines) {
    std::optional<DriveMount> mount = AsMount(line);
    if (mount &&
        std::find(gameDrives.begin(), gameDrives.end(), mount->drive) == gameDrives.end()) {
      mounts.push_back(std::move(*mount));
    }
  }
  return mounts;
}

bool HasRelativeSource(const DriveMount& mount) {
  return std::any_of(mount.sources.begin(), mount.sources.end(),
                     [](const std::string& source) { return !IsAbsolute(source); });
}

std::optional<std::string> MountCommandText(const DriveMount& mount,
                                            std::optional<std::string_view> folder) {
  std::string text = mount.command + ' ' + mount.drive;
  for (const std::string& source : mount.sources) {
    if (HoldsWhatDosBoxTakesAsItsOwn(source)) {
      return std::nullopt;
    }
    std::string placed = source;
    if (folder && !IsAbsolute(source)) {
      // The folder is Quenthra's to give, and DOSBox's start-up would take
      // a % in it for the start of a variable.
      placed = Resolved(DoublePercents(*folder), source);
    }
    text += ' ' + DosBoxMountWord(placed);
  }
  for (const std::string& option : mount.options) {
    if (HoldsWhatDosBoxTakesAsItsOwn(option)) {
      return std::nullopt;
    }
    text += ' ' + DosBoxMountWord(option);
  }
  return text;
}
