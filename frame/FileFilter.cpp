#include "frame/FileFilter.h"

namespace frame {

std::string ToPlatformFilter(std::string_view filter) {
  std::string result(filter);
  for (char& c : result) {
    if (c == '|') {
      c = '\0';
    }
  }
  while (result.size() < 2 || result[result.size() - 1] != '\0' ||
         result[result.size() - 2] != '\0') {
    result.push_back('\0');
  }
  return result;
}

}  // namespace frame
