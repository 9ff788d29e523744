#include "core/SwapJournal.h"

#include <algorithm>

ArtFacts LookAtArt(FileSystem& files) {
  ArtFacts art;
  for (const ArtRename& rename : SwapInHalf()) {
    for (const char* name : {rename.oldName, rename.newName}) {
      if (FactsOf(art, name)) {
        continue;
      }
      if (const std::optional<FileFacts> facts = files.Facts(name)) {
        art.push_back({name, *facts});
      }
    }
  }
  return art;
}

std::optional<FileFacts> FactsOf(const ArtFacts& art, std::string_view name) {
  const auto found =
      std::ranges::find_if(art, [&](const ArtFact& fact) { return fact.name == name; });
  return found == art.end() ? std::nullopt : std::optional<FileFacts>(found->facts);
}

SwapJournal JournalFor(std::span<const ArtRename> renames, const ArtFacts& art) {
  // The swap-in moves each file once, so the facts of the folder before it
  // are those of each file when its rename comes.
  SwapJournal journal;
  for (const ArtRename& rename : renames) {
    if (const std::optional<FileFacts> facts = FactsOf(art, rename.oldName)) {
      journal.renames.push_back({&rename, *facts});
    }
  }
  return journal;
}
