// ProgramKind: what kind of program a file holds, told from its first bytes
// the way Windows tells it before it starts one. Today's 64-bit Windows no
// longer runs DOS programs, so the launch must know whether the game's
// executable is one before it tries.
//
//   ProgramKind kind = ReadProgramKind(files, R"(C:\GAMES\BLOOD\blood.exe)");
#ifndef QUENTHRA_CORE_PROGRAMKIND_H
#define QUENTHRA_CORE_PROGRAMKIND_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class FileSystem;

enum class ProgramKind {
  kWindows,      // a PE program: the system's to start
  kWindows16,    // a 16-bit Windows (NE) program: neither the game nor anything DOSBox runs
  kDos,          // an MZ program without a Windows header: DOSBox's to run
  kNotAProgram,  // no MZ signature at all
};

// Enough for the DOS header and, in every linker's usual layout, the new
// header's signature too, so most files need one read.
inline constexpr std::size_t kProgramStartBytes = 4096;

struct ProgramHead {
  std::string start;      // the file's first kProgramStartBytes, or all of a shorter file
  std::string newHeader;  // what a second read at NewHeaderOffset(start) found, up to 4 bytes
};

// Where the new header's signature lies when `start` does not hold all of
// it: the second read to make. Nothing when no second read is needed.
std::optional<std::uint32_t> NewHeaderOffset(std::string_view start);

ProgramKind ClassifyProgram(const ProgramHead& head);

// Reads the bytes ClassifyProgram needs, one read or two, and classifies
// them. A file that cannot be read holds no program as far as anyone can
// tell: the caller starts it all the same, and the system says why not.
ProgramKind ReadProgramKind(FileSystem& files, const std::string& path);

#endif
