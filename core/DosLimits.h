// DosLimits: what a DOS game will not get of what the player chose. DOS hands
// a program at most 126 characters of arguments, and DOSBox cuts a longer
// line without a word; DOS opens only short names of plain characters. Each
// problem comes back as one or two sentences for the player, so that the
// launch can warn before the game starts with a choice silently lost.
#ifndef QUENTHRA_CORE_DOSLIMITS_H
#define QUENTHRA_CORE_DOSLIMITS_H

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct LaunchSettings;

// The part of a DOS command line after the program's name that reaches the
// program, its leading blank included.
inline constexpr std::size_t kDosCommandTailLimit = 126;

// A file the player picked, with what it is in the player's words ("art
// file") and its name as the game will be told it.
struct PickedName {
  std::string what;
  std::string name;
};

// The arguments as composed, everything after the program's name.
std::optional<std::string> CommandTailProblem(std::string_view arguments);

// Whether DOS can open `name`: eight characters at most, then a dot and at
// most three, none of them a blank or one DOS refuses.
std::optional<std::string> DosNameProblem(const PickedName& picked);

// The picked files the settings pass to the game, in the command line's
// order: those whose box is ticked and that have a name.
std::vector<PickedName> PickedNames(const LaunchSettings& settings);

// Every problem, the command line's first.
std::vector<std::string> DosLimitProblems(std::string_view arguments,
                                          std::span<const PickedName> picked);

#endif
