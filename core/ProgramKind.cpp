#include "core/ProgramKind.h"

namespace {

// The DOS header's field that points at a Windows program's own header.
constexpr std::size_t kNewHeaderField = 0x3C;
constexpr std::size_t kDosHeaderSize = 0x40;
constexpr std::size_t kSignatureSize = 4;

bool IsMz(std::string_view start) { return start.size() >= 2 && start.substr(0, 2) == "MZ"; }

std::uint32_t ReadLittleEndian32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  }
  return value;
}

std::optional<std::uint32_t> NewHeaderField(std::string_view start) {
  if (!IsMz(start) || start.size() < kDosHeaderSize) {
    return std::nullopt;
  }
  return ReadLittleEndian32(start, kNewHeaderField);
}

bool ReachesPastStart(std::uint32_t offset, std::string_view start) {
  return static_cast<std::uint64_t>(offset) + kSignatureSize > start.size();
}

}  // namespace

std::optional<std::uint32_t> NewHeaderOffset(std::string_view start) {
  const std::optional<std::uint32_t> offset = NewHeaderField(start);
  if (!offset || !ReachesPastStart(*offset, start)) {
    return std::nullopt;
  }
  return offset;
}

ProgramKind ClassifyProgram(const ProgramHead& head) {
  const std::string_view start = head.start;
  if (!IsMz(start)) {
    return ProgramKind::kNotAProgram;
  }
  // A header too short to hold the field is an old DOS program's: every
  // Windows program has the full DOS header in front of its own.
  const std::optional<std::uint32_t> offset = NewHeaderField(start);
  if (!offset) {
    return ProgramKind::kDos;
  }
  const std::string_view signature = ReachesPastStart(*offset, start)
                                         ? std::string_view(head.newHeader)
                                         : start.substr(*offset, kSignatureSize);
  using namespace std::string_view_literals;
  if (signature.starts_with("PE\0\0"sv)) {
    return ProgramKind::kWindows;
  }
  // 16-bit Windows: no DOSBox runs it (its DOS part only says it needs
  // Windows), while 32-bit Windows and Wine still start it themselves.
  if (signature.starts_with("NE"sv)) {
    return ProgramKind::kWindows;
  }
  // LE and LX are the DOS extenders' formats, the game's among them; a
  // field that points anywhere else is just bytes of a DOS program that
  // predates the field.
  return ProgramKind::kDos;
}
