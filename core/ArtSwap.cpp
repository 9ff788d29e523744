#include "core/ArtSwap.h"

#include <string_view>

#include "core/OperatingSystem.h"

namespace {

constexpr ArtRename kRenames[] = {
    // Swap in: the game's own art aside under backup names, the add-on's
    // art under the names the game loads.
    {"tiles007.art", "bart07.ar_"},
    {"tiles015.art", "bart15.ar_"},
    {"CPART07.AR_", "tiles007.art"},
    {"CPART15.AR_", "tiles015.art"},
    // Swap back: the add-on's art under its own names, the game's restored.
    {"tiles007.art", "CPART07.AR_"},
    {"tiles015.art", "CPART15.AR_"},
    {"bart07.ar_", "tiles007.art"},
    {"bart15.ar_", "tiles015.art"},
};

constexpr std::size_t kHalf = std::size(kRenames) / 2;

// A swap-in rename sets one of the game's own files aside when a later
// swap-in rename hands that file's name to the add-on's file.
bool SetsGameFileAside(const ArtRename& rename) {
  for (const ArtRename& other : std::span(kRenames).first(kHalf)) {
    if (std::string_view(other.newName) == rename.oldName) {
      return true;
    }
  }
  return false;
}

void Run(std::span<const ArtRename> renames, FileSystem& files) {
  for (const ArtRename& rename : renames) {
    files.RenameNoReplace(rename.oldName, rename.newName);
  }
}

}  // namespace

const std::span<const ArtRename> ArtSwap{kRenames};

std::span<const ArtRename> SwapInHalf() { return ArtSwap.first(kHalf); }
std::span<const ArtRename> SwapBackHalf() { return ArtSwap.last(kHalf); }

void RunSwapIn(FileSystem& files) { Run(SwapInHalf(), files); }
void RunSwapBack(FileSystem& files) { Run(SwapBackHalf(), files); }

void RepairInterruptedSwap(FileSystem& files) {
  // Each rename that sets a game file aside names a pair: that file and its
  // backup. The pair's swap-back renames are those that move either name, in
  // the order of the table. Nothing is touched for a pair without a backup.
  for (const ArtRename& setAside : SwapInHalf()) {
    if (!SetsGameFileAside(setAside) || !files.Exists(setAside.newName)) {
      continue;
    }
    const std::string_view gameFile = setAside.oldName;
    const std::string_view backup = setAside.newName;
    for (const ArtRename& back : SwapBackHalf()) {
      if (back.oldName == gameFile || back.oldName == backup) {
        files.RenameNoReplace(back.oldName, back.newName);
      }
    }
  }
}
