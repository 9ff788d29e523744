#include "core/DosBoxMemory.h"

#include <cstdlib>
#include <vector>

#include "core/Paths.h"

namespace {

// What DOSBox 0.74 trims from each line and from each side of its '='.
constexpr std::string_view kTrimmed = " \r\t\f\n";

// The sections DOSBox 0.74 knows. A header naming any other one does not
// end the section before it: its lines still go there.
constexpr std::string_view kSections[] = {
    "sdl", "dosbox",  "render",   "cpu",    "mixer", "midi", "sblaster",
    "gus", "speaker", "joystick", "serial", "dos",   "ipx",  "autoexec",
};

constexpr int kLargestMemoryMb = 63;

std::string_view TrimmedLikeDosBox(std::string_view text) { return Trimmed(text, kTrimmed); }

// One line of the settings: where it begins in the text, and its text
// without its line end.
struct Line {
  std::size_t begin;
  std::string_view text;
};

std::vector<Line> Lines(std::string_view settings) {
  std::vector<Line> lines;
  std::size_t begin = 0;
  while (begin < settings.size()) {
    const std::size_t end = settings.find('\n', begin);
    const std::size_t stop = end == std::string_view::npos ? settings.size() : end;
    lines.push_back({begin, settings.substr(begin, stop - begin)});
    begin = end == std::string_view::npos ? settings.size() : end + 1;
  }
  return lines;
}

// A section header's name, as DOSBox takes it: what lies between '[' and
// the first ']', when it names a section DOSBox knows.
std::optional<std::string_view> KnownSection(std::string_view line) {
  const std::size_t close = line.find(']');
  if (close == std::string_view::npos) {
    return std::nullopt;
  }
  const std::string_view name = line.substr(1, close - 1);
  for (const std::string_view section : kSections) {
    if (EqualsNoCase(name, section)) {
      return section;
    }
  }
  return std::nullopt;
}

// Where each line DOSBox reads goes: the memsize lines of [dosbox], and the
// [dosbox] headers.
struct Reading {
  std::vector<std::size_t> memsizeLines;
  std::vector<std::size_t> dosBoxHeaders;
  std::vector<Line> lines;
};

Reading Read(std::string_view settings) {
  Reading reading;
  reading.lines = Lines(settings);
  std::string_view section;
  for (std::size_t i = 0; i < reading.lines.size(); ++i) {
    const std::string_view line = TrimmedLikeDosBox(reading.lines[i].text);
    if (line.empty() || line.front() == '%' || line.front() == '#') {
      continue;
    }
    if (line.front() == '[') {
      if (const std::optional<std::string_view> known = KnownSection(line)) {
        section = *known;
        if (section == "dosbox") {
          reading.dosBoxHeaders.push_back(i);
        }
      }
      continue;
    }
    const std::size_t equals = line.find('=');
    if (section == "dosbox" && equals != std::string_view::npos &&
        EqualsNoCase(TrimmedLikeDosBox(line.substr(0, equals)), "memsize")) {
      reading.memsizeLines.push_back(i);
    }
  }
  return reading;
}

// The value DOSBox makes of a memsize line: atoi of what follows '=', its
// default where that lies outside what it takes.
int MemoryOf(std::string_view line) {
  const std::string value(TrimmedLikeDosBox(line.substr(line.find('=') + 1)));
  const int mb = std::atoi(value.c_str());
  return mb >= 1 && mb <= kLargestMemoryMb ? mb : kDosBoxDefaultMemoryMb;
}

// The settings' own line end, for the lines put in.
std::string_view LineEndOf(std::string_view settings) {
  return settings.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
}

}  // namespace

int DosBoxMemoryMb(std::string_view settings) {
  const Reading reading = Read(settings);
  if (reading.memsizeLines.empty()) {
    return kDosBoxDefaultMemoryMb;
  }
  return MemoryOf(reading.lines[reading.memsizeLines.back()].text);
}

std::string WithDosBoxMemory(std::string_view settings, int mb) {
  const Reading reading = Read(settings);
  const std::string value = std::to_string(mb);
  std::string text(settings);
  if (!reading.memsizeLines.empty()) {
    // The number after '=' is replaced and whatever follows it kept, a
    // comment of the player's included; a value without one is replaced
    // up to the line's end.
    const Line& line = reading.lines[reading.memsizeLines.back()];
    const std::string_view rest = line.text;
    std::size_t at = rest.find('=') + 1;
    while (at < rest.size() && (rest[at] == ' ' || rest[at] == '\t')) {
      ++at;
    }
    std::size_t end = at < rest.size() && (rest[at] == '+' || rest[at] == '-') ? at + 1 : at;
    const std::size_t digits = end;
    while (end < rest.size() && rest[end] >= '0' && rest[end] <= '9') {
      ++end;
    }
    if (end == digits) {
      end = rest.ends_with('\r') ? rest.size() - 1 : rest.size();
    }
    return text.replace(line.begin + at, end - at, value);
  }
  const std::string lineEnd(LineEndOf(settings));
  const std::string memsize = "memsize=" + value + lineEnd;
  if (!reading.dosBoxHeaders.empty()) {
    const Line& header = reading.lines[reading.dosBoxHeaders.front()];
    const std::size_t after = header.begin + header.text.size();
    if (after == text.size()) {
      return text + lineEnd + memsize;
    }
    return text.insert(after + 1, memsize);
  }
  if (text.empty()) {
    return "# The settings of DOSBox, made by Quenthra with the memory Blood needs; DOSBox" +
           lineEnd + "# keeps its own defaults for everything else." + lineEnd + "[dosbox]" +
           lineEnd + memsize;
  }
  if (!text.ends_with('\n')) {
    text += lineEnd;
  }
  return text + "[dosbox]" + lineEnd + memsize;
}

std::optional<std::string> WineDosBoxSettings(std::string_view wineHomeDir) {
  constexpr std::string_view kNtPrefix = R"(\??\)";
  if (!wineHomeDir.starts_with(kNtPrefix)) {
    return std::nullopt;
  }
  const std::string_view home = wineHomeDir.substr(kNtPrefix.size());
  if (!IsAbsolute(home)) {
    return std::nullopt;
  }
  return Join(Join(home, ".dosbox"), "dosbox-0.74-3.conf");
}
