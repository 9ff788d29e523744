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

#endif
