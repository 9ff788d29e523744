// LaunchGame: carries out a launch plan. It swaps the add-on's art in when
// the plan says so, starts the game, waits for it when the plan says so and
// swaps the art back, and answers with everything that went wrong on the
// way. It calls nothing of the dialog; the dialog shows the outcome.
#ifndef QUENTHRA_CORE_GAMELAUNCHER_H
#define QUENTHRA_CORE_GAMELAUNCHER_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/ArtSwap.h"
#include "core/LaunchPlan.h"
#include "core/OperatingSystem.h"

// The line handed to the system and how long to wait on it: the game's own
// line, or another program's that runs the game.
struct ProgramStart {
  std::string commandLine;
  ProgramRunner::Wait wait = ProgramRunner::Wait::kNo;
};

// The game's line as it stands.
ProgramStart DirectStart(const LaunchPlan& plan);

struct LaunchOutcome {
  // Another Quenthra waits on an add-on game in this folder, with the art
  // swapped: nothing was renamed or started.
  bool folderBusy = false;
  SwapInResult swapIn;
  bool startAttempted = false;
  OsStatus start;
  std::optional<std::uint32_t> exitCode;
  std::vector<RenameFailure> swapBack;

  bool Started() const { return startAttempted && start.Ok(); }
};

LaunchOutcome LaunchGame(const LaunchPlan& plan, const ProgramStart& start, ProgramRunner& runner,
                         FileSystem& files, FolderLock& lock);

#endif
