#include "frame/MessageText.h"

#include <algorithm>

namespace frame {

namespace {

// Where the box may wrap a line of its own accord.
bool Breaks(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string BreakLongRuns(std::string_view text, std::size_t limit) {
  limit = std::max<std::size_t>(limit, 1);
  std::string result;
  result.reserve(text.size() + text.size() / limit);
  std::size_t at = 0;
  while (at < text.size()) {
    if (Breaks(text[at])) {
      result += text[at++];
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && !Breaks(text[end])) {
      ++end;
    }
    std::string_view run = text.substr(at, end - at);
    while (run.size() > limit) {
      const std::size_t separator = run.substr(0, limit).find_last_of("\\/");
      const std::size_t piece = separator == std::string_view::npos ? limit : separator + 1;
      result += run.substr(0, piece);
      result += '\n';
      run.remove_prefix(piece);
    }
    result += run;
    at = end;
  }
  return result;
}

}  // namespace frame
