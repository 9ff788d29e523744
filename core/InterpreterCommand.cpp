#include "core/InterpreterCommand.h"

namespace {

constexpr std::string_view kOperators = "&|<>^";

std::string Escape(std::string_view commandLine, bool forBatchFile) {
  std::string escaped;
  escaped.reserve(commandLine.size());
  bool quoted = false;
  for (const char c : commandLine) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == '%' && forBatchFile) {
      escaped += '%';
    } else if (!quoted && kOperators.find(c) != std::string_view::npos) {
      escaped += '^';
    }
    escaped += c;
  }
  return escaped;
}

}  // namespace

std::string EscapeForInterpreter(std::string_view commandLine) {
  return Escape(commandLine, false);
}

std::string EscapeForBatchFile(std::string_view commandLine) { return Escape(commandLine, true); }

std::string InterpreterArgument(std::string_view commandLine) {
  return '"' + EscapeForInterpreter(commandLine) + '"';
}
