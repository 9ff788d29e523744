#include "core/DosBox.h"

#include <algorithm>
#include <cctype>
#include <functional>

namespace {

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(), Lower);
  return lowered;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && Lowered(text.substr(0, prefix.size())) == Lowered(prefix);
}

bool EndsWithSeparator(std::string_view path) {
  return !path.empty() && (path.back() == '\\' || path.back() == '/');
}

std::string Join(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!EndsWithSeparator(path)) {
    path += '\\';
  }
  path += name;
  return path;
}

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kWhiteSpace = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

// A path as people paste it: surrounding blanks, a line end, quotes.
std::string Unquoted(std::string_view text) {
  text = Trimmed(text);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    text = Trimmed(text.substr(1, text.size() - 2));
  }
  return std::string(text);
}

// The subfolders in name order whatever order the file system lists them
// in, so that the same machine always gives the same answer.
std::vector<std::string> SortedSubFolders(FileQuery& files, const std::string& folder) {
  std::vector<std::string> names = files.SubFolders(folder);
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return Lowered(a) < Lowered(b); });
  return names;
}

std::optional<std::string> DosBoxIn(const std::string& folder, FileQuery& files) {
  if (folder.empty()) {
    return std::nullopt;
  }
  for (const char* name : {kDosBoxExe, kDosBoxXExe}) {
    std::string candidate = Join(folder, name);
    if (files.IsFile(candidate)) {
      return candidate;
    }
  }
  return std::nullopt;
}

std::optional<std::string> DosBoxInOrBelow(const std::string& folder, FileQuery& files) {
  if (folder.empty()) {
    return std::nullopt;
  }
  if (std::optional<std::string> found = DosBoxIn(folder, files)) {
    return found;
  }
  for (const std::string& sub : SortedSubFolders(files, folder)) {
    if (std::optional<std::string> found = DosBoxIn(Join(folder, sub), files)) {
      return found;
    }
  }
  return std::nullopt;
}

std::optional<std::string> DosBoxOnPath(std::string_view path, FileQuery& files) {
  while (!path.empty()) {
    const std::size_t end = path.find(';');
    if (std::optional<std::string> found = DosBoxIn(Unquoted(path.substr(0, end)), files)) {
      return found;
    }
    path = end == std::string_view::npos ? std::string_view() : path.substr(end + 1);
  }
  return std::nullopt;
}

// Each installer names its folder after itself: "DOSBox-0.74-3",
// "DOSBox Staging", "DOSBox-X".
std::optional<std::string> DosBoxInProgramFiles(const std::vector<std::string>& programFiles,
                                                FileQuery& files) {
  for (const std::string& root : programFiles) {
    if (root.empty()) {
      continue;
    }
    for (const std::string& sub : SortedSubFolders(files, root)) {
      if (!StartsWithNoCase(sub, "DOSBox")) {
        continue;
      }
      if (std::optional<std::string> found = DosBoxIn(Join(root, sub), files)) {
        return found;
      }
    }
  }
  return std::nullopt;
}

std::string_view FileName(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view FolderOf(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

// ---------------------------------------------------------------------------
// The line.
//
// Two parsers read it. First the line is split into DOSBox's arguments: by
// the C run-time's rules, or, in DOSBox 0.74 for Windows, by SDL's own
// splitter. They agree on "\"" inside quotes as a quote of the argument, but
// not on backslashes before a quote, so the line never has one there. Then
// DOSBox runs each -c command as a line of its start-up batch file: % starts
// a variable unless doubled, < > | redirect, and a trailing blank is dropped.

bool IsRoot(std::string_view folder) {
  return folder.size() == 3 && folder[1] == ':' && EndsWithSeparator(folder);
}

std::string DoublePercents(std::string_view text) {
  std::string doubled;
  for (const char c : text) {
    doubled += c;
    if (c == '%') {
      doubled += '%';
    }
  }
  return doubled;
}

// A command that ends in a backslash would put it before the closing quote;
// the blank after it keeps the quote a quote, and DOSBox drops it again.
std::string GuardedCommand(std::string command) {
  if (EndsWithSeparator(command) && command.back() == '\\') {
    command += ' ';
  }
  return command;
}

// DOSBox's mount takes a folder with or without its last backslash, except
// the root of a drive, which needs it, and has no blank to quote.
std::string MountCommand(std::string_view folder) {
  if (IsRoot(folder)) {
    return GuardedCommand("mount c " + DoublePercents(folder));
  }
  std::string_view bare = folder;
  while (bare.size() > 1 && EndsWithSeparator(bare)) {
    bare.remove_suffix(1);
  }
  return "mount c \"" + DoublePercents(bare) + '"';
}

std::optional<std::string> Uncarried(std::string_view arguments) {
  for (const char c : arguments) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '<' || c == '>' || c == '|') {
      return std::string("The game's command line holds the character ") + c +
             ", which DOSBox would take as its own instruction instead of passing it on to "
             "the game. Remove it from the player name or the file names.";
    }
    if (byte < 0x20 && c != '\t') {
      return std::string(
          "The game's command line holds a control character, which cannot be passed on to "
          "a DOS game. Remove it from the player name or the file names.");
    }
  }
  return std::nullopt;
}

