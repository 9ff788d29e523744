// The dialog's two actions, in one shape: read the controls, plan from the
// composed line, decide how the game is started, ask what that decision
// asks (what DOS will not take, where DOSBox is), then carry it out (Play
// runs the game, Generate Batch File writes the lines that run it), write
// the controls and tell what went wrong.
//
//   void LauncherDialog::OnPlay() { LaunchGame(settings_, *this, system_.Interfaces()); }
#ifndef QUENTHRA_ACTIONS_LAUNCHACTIONS_H
#define QUENTHRA_ACTIONS_LAUNCHACTIONS_H

#include "actions/ActionView.h"
#include "core/LaunchSettings.h"
#include "core/OperatingSystem.h"

// Play: starts the game, and in the add-on modes waits for it with the
// add-on's art in place. The command box shows the line as it ran.
void LaunchGame(LaunchSettings& settings, ActionView& view, const OperatingSystem& os);

// Generate Batch File: writes the lines that repeat a play into a file that
// the player names, whole or not at all.
void WriteBatchFile(LaunchSettings& settings, ActionView& view, const OperatingSystem& os);

#endif
