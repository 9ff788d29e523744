// The first bytes of programs of kinds the game never is, for the tests
// that hand one to Quenthra or to the system.
#ifndef QUENTHRA_TESTS_UNIT_SUPPORT_PROGRAMIMAGES_H
#define QUENTHRA_TESTS_UNIT_SUPPORT_PROGRAMIMAGES_H

#include <cstddef>
#include <string>

// A 16-bit Windows program: a full DOS header whose new-header field
// points at an NE header, in `size` bytes in all.
inline std::string SixteenBitWindowsProgram(std::size_t size = 0x80) {
  std::string bytes(size, '\0');
  bytes.replace(0, 2, "MZ");
  bytes[0x08] = 4;  // a header of four paragraphs
  bytes[0x3C] = 0x40;
  bytes.replace(0x40, 2, "NE");
  bytes[0x40 + 0x36] = 2;  // for Windows, not OS/2
  return bytes;
}

#endif
