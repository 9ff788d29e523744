// Reads arbitrary bytes as a swap journal. Whatever it takes for one names
// only renames of the swap-in half, and writes back as the very text it was
// read from, line ends aside: nothing is read that Quenthra did not write.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/ArtSwap.h"
#include "files/SwapJournalFile.h"

namespace {

std::string WithoutCarriageReturns(std::string_view text) {
  std::string kept(text);
  std::erase(kept, '\r');
  return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<SwapJournal> journal = ParseSwapJournal(text);
  if (!journal) {
    return 0;
  }
  for (const JournalRename& entry : journal->renames) {
    if (std::ranges::find(SwapInHalf(), entry.rename,
                          [](const ArtRename& rename) { return &rename; }) == SwapInHalf().end()) {
      __builtin_trap();
    }
  }
  const std::string written = SwapJournalText(*journal);
  if (WithoutCarriageReturns(written) != WithoutCarriageReturns(text) ||
      ParseSwapJournal(written) != journal) {
    __builtin_trap();
  }
  return 0;
}
