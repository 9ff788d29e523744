// ArtSwap: the renames that put the add-on's two art files in place of the
// game's own for the length of an add-on game, and back afterwards. The
// launch runs them; batch files carry them as lines.
#ifndef QUENTHRA_CORE_ARTSWAP_H
#define QUENTHRA_CORE_ARTSWAP_H

#include <span>
#include <vector>

#include "core/OsError.h"

class FileSystem;

struct ArtRename {
  const char* oldName;
  const char* newName;
};

// All eight, in order: the swap-in half, then the swap-back half. Bare
// names, resolved against the current directory when they run. The order is
// a contract: each game file is set aside before the add-on's file takes its
// name, and batch files written earlier run the same lines.
extern const std::span<const ArtRename> ArtSwap;

std::span<const ArtRename> SwapInHalf();
std::span<const ArtRename> SwapBackHalf();

struct RenameFailure {
  const ArtRename* rename;
  OsError error;
};

struct SwapInResult {
  // The renames that moved a file, in the order they ran. After a failure
  // they have been undone again.
  std::vector<const ArtRename*> done;
  // The rename that stopped the swap-in; none when the add-on's art is in
  // place under the game's names.
  std::optional<RenameFailure> failure;
  // Undo renames that failed in their turn.
  std::vector<RenameFailure> undoFailures;

  bool Swapped() const { return !failure.has_value(); }
};

// The swap-in half (or the renames given), in order. A game file that is not there needs no
// setting aside; any other rename that fails stops the swap, and what was
// renamed until then is renamed back, last first, so the folder is as it
// was.
SwapInResult RunSwapIn(FileSystem& files, std::span<const ArtRename> renames = SwapInHalf());

// Of the swap-back renames given, those that undo what the swap-in did, in
// their order; every one is tried. What failed is returned.
std::vector<RenameFailure> RunSwapBack(FileSystem& files, std::span<const ArtRename> renames,
                                       const SwapInResult& swappedIn);

// The rename of the table that moves the file back where `rename` took it.
const ArtRename* InverseOf(const ArtRename& rename);

#endif
