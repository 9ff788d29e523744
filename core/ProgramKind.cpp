#include "core/ProgramKind.h"

#include "core/OperatingSystem.h"

namespace {

// The DOS header's field that points at a Windows program's own header.
constexpr std::size_t kNewHeaderField = 0x3C;
constexpr std::size_t kDosHeaderSize = 0x40;
constexpr std::size_t kSignatureSize = 4;

bool IsMz(std::string_view start) { return start.size() >= 2 && start.substr(0, 2) == "MZ"; }

std::uint32_t ReadLittleEndian(std::string_view bytes, std::size_t at, std::size_t size) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < size; ++i) {
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  }
  return value;
}

// The field exists only in a header long enough to hold it. Older DOS
// programs have shorter headers, or relocations where the field would be,
// and their bytes at 3Ch are code or data; a new header cannot lie inside
// the DOS header either. Windows' own loaders judge so too.
std::optional<std::uint32_t> NewHeaderField(std::string_view start) {
  if (!IsMz(start) || start.size() < kDosHeaderSize) {
    return std::nullopt;
  }
  const std::uint32_t headerParagraphs = ReadLittleEndian(start, 0x08, 2);
  const std::uint32_t relocations = ReadLittleEndian(start, 0x06, 2);
  const std::uint32_t relocationTable = ReadLittleEndian(start, 0x18, 2);
  const std::uint32_t offset = ReadLittleEndian(start, kNewHeaderField, 4);
  if (headerParagraphs * 16 < kDosHeaderSize ||
      (relocations != 0 && relocationTable < kDosHeaderSize) || offset < kDosHeaderSize) {
    return std::nullopt;
  }
  return offset;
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
  // Every Windows program has the full DOS header in front of its own.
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
  // Windows), 64-bit Windows refuses it, and Wine hands it on to its own
  // runners, which may fail without a word. The game never was one.
  if (signature.starts_with("NE"sv)) {
    return ProgramKind::kWindows16;
  }
  // LE and LX are the DOS extenders' formats, the game's among them; a
  // field that points anywhere else is just bytes of a DOS program that
  // predates the field.
  return ProgramKind::kDos;
}

ProgramKind ReadProgramKind(FileSystem& files, const std::string& path) {
  std::optional<std::string> start = files.ReadBytes(path, 0, kProgramStartBytes);
  if (!start) {
    return ProgramKind::kNotAProgram;
  }
  ProgramHead head;
  head.start = std::move(*start);
  if (const std::optional<std::uint32_t> offset = NewHeaderOffset(head.start)) {
    head.newHeader = files.ReadBytes(path, *offset, kSignatureSize).value_or("");
  }
  return ClassifyProgram(head);
}
