// DosLimits: what a DOS game will not get of what the line tells it. DOS
// hands a program at most 126 characters of arguments, and DOSBox cuts a
// longer line without a word; DOS opens only short names of plain
// characters. Each problem comes back as data, so that the launch can warn
// before the game starts with a choice silently lost.
#ifndef QUENTHRA_CORE_DOSLIMITS_H
#define QUENTHRA_CORE_DOSLIMITS_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/CommandLineComposer.h"

struct LaunchPlan;

// The part of a DOS command line after the program's name that reaches the
// program, its leading blank included.
inline constexpr std::size_t kDosCommandTailLimit = 126;

// A part of the line that reaches the game only in part, or not at all.
struct CutPart {
  LinePart part;
  // How much of its DosText does reach the game, its leading blank
  // included: 0 when the whole part is lost.
  std::size_t kept = 0;

  bool operator==(const CutPart&) const = default;
};

struct DosLimitProblem {
  enum class Kind {
    kTailTooLong,    // `length` characters; the game never sees `lost`, of `cut`
    kNameCharacter,  // `file`'s name holds `character`
    kNameDots,       // `file`'s name holds more than one dot
    kNameLength,     // `file`'s name or extension is too long, or it has no name
  };
  Kind kind = Kind::kTailTooLong;
  std::size_t length = 0;
  std::string lost;
  std::vector<CutPart> cut;
  NamedFile file;
  char character = 0;
};

// The parts of the line after the program's name, as composed.
std::optional<DosLimitProblem> CommandTailProblem(const std::vector<LinePart>& parts);

// Whether DOS can open the file: eight characters at most, then a dot and
// at most three, none of them a blank or one DOS refuses.
std::optional<DosLimitProblem> DosNameProblem(const NamedFile& file);

// Every problem with what the plan tells the game, the command line's
// first, then each file the line names, in the line's order.
std::vector<DosLimitProblem> DosLimitProblems(const LaunchPlan& plan);

#endif