bool HoldsQuoteOrControl(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return c == '"' || static_cast<unsigned char>(c) < 0x20; });
}

// Quotes only where the argument would split or vanish without them. By
// construction no backslash comes right before a quote (see above), so a
// quote inside needs nothing more than the backslash before it.
std::string QuotedIfNeeded(std::string_view argument) {
  if (!argument.empty() && argument.find_first_of(" \t\"") == std::string_view::npos) {
    return std::string(argument);
  }
  std::string quoted = "\"";
  for (const char c : argument) {
    if (c == '"') {
      quoted += '\\';
    }
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

DosBoxLine Refused(std::string why) {
  DosBoxLine line;
  line.refusal = std::move(why);
  return line;
}

}  // namespace

std::optional<FoundDosBox> FindDosBox(const DosBoxPlaces& places, FileQuery& files) {
  if (places.storedPath) {
    const std::string stored = Unquoted(*places.storedPath);
    if (!stored.empty() && files.IsFile(stored)) {
      return FoundDosBox{stored, DosBoxPlace::kStoredPath};
    }
  }
  const std::pair<DosBoxPlace, std::function<std::optional<std::string>()>> searches[] = {
      {DosBoxPlace::kGameFolder, [&] { return DosBoxInOrBelow(places.gameFolder, files); }},
      {DosBoxPlace::kBesideProgram, [&] { return DosBoxIn(places.programFolder, files); }},
      {DosBoxPlace::kPath, [&] { return DosBoxOnPath(places.path, files); }},
      {DosBoxPlace::kProgramFiles,
       [&] { return DosBoxInProgramFiles(places.programFilesFolders, files); }},
  };
  for (const auto& [place, search] : searches) {
    if (std::optional<std::string> found = search()) {
      return FoundDosBox{std::move(*found), place};
    }
  }
  return std::nullopt;
}

std::optional<std::string> FindGameConfiguration(const std::string& gameFolder,
                                                 const std::string& dosBoxPath, FileQuery& files) {
  if (gameFolder.empty()) {
    return std::nullopt;
  }
  // The game's own name first: an edition that ships several keeps the
  // general settings under it. Names match in any case, as on Windows.
  for (const char* name : {"dosboxblood.conf", "dosbox_blood.conf", "dosbox.conf"}) {
    std::string candidate = Join(gameFolder, name);
    if (files.IsFile(candidate)) {
      return candidate;
    }
  }
  // Beside a DOSBox that came with the game, and only then: the one of a
  // DOSBox installed for everything is the player's own, read anyway.
  const std::string_view dosBoxFolder = FolderOf(dosBoxPath);
  if (!dosBoxFolder.empty() && StartsWithNoCase(dosBoxFolder, Join(gameFolder, ""))) {
    std::string candidate = Join(dosBoxFolder, "dosbox.conf");
    if (files.IsFile(candidate)) {
      return candidate;
    }
  }
  return std::nullopt;
}

std::string DosGameCommand(std::string_view program, std::string_view arguments) {
  std::string command;
  for (const char c : FileName(program)) {
    command += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  if (!arguments.empty() && arguments.front() != ' ' && arguments.front() != '\t') {
    command += ' ';
  }
  command += arguments;
  return command;
}

DosBoxLine ComposeDosBoxLine(const DosBoxRun& run) {
  if (std::optional<std::string> why = Uncarried(run.arguments)) {
    return Refused(std::move(*why));
  }
  if (Trimmed(run.gameFolder).empty()) {
    return Refused("The game's folder is not known, so DOSBox cannot be told where the game is.");
  }
  if (HoldsQuoteOrControl(run.gameFolder) || HoldsQuoteOrControl(run.dosBox) ||
      (run.configuration && HoldsQuoteOrControl(*run.configuration))) {
    return Refused(
        "A folder name holds a quote or a control character, which DOSBox cannot "
        "be given.");
  }

  DosBoxLine line;
  std::vector<std::string>& arguments = line.arguments;
  if (run.configuration) {
    arguments.insert(arguments.end(), {"-conf", *run.configuration, "-noautoexec"});
  } else {
    // The player's own configuration still runs its start-up lines, and
    // one that mounts a C: of its own would take the game's place.
    arguments.insert(arguments.end(), {"-c", "mount -u c"});
  }
  arguments.insert(
      arguments.end(),
      {"-c", MountCommand(run.gameFolder), "-c", "c:", "-c",
       GuardedCommand(DoublePercents(DosGameCommand(run.program, run.arguments))), "-c", "exit"});
  // The classic DOSBox and DOSBox Staging open a console window beside the
  // game's on Windows unless told not to; DOSBox-X opens none by default.
  if (Lowered(FileName(run.dosBox)) != kDosBoxXExe) {
    arguments.push_back("-noconsole");
  }

  line.commandLine = '"' + run.dosBox + '"';
  for (const std::string& argument : arguments) {
    line.commandLine += ' ';
    line.commandLine += QuotedIfNeeded(argument);
  }
  return line;
}
