// DosLaunch: a DOS game on a system that may not run DOS programs. When
// DOSBox is found, the game runs inside it with the plan's own arguments
// and the plan's renames around it; without one the game is started
// directly, and a start that shows the system has nothing to run DOS
// programs with is told apart, so the player can be offered DOSBox.
#ifndef QUENTHRA_CORE_DOSLAUNCH_H
#define QUENTHRA_CORE_DOSLAUNCH_H

#include <optional>
#include <string>
#include <vector>

#include "core/GameLauncher.h"
#include "core/LaunchPlan.h"

struct DosBoxStart {
  // None when the plan's arguments cannot be carried into DOSBox.
  std::optional<ProgramStart> start;
  std::optional<std::string> refusal;
};

// DOSBox ends when the game does, so an add-on game is waited for by
// waiting for DOSBox.
DosBoxStart StartInDosBox(const LaunchPlan& plan, const std::string& dosBox,
                          const std::optional<std::string>& configuration);

// The game started directly. A base-mode start is given a moment, so that
// a program that ends at once for want of a DOS runner is seen.
ProgramStart DirectDosStart(const LaunchPlan& plan);

// Whether the start failed because the system cannot run DOS programs, or
// the program ended at once with the status Wine gives when it has no
// DOSBox to hand it to.
bool DosRunnerMissing(const LaunchOutcome& outcome);

#endif
