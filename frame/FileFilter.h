// File dialog filters are written "description|pattern|...||", the form in
// which they read well in code; the platform wants every '|' as a zero.
#ifndef QUENTHRA_FRAME_FILEFILTER_H
#define QUENTHRA_FRAME_FILEFILTER_H

#include <string>
#include <string_view>

namespace frame {

// The result always ends in two zeros, also when the final "||" is missing.
std::string ToPlatformFilter(std::string_view filter);

}  // namespace frame

#endif
