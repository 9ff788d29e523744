// BuiltInMapCatalogue: the game's own maps that the user can start by title.
// Its titles fill the built-in map combo box, in this order; its map files
// are what the command line carries.
#ifndef QUENTHRA_CORE_BUILTINMAPCATALOGUE_H
#define QUENTHRA_CORE_BUILTINMAPCATALOGUE_H

#include <span>

struct LaunchSettings;

struct BuiltInMap {
  const char* title;
  const char* mapFile;
};

extern const std::span<const BuiltInMap> BuiltInMapCatalogue;

// Sets m_strMapFile to the map file of the row whose title equals
// m_strBuiltInMapTitle byte for byte, or empties it when no row does.
void ResolveBuiltInMap(LaunchSettings& settings);

#endif
