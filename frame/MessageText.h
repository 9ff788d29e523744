// A message box wraps its text only at blanks and line ends, and widens
// itself to the longest run it cannot break: a long path makes it wider
// than the screen, cut off at both sides. Every box the frame shows has
// its text broken up first.
#ifndef QUENTHRA_FRAME_MESSAGETEXT_H
#define QUENTHRA_FRAME_MESSAGETEXT_H

#include <cstddef>
#include <string>
#include <string_view>

namespace frame {

// The most characters a box is given without a place to break the line:
// some sixty characters of the message font fit well inside a box of the
// usual width, on the smallest screen Windows is run on.
inline constexpr std::size_t kMessageRunLimit = 60;

// `text` with a line end put into every run of more than `limit`
// characters without a blank or a line end: after the last backslash or
// slash that keeps the piece within the limit, so that a path breaks
// between its folders, or where the limit falls in a name longer than
// that. Nothing else changes.
std::string BreakLongRuns(std::string_view text, std::size_t limit = kMessageRunLimit);

}  // namespace frame

#endif
