// What the player is told when a play did not go as planned: why the game
// did not start, which art file could not be renamed to which name, what
// is left under which name and what puts it back. Worded here, shown by the
// dialog.
#ifndef QUENTHRA_CORE_LAUNCHREPORT_H
#define QUENTHRA_CORE_LAUNCHREPORT_H

#include <optional>
#include <string>
#include <vector>

#include "core/ArtSwap.h"
#include "core/GameLauncher.h"
#include "core/LaunchPlan.h"

struct UserMessage {
  enum class Icon { kStop, kWarning };
  Icon icon = Icon::kStop;
  std::string text;
};

// Why a rename or a start failed, in a player's words where the kind is a
// common one, else in the system's.
std::string Reason(const OsError& error);

// None when the play went as planned. `startFolder` is the folder Quenthra
// was started in, where its file "blood" lies.
std::optional<UserMessage> DescribeLaunch(const LaunchPlan& plan, const LaunchOutcome& outcome,
                                          const std::string& startFolder);

// None when the start-up repair put everything back.
std::optional<UserMessage> DescribeRepair(const std::vector<RenameFailure>& failures);

// Before a DOS game is started, or written into a batch file: each thing
// DOS will not take. The box asks OK to go on, Cancel to go back.
UserMessage DescribeDosLimits(const std::vector<std::string>& problems, bool forBatchFile);

// A DOS game that needs DOSBox, and none was found: what that means and
// what OK does next (the picker for dosbox.exe). `failedStart` when the
// direct start has just shown that this system cannot run it.
UserMessage DescribeDosBoxNeeded(const LaunchPlan& plan, bool failedStart);

// The DOSBox just picked could not be kept in the file "dosbox": the play
// goes on through it, and the next one asks again.
UserMessage DescribeDosBoxNotKept(const OsError& why);

// DOSBox cannot be handed the game's line.
UserMessage DescribeDosBoxRefusal(const std::string& why);

#endif
