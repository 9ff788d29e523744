#include "core/InterpreterCommand.h"

namespace {

constexpr std::string_view kOperators = "&|<>^";

}  // namespace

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
