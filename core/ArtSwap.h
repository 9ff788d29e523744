// ArtSwap: the renames that put the add-on's two art files in place of the
// game's own for the length of an add-on game, and back afterwards, in the
// game's folder. The launch runs them; batch files carry them as lines.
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
// names, resolved against the game's folder when they run. The order is a
// contract: each game file is set aside before the add-on's file takes its
// name, and batch files written earlier run the same lines.
extern const std::span<const ArtRename> ArtSwap;

std::span<const ArtRename> SwapInHalf();
std::span<const ArtRename> SwapBackHalf();

// The facts of those of the six art names that are files in a folder, one
// each.
struct ArtFact {
  std::string name;  // as the table spells it
  FileFacts facts;
  // As the folder spells it, where that was noted and is another spelling;
  // empty otherwise.
  std::string storedName;
};
using ArtFacts = std::vector<ArtFact>;
// `folder` empty: the current one.
ArtFacts LookAtArt(FileSystem& files, const std::string& folder);
// Notes how the folder spells the names of the files that `renames` move:
// a file renamed back then gets the name it had. Only those, as asking
// costs more than the look itself.
void NoteStoredNames(ArtFacts& art, std::span<const ArtRename> renames, FileSystem& files,
                     const std::string& folder);
// Those of `name`; none when no file has that name.
std::optional<FileFacts> FactsOf(const ArtFacts& art, std::string_view name);
// The name to give back a file that had `name`: as the folder spelled it,
// where that was noted, else as the table does.
std::string NameBefore(const ArtFacts& art, std::string_view name);

struct RenameFailure {
  const ArtRename* rename;
  OsError error;
};

// A rename that was not undone, and why.
struct LeftAlone {
  enum class Why {
    kChanged,    // the file under its new name is not the one it moved
    kNameTaken,  // it is, but another file now has its old name
    kGone,       // no file has its new name any more: removed or renamed meanwhile
  };
  const ArtRename* rename = nullptr;  // the rename made, as the journal names it
  Why why = Why::kChanged;

  bool operator==(const LeftAlone&) const = default;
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

// The swap-in renames given, in order, in `folder`. A game file that is not
// there needs no setting aside; any other rename that fails stops the swap,
// and what was renamed until then is renamed back, last first, so the
// folder is as it was. Which files are there, and how the folder spelled
// them, is read from `before`, the art as it was looked at just before.
SwapInResult SwapIn(FileSystem& files, const std::string& folder,
                    std::span<const ArtRename> renames, const ArtFacts& before);
// The swap-in half, on the art as it is now.
SwapInResult SwapIn(FileSystem& files, const std::string& folder);

struct SwapBackResult {
  std::vector<RenameFailure> failures;
  // Files that are no longer the ones the swap-in moved, are gone, or
  // whose names another file has taken.
  std::vector<LeftAlone> leftAlone;

  bool Clean() const { return failures.empty() && leftAlone.empty(); }
};

// Of the swap-back renames given, those that undo what the swap-in did, in
// their order, each only where the file is still the one it moved: the
// facts in `before`, the art the swap-in was given, are those the journal
// holds. Each file goes back under the name it had.
SwapBackResult SwapBack(FileSystem& files, const std::string& folder,
                        std::span<const ArtRename> renames, const SwapInResult& swappedIn,
                        const ArtFacts& before);

// The rename of the table that moves the file back where `rename` took it.
const ArtRename* InverseOf(const ArtRename& rename);

#endif
