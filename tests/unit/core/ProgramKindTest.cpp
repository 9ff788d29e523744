#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "core/ProgramKind.h"
#include "tests/unit/support/CaseName.h"

namespace {

using namespace std::string_literals;

// A file that starts with a full DOS header whose new-header field holds
// `newHeader`, `size` bytes long, with `signature` written at `signatureAt`
// where it fits.
std::string Image(std::size_t size, std::uint32_t newHeader, const std::string& signature = "",
                  std::size_t signatureAt = 0) {
  std::string bytes(size, '\xCC');
  bytes.replace(0, 2, "MZ");
  for (std::size_t i = 0; i < 4 && 0x3C + i < size; ++i) {
    bytes[0x3C + i] = static_cast<char>((newHeader >> (8 * i)) & 0xFF);
  }
  for (std::size_t i = 0; i < signature.size() && signatureAt + i < size; ++i) {
    bytes[signatureAt + i] = signature[i];
  }
  return bytes;
}

std::string WithSignature(std::uint32_t at, const std::string& signature) {
  return Image(at + 0x100, at, signature, at);
}

void PutWord(std::string& bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>(value >> 8);
}

std::string Paragraphs(std::uint16_t count, std::string bytes) {
  PutWord(bytes, 0x08, count);
  return bytes;
}

std::string Relocations(std::uint16_t count, std::uint16_t table, std::string bytes) {
  PutWord(bytes, 0x06, count);
  PutWord(bytes, 0x18, table);
  return bytes;
}

struct KindCase {
  const char* name;
  ProgramHead head;
  ProgramKind kind;
  std::optional<std::uint32_t> secondRead;
};

void PrintTo(const KindCase& c, std::ostream* out) { *out << c.name; }

const KindCase kKindCases[] = {
    {"Pe", {WithSignature(0x80, "PE\0\0"s), ""}, ProgramKind::kWindows, std::nullopt},
    {"PeHeaderBeyondTheStart",
     {Image(kProgramStartBytes, 0x2000), "PE\0\0"s},
     ProgramKind::kWindows,
     0x2000},
    // The first read holds "PE" but not the two zero bytes after it.
    {"PeSignatureAcrossTheStartsEnd",
     {Image(kProgramStartBytes, kProgramStartBytes - 2, "PE", kProgramStartBytes - 2), "PE\0\0"s},
     ProgramKind::kWindows,
     kProgramStartBytes - 2},
    {"PeWithoutItsZeroBytes", {WithSignature(0x80, "PEXX"), ""}, ProgramKind::kDos, std::nullopt},
    {"SixteenBitWindows", {WithSignature(0x80, "NE"), ""}, ProgramKind::kWindows16, std::nullopt},
    {"SixteenBitWindowsBeyondTheStart",
     {Image(kProgramStartBytes, 0x2000), "NE\x05\x0A"},
     ProgramKind::kWindows16,
     0x2000},
    {"DosExtendedLe", {WithSignature(0x80, "LE"), ""}, ProgramKind::kDos, std::nullopt},
    {"DosExtendedLx", {WithSignature(0x80, "LX"), ""}, ProgramKind::kDos, std::nullopt},
    // The field's bytes are code or data of a program older than the field.
    {"MzOnly", {Image(0x200, 0x0100), ""}, ProgramKind::kDos, std::nullopt},
    {"MzFieldPointsAtItself", {Image(0x200, 0), ""}, ProgramKind::kDos, std::nullopt},
    // The field's bytes are not the field when the header cannot hold it.
    {"FieldInsideTheDosHeader",
     {Image(0x200, 0x20, "PE\0\0"s, 0x20), ""},
     ProgramKind::kDos,
     std::nullopt},
    {"HeaderOfTwoParagraphs",
     {Paragraphs(2, WithSignature(0x80, "PE\0\0"s)), ""},
     ProgramKind::kDos,
     std::nullopt},
    {"HeaderOfFourParagraphs",
     {Paragraphs(4, WithSignature(0x80, "PE\0\0"s)), ""},
     ProgramKind::kWindows,
     std::nullopt},
    {"RelocationsOverTheField",
     {Relocations(1, 0x1C, WithSignature(0x80, "PE\0\0"s)), ""},
     ProgramKind::kDos,
     std::nullopt},
    {"NoRelocationsAnywhere",
     {Relocations(0, 0x1C, WithSignature(0x80, "PE\0\0"s)), ""},
     ProgramKind::kWindows,
     std::nullopt},
    {"FieldBeyondTheStartOfAShortHeader",
     {Paragraphs(2, Image(kProgramStartBytes, 0x2000)), "PE\0\0"s},
     ProgramKind::kDos,
     std::nullopt},
    {"MzHeaderShorterThanTheField", {Image(0x20, 0), ""}, ProgramKind::kDos, std::nullopt},
    {"MzTruncatedToItsSignature", {"MZ", ""}, ProgramKind::kDos, std::nullopt},
    // A short file whose field points past its end: the second read finds
    // nothing there.
    {"FieldPointsOutsideTheFile", {Image(0x200, 0x10000), ""}, ProgramKind::kDos, 0x10000},
    {"FieldAtTheLargestOffset", {Image(0x200, 0xFFFFFFFF), ""}, ProgramKind::kDos, 0xFFFFFFFF},
    {"OneByte", {"M", ""}, ProgramKind::kNotAProgram, std::nullopt},
    {"Empty", {"", ""}, ProgramKind::kNotAProgram, std::nullopt},
    {"Text", {"@echo off\r\nblood.exe\r\n", ""}, ProgramKind::kNotAProgram, std::nullopt},
    {"LowerCaseSignature",
     {"mz" + Image(0x200, 0x80).substr(2), ""},
     ProgramKind::kNotAProgram,
     std::nullopt},
    {"PeWithoutDosHeader",
     {"PE\0\0"s + std::string(0x100, '\0'), ""},
     ProgramKind::kNotAProgram,
     std::nullopt},
};

class ProgramKindTest : public testing::TestWithParam<KindCase> {};

TEST_P(ProgramKindTest, ClassifiesAndAsksForTheSecondReadOnlyWhenNeeded) {
  const KindCase& c = GetParam();
  EXPECT_EQ(ClassifyProgram(c.head), c.kind);
  EXPECT_EQ(NewHeaderOffset(c.head.start), c.secondRead);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramKindTest, testing::ValuesIn(kKindCases), CaseName{});

// The second read's bytes count only where the first read did not reach:
// a stray "PE" found by a second read cannot turn a DOS program into a
// Windows one.
TEST(ProgramKind, IgnoresASecondReadTheStartMadeNeedless) {
  EXPECT_EQ(ClassifyProgram({WithSignature(0x80, "LE"), "PE\0\0"s}), ProgramKind::kDos);
  EXPECT_EQ(ClassifyProgram({WithSignature(0x80, "PE\0\0"s), "LE"}), ProgramKind::kWindows);
}

}  // namespace
