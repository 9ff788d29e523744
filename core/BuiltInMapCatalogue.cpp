#include "core/BuiltInMapCatalogue.h"

#include "core/LaunchSettings.h"

namespace {

constexpr BuiltInMap kRows[] = {
#include "core/BuiltInMapCatalogue.inc"
};

}  // namespace

const std::span<const BuiltInMap> BuiltInMapCatalogue{kRows};

void ResolveBuiltInMap(LaunchSettings& settings) {
  // Whatever was there goes, a picked map file included: the title decides.
  settings.m_strMapFile.clear();
  for (const BuiltInMap& row : BuiltInMapCatalogue) {
    // Exact bytes: case matters and the trailing blank of one title counts.
    if (settings.m_strBuiltInMapTitle == row.title) {
      settings.m_strMapFile = row.mapFile;
    }
  }
}
