// LaunchPlan: what a play does, worked out from the composed line before
// anything runs: the program, the parts of the line after it and the files
// they name, the renames before it starts, whether Quenthra waits for it,
// and the renames once it has ended. Play carries the plan out; Generate
// Batch File writes it as lines. Both take it from here, so the two can
// never disagree about a mode.
#ifndef QUENTHRA_CORE_LAUNCHPLAN_H
#define QUENTHRA_CORE_LAUNCHPLAN_H

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/ArtSwap.h"
#include "core/CommandLineComposer.h"

struct LaunchSettings;

// The add-on's INI, named after everything the composer wrote, its own
// " -ini " switches included.
inline constexpr const char kAddOnIni[] = "cryptic.ini";

struct LaunchPlan {
  std::int32_t mode = 0;
  // The game's program as the line names it, without quotes, and the same
  // in two parts: the game directory as stored, and the bare name.
  std::string program;
  std::string gameFolder;
  std::string executable;
  // Every part of the line after the program, the add-on's INI last.
  std::vector<LinePart> parts;
  std::vector<NamedFile> files;
  // The parts as the DOS game's line writes them, each with its blank.
  std::string arguments;
  // The whole line: what the game receives and the command box shows.
  std::string commandLine;
  std::span<const ArtRename> before;
  // In the add-on modes the art stays swapped until the game has ended.
  bool waitForGame = false;
  std::span<const ArtRename> after;
};

// From the composer's answer, for the mode it was composed in. A mode
// outside the four is planned as the base game, as the composer names its
// program.
LaunchPlan PlanFromLine(const ComposedLine& line, std::int32_t mode, const std::string& gameFolder);

// What Play does before anything runs: composes the line, plans from it,
// then looks the built-in map up once more. The line is already composed
// by then: the lookup only decides what later compositions carry, so a
// picked map file lasts for this one play.
LaunchPlan PlanLaunch(LaunchSettings& settings);

// What Generate Batch File does: composes and plans, nothing more.
LaunchPlan PlanBatchFile(LaunchSettings& settings);

#endif
