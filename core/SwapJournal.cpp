#include "core/SwapJournal.h"

#include <algorithm>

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
