// ArtSwap: the renames that put the add-on's two art files in place of the
// game's own for the length of an add-on game, and back afterwards. The
// launch runs them; batch files carry them as lines.
#ifndef QUENTHRA_CORE_ARTSWAP_H
#define QUENTHRA_CORE_ARTSWAP_H

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/OperatingSystem.h"
#include "core/OsError.h"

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

// The facts of those of the six art names that are files, one each.
struct ArtFact {
  std::string name;
  FileFacts facts;
};
using ArtFacts = std::vector<ArtFact>;
ArtFacts LookAtArt(FileSystem& files);
// Those of `name`; none when no file has that name.
std::optional<FileFacts> FactsOf(const ArtFacts& art, std::string_view name);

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

// The swap-in renames given, in order. A game file that is not there needs
// no setting aside; any other rename that fails stops the swap, and what
// was renamed until then is renamed back, last first, so the folder is as
// it was. Which files are there is read from `before`, the art as it was
// looked at just before.
SwapInResult RunSwapIn(FileSystem& files, std::span<const ArtRename> renames,
                       const ArtFacts& before);
// The swap-in half, on the art as it is now.
SwapInResult RunSwapIn(FileSystem& files);

// Of the swap-back renames given, those that undo what the swap-in did, in
// their order; every one is tried. What failed is returned.
std::vector<RenameFailure> RunSwapBack(FileSystem& files, std::span<const ArtRename> renames,
                                       const SwapInResult& swappedIn);

// The rename of the table that moves the file back where `rename` took it.
const ArtRename* InverseOf(const ArtRename& rename);

#endif
