// The four art files and their backups with distinct contents, so that a
// test sees not only which names exist but which file ended up under each.
#ifndef QUENTHRA_TESTS_UNIT_CORE_ARTLAYOUTS_H
#define QUENTHRA_TESTS_UNIT_CORE_ARTLAYOUTS_H

#include <algorithm>
#include <string>
#include <vector>

#include "tests/unit/support/FileHelpers.h"

inline constexpr const char kGameArt07[] = "game's own tiles 07";
inline constexpr const char kGameArt15[] = "game's own tiles 15";
inline constexpr const char kAddOnArt07[] = "add-on tiles 07";
inline constexpr const char kAddOnArt15[] = "add-on tiles 15";

inline FolderContents RestLayout() {
  return {{"tiles007.art", kGameArt07},
          {"tiles015.art", kGameArt15},
          {"CPART07.AR_", kAddOnArt07},
          {"CPART15.AR_", kAddOnArt15}};
}

inline FolderContents SwappedLayout() {
  return {{"bart07.ar_", kGameArt07},
          {"bart15.ar_", kGameArt15},
          {"tiles007.art", kAddOnArt07},
          {"tiles015.art", kAddOnArt15}};
}

inline FolderContents With(FolderContents layout, const FolderContents& changes) {
  for (const auto& [name, bytes] : changes) {
    layout[name] = bytes;
  }
  return layout;
}

inline FolderContents Without(FolderContents layout, const char* name) {
  layout.erase(name);
  return layout;
}

// The contents as a sorted list: a file lost or copied over another shows,
// whatever names the contents ended up under.
inline std::vector<std::string> AllContents(const FolderContents& folder) {
  std::vector<std::string> contents;
  for (const auto& [name, bytes] : folder) {
    contents.push_back(bytes);
  }
  std::sort(contents.begin(), contents.end());
  return contents;
}

#endif
