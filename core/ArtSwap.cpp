#include "core/ArtSwap.h"

#include <algorithm>
#include <string_view>

#include "core/OperatingSystem.h"
#include "core/Paths.h"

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

bool Same(const char* a, const char* b) { return std::string_view(a) == b; }

// A swap-in rename sets one of the game's own files aside when a later
// swap-in rename hands that file's name to the add-on's file.
bool SetsGameFileAside(const ArtRename& rename) {
  return std::ranges::any_of(std::span(kRenames).first(kHalf), [&](const ArtRename& other) {
    return Same(other.newName, rename.oldName);
  });
}

bool Contains(const std::vector<const ArtRename*>& renames, const ArtRename* rename) {
  return std::ranges::find(renames, rename) != renames.end();
}

OsError NoSuchFile() { return {OsError::Kind::kMissing, {}}; }

}  // namespace

const std::span<const ArtRename> ArtSwap{kRenames};

std::span<const ArtRename> SwapInHalf() { return ArtSwap.first(kHalf); }
std::span<const ArtRename> SwapBackHalf() { return ArtSwap.last(kHalf); }

ArtFacts LookAtArt(FileSystem& files, const std::string& folder) {
  ArtFacts art;
  for (const ArtRename& rename : SwapInHalf()) {
    for (const char* name : {rename.oldName, rename.newName}) {
      if (FactsOf(art, name)) {
        continue;
      }
      if (const std::optional<FileFacts> facts = files.Facts(Join(folder, name))) {
        art.push_back({name, *facts, {}});
      }
    }
  }
  return art;
}

void NoteStoredNames(ArtFacts& art, std::span<const ArtRename> renames, FileSystem& files,
                     const std::string& folder) {
  for (ArtFact& fact : art) {
    const bool moves = std::ranges::any_of(
        renames, [&](const ArtRename& rename) { return fact.name == rename.oldName; });
    if (!moves) {
      continue;
    }
    // A name that matches only as the system's short name for another
    // file is no spelling of this one.
    const std::optional<std::string> stored = files.StoredName(Join(folder, fact.name));
    if (stored && *stored != fact.name && EqualsNoCase(*stored, fact.name)) {
      fact.storedName = *stored;
    }
  }
}

std::optional<FileFacts> FactsOf(const ArtFacts& art, std::string_view name) {
  const auto found =
      std::ranges::find_if(art, [&](const ArtFact& fact) { return fact.name == name; });
  return found == art.end() ? std::nullopt : std::optional<FileFacts>(found->facts);
}

std::string NameBefore(const ArtFacts& art, std::string_view name) {
  const auto found =
      std::ranges::find_if(art, [&](const ArtFact& fact) { return fact.name == name; });
  return found == art.end() || found->storedName.empty() ? std::string(name) : found->storedName;
}

SwapInResult SwapIn(FileSystem& files, const std::string& folder) {
  return SwapIn(files, folder, SwapInHalf(), LookAtArt(files, folder));
}

SwapInResult SwapIn(FileSystem& files, const std::string& folder,
                    std::span<const ArtRename> renames, const ArtFacts& before) {
  SwapInResult result;
  for (const ArtRename& rename : renames) {
    // Each file moves once, so what was there before the swap is there
    // when its rename comes.
    if (!FactsOf(before, rename.oldName)) {
      if (SetsGameFileAside(rename)) {
        continue;
      }
      result.failure = RenameFailure{&rename, NoSuchFile()};
      break;
    }
    OsStatus status =
        files.RenameNoReplace(Join(folder, rename.oldName), Join(folder, rename.newName));
    if (!status.Ok()) {
      result.failure = RenameFailure{&rename, std::move(*status.error)};
      break;
    }
    result.done.push_back(&rename);
  }
  if (result.failure) {
    // Half an add-on layout would start the game with one art file of each
    // kind, or with none of a kind: better no game and the folder as it was.
    for (auto done = result.done.rbegin(); done != result.done.rend(); ++done) {
      const ArtRename* back = InverseOf(**done);
      if (back == nullptr) {
        continue;
      }
      OsStatus status = files.RenameNoReplace(Join(folder, back->oldName),
                                              Join(folder, NameBefore(before, back->newName)));
      if (!status.Ok()) {
        result.undoFailures.push_back({back, std::move(*status.error)});
      }
    }
  }
  return result;
}

SwapBackResult SwapBack(FileSystem& files, const std::string& folder,
                        std::span<const ArtRename> renames, const SwapInResult& swappedIn,
                        const ArtFacts& before) {
  SwapBackResult result;
  if (!swappedIn.Swapped()) {
    return result;
  }
  for (const ArtRename& rename : renames) {
    // Only what this swap-in moved goes back: a leftover that happens to
    // bear a backup name is not the game's file of this play.
    const ArtRename* made = InverseOf(rename);
    if (made == nullptr || !Contains(swappedIn.done, made)) {
      continue;
    }
    // What the player put under the name while the game ran is theirs, and
    // renamed, it would pass for the file that was moved.
    const std::optional<FileFacts> now = files.Facts(Join(folder, rename.oldName));
    if (!now) {
      result.leftAlone.push_back({made, LeftAlone::Why::kGone});
      continue;
    }
    if (*now != FactsOf(before, made->oldName)) {
      result.leftAlone.push_back({made, LeftAlone::Why::kChanged});
      continue;
    }
    // A changed file left under the name just before is the player's; the
    // next repair will not move it either.
    const bool takenByChanged = std::ranges::any_of(result.leftAlone, [&](const LeftAlone& left) {
      return left.why == LeftAlone::Why::kChanged && Same(left.rename->newName, rename.newName);
    });
    if (takenByChanged) {
      result.leftAlone.push_back({made, LeftAlone::Why::kNameTaken});
      continue;
    }
    OsStatus status = files.RenameNoReplace(Join(folder, rename.oldName),
                                            Join(folder, NameBefore(before, rename.newName)));
    if (!status.Ok()) {
      result.failures.push_back({&rename, std::move(*status.error)});
    }
  }
  return result;
}

const ArtRename* InverseOf(const ArtRename& rename) {
  for (const ArtRename& other : kRenames) {
    if (Same(other.oldName, rename.newName) && Same(other.newName, rename.oldName)) {
      return &other;
    }
  }
  return nullptr;
}
