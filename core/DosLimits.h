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

struct DosLimitProblem {
  enum class Kind {
    kTailTooLong,    // `length` characters; the game never sees `lost`
    kNameCharacter,  // `file`'s name holds `character`
    kNameDots,       // `file`'s name holds more than one dot
    kNameLength,     // `file`'s name or extension is too long, or it has no name
  };
  Kind kind = Kind::kTailTooLong;
  std::size_t length = 0;
  std::string lost;
  NamedFile file;
  char character = 0;
};

// The arguments as composed, everything after the program's name.
std::optional<DosLimitProblem> CommandTailProblem(std::string_view arguments);

// Whether DOS can open the file: eight characters at most, then a dot and
// at most three, none of them a blank or one DOS refuses.
std::optional<DosLimitProblem> DosNameProblem(const NamedFile& file);

// Every problem with what the plan tells the game, the command line's
// first, then each file the line names, in the line's order.
std::vector<DosLimitProblem> DosLimitProblems(const LaunchPlan& plan);

#endif
