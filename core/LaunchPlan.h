// LaunchPlan: what a play does, worked out from the record before anything
// runs: the line the game receives, the renames before it starts, whether
// Quenthra waits for it, and the renames once it has ended. Play carries the
// plan out; Generate Batch File writes it as lines. Both take it from here,
// so the two can never disagree about a mode.
#ifndef QUENTHRA_CORE_LAUNCHPLAN_H
#define QUENTHRA_CORE_LAUNCHPLAN_H

#include <span>
#include <string>

#include "core/ArtSwap.h"

struct LaunchSettings;

// Appended to the command line in the add-on modes, after everything the
// composer wrote, its own " -ini " switches included.
inline constexpr const char kAddOnIniSwitch[] = " -ini cryptic.ini";

struct LaunchPlan {
  // The game's program as the line names it, without quotes.
  std::string program;
  // The same in two parts: the game directory as stored, and the bare name.
  std::string gameFolder;
  std::string executable;
  // Everything after the program on the line, each switch with its blank.
  std::string arguments;
  // The whole line: what the game receives and the command box shows.
  std::string commandLine;
  std::span<const ArtRename> before;
  // In the add-on modes the art stays swapped until the game has ended.
  bool waitForGame = false;
  std::span<const ArtRename> after;
};

// From a record whose command line has just been composed. A mode outside
// the four is planned as the base game, as the composer names its program.
LaunchPlan PlanLaunch(const LaunchSettings& settings);

// What Play does before anything runs: composes the line, plans from it,
// then looks the built-in map up once more. The line is already composed
// by then: the lookup only decides what later compositions carry, so a
// picked map file lasts for this one play.
LaunchPlan PreparePlay(LaunchSettings& settings);

#endif
