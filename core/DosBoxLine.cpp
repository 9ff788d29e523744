#include "core/DosBoxLine.h"

#include <algorithm>
#include <cctype>

#include "core/ArgumentQuoting.h"
#include "core/DosBoxSearch.h"
#include "core/Paths.h"

namespace {

// DOSBox's two splitters read a backslash before a quote differently
// (DosBoxArgument), so the line never has one there. A command that ends
// in a backslash would put it before the closing quote; the blank after it
// keeps the quote a quote, and DOSBox drops it again.
std::string GuardedCommand(std::string command) {
  if (EndsWithSeparator(command) && command.back() == '\\') {
    command += ' ';
  }
  return command;
}

// DOSBox's mount takes a folder with or without its last backslash, except
// the root of a drive, which needs it, and has no blank to quote.
std::string MountCommand(std::string_view folder) {
  if (IsDriveRoot(folder)) {
    return GuardedCommand("mount c " + DoublePercents(folder));
  }
  // Every separator goes, also a root's doubled one: a backslash before the
  // closing quote would turn it into a quote of the argument.
  std::string_view bare = folder;
  while (bare.size() > 1 && EndsWithSeparator(bare)) {
    bare.remove_suffix(1);
  }
  return "mount c " + InQuotes(DoublePercents(bare));
}

std::optional<DosBoxRefusal> Uncarried(std::string_view arguments) {
  for (const char c : arguments) {
    if (c == '"' || c == '<' || c == '>' || c == '|') {
      return DosBoxRefusal{DosBoxRefusal::Kind::kDosBoxCharacter, c};
    }
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
      return DosBoxRefusal{DosBoxRefusal::Kind::kControlCharacter, c};
    }
  }
  return std::nullopt;
}

bool HoldsQuoteOrControl(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return c == '"' || static_cast<unsigned char>(c) < 0x20; });
}

DosBoxLine Refused(DosBoxRefusal why) {
  DosBoxLine line;
  line.refusal = why;
  return line;
}

}  // namespace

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
  if (std::optional<DosBoxRefusal> why = Uncarried(run.arguments)) {
    return Refused(*why);
  }
  if (Trimmed(run.gameFolder).empty()) {
    return Refused({DosBoxRefusal::Kind::kNoGameFolder});
  }
  if (run.networkCommand) {
    if (std::optional<DosBoxRefusal> why = Uncarried(*run.networkCommand)) {
      return Refused(*why);
    }
  }
  if (HoldsQuoteOrControl(run.gameFolder) || HoldsQuoteOrControl(run.dosBox) ||
      (run.configuration && HoldsQuoteOrControl(*run.configuration)) ||
      (run.ownSettings && HoldsQuoteOrControl(*run.ownSettings)) ||
      (run.networkSettings && HoldsQuoteOrControl(*run.networkSettings))) {
    return Refused({DosBoxRefusal::Kind::kFolderCharacter});
  }

  DosBoxLine line;
  std::vector<std::string>& arguments = line.arguments;
  // DOSBox reads its configurations in the order the line gives them, each
  // over the one before: the network game's settings come last, so that
  // they win over the player's and the edition's.
  if (run.configuration) {
    arguments.insert(arguments.end(), {"-conf", *run.configuration});
    if (run.networkSettings) {
      arguments.insert(arguments.end(), {"-conf", *run.networkSettings});
    }
    arguments.push_back("-noautoexec");
  } else {
    // A -conf alone would keep DOSBox from reading the player's own
    // configuration; with -userconf it reads that first, then ours.
    if (run.ownSettings || run.networkSettings) {
      arguments.push_back("-userconf");
    }
    for (const std::optional<std::string>* settings : {&run.ownSettings, &run.networkSettings}) {
      if (*settings) {
        arguments.insert(arguments.end(), {"-conf", **settings});
      }
    }
    // The player's own configuration still runs its start-up lines, and
    // one that mounts a C: of its own would take the game's place.
    arguments.insert(arguments.end(), {"-c", "mount -u c"});
  }
  for (const std::string& startUp : run.startUpLines) {
    arguments.insert(arguments.end(), {"-c", GuardedCommand(startUp)});
  }
  arguments.insert(arguments.end(), {"-c", MountCommand(run.gameFolder), "-c", "c:"});
  if (run.networkCommand) {
    arguments.insert(arguments.end(), {"-c", DoublePercents(*run.networkCommand)});
  }
  arguments.insert(
      arguments.end(),
      {"-c", GuardedCommand(DoublePercents(DosGameCommand(run.program, run.arguments))), "-c",
       "exit"});
  // The classic DOSBox and DOSBox Staging open a console window beside the
  // game's on Windows unless told not to; DOSBox-X opens none by default.
  if (Lowered(FileName(run.dosBox)) != kDosBoxXExe) {
    arguments.push_back("-noconsole");
  }

  line.commandLine = InQuotes(run.dosBox);
  for (const std::string& argument : arguments) {
    line.commandLine += ' ';
    line.commandLine += DosBoxArgument(argument);
  }
  return line;
}
