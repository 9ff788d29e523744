// ArtSwap: the renames that put the add-on's two art files in place of the
// game's own for the length of an add-on game, and back afterwards. The
// launch runs them; batch files carry them as lines.
#ifndef QUENTHRA_CORE_ARTSWAP_H
#define QUENTHRA_CORE_ARTSWAP_H

#include <span>

class FileSystem;

struct ArtRename {
  const char* oldName;
  const char* newName;
};

// All eight, in order: the swap-in half, then the swap-back half. Bare
// names, resolved against the current directory when they run.
extern const std::span<const ArtRename> ArtSwap;

std::span<const ArtRename> SwapInHalf();
std::span<const ArtRename> SwapBackHalf();

// Each rename is tried whatever became of the ones before it.
void RunSwapIn(FileSystem& files);
void RunSwapBack(FileSystem& files);

// Undoes a swap-in whose swap-back never ran (the program was ended while an
// add-on game held): for each of the game's art files found under its
// backup name, runs the swap-back renames of that file's pair.
void RepairInterruptedSwap(FileSystem& files);

#endif
