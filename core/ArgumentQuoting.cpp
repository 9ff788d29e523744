#include "core/ArgumentQuoting.h"

#include "core/Paths.h"

namespace {

// The command interpreter's operators.
constexpr std::string_view kOperators = "&|<>^";

// Where the interpreter ends a command's name, besides a blank or a tab.
constexpr std::string_view kNameEnds = ";,=()";

}  // namespace

std::string QuotedArgument(Splitter splitter, std::string_view value) {
  switch (splitter) {
    case Splitter::kBuildPorts:
      return BuildPortArgument(value);
    case Splitter::kRunTime:
      break;
  }
  return RunTimeArgument(value);
}

std::string RunTimeArgument(std::string_view value) {
  if (!value.empty() && value.find_first_of(" \t\"") == std::string_view::npos) {
    return std::string(value);
  }
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (const char c : value) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Before a quote every backslash is doubled and the quote escaped;
    // anywhere else backslashes are themselves.
    quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    quoted += c;
  }
  // The closing quote follows: the backslashes before it are doubled too.
  quoted.append(2 * backslashes, '\\');
  quoted += '"';
  return quoted;
}

std::string BuildPortArgument(std::string_view value) {
  // A tab separates nothing, and a backslash is itself unless a quote
  // follows it: neither needs quotes.
  if (!value.empty() && value.find_first_of(" \"") == std::string_view::npos) {
    return std::string(value);
  }
  const std::size_t end = value.find_last_not_of('\\') + 1;
  std::string quoted = "\"";
  for (const char c : value.substr(0, end)) {
    // A backslash before the escape of a quote is followed by a backslash,
    // not a quote, and so stays itself.
    if (c == '"') {
      quoted += '\\';
    }
    quoted += c;
  }
  quoted += '"';
  // Unquoted after the closing quote, a backslash is followed by another,
  // by the blank that ends the word or by the end of the line.
  quoted.append(value.substr(end));
  return quoted;
}

std::string InQuotes(std::string_view text) { return '"' + std::string(text) + '"'; }

std::string LineHead(std::string_view program) {
  if (program.find(' ') != std::string_view::npos) {
    return InQuotes(program);
  }
  return std::string(program);
}

std::string DosBoxArgument(std::string_view argument) {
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

std::string DosBoxMountWord(std::string_view source) {
  if (source.find_first_of(" \t") == std::string_view::npos) {
    return std::string(source);
  }
  std::string_view bare = source;
  while (!IsDriveRoot(bare) && EndsWithSeparator(bare)) {
    bare.remove_suffix(1);
  }
  return InQuotes(bare);
}

std::string EscapeForBatchFile(std::string_view commandLine) {
  std::string escaped;
  escaped.reserve(commandLine.size());
  bool quoted = false;
  for (const char c : commandLine) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == '%') {
      escaped += '%';
    } else if (!quoted && kOperators.find(c) != std::string_view::npos) {
      escaped += '^';
    }
    escaped += c;
  }
  return escaped;
}

std::string BatchFileCommand(std::string_view commandLine) {
  // A head already in quotes is whole to the interpreter; an unquoted one
  // runs to the first blank, as the system splits it off for Play.
  if (commandLine.starts_with('"')) {
    return EscapeForBatchFile(commandLine);
  }
  const std::size_t end = commandLine.find_first_of(" \t");
  const std::string_view head = commandLine.substr(0, end);
  if (head.find_first_of(kNameEnds) == std::string_view::npos) {
    return EscapeForBatchFile(commandLine);
  }
  const std::string_view rest =
      end == std::string_view::npos ? std::string_view() : commandLine.substr(end);
  return EscapeForBatchFile(InQuotes(head) + std::string(rest));
}

bool HoldsLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}
