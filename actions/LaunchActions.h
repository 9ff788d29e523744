// The dialog's two actions, in one shape: read the controls, plan the
// launch from the composed line, decide its route with the engine chosen,
// ask what that decision asks (what DOS or the port will not take, where
// DOSBox is, how a network game is played), then carry it out (Play
// launches the game, Generate Batch File writes the lines that launch it),
// write the controls and tell what went wrong.
//
//   void LauncherDialog::OnPlay() {
//     LaunchGame(m_settings, m_engine, m_history, *this, m_system.Interfaces());
//   }
#ifndef QUENTHRA_ACTIONS_LAUNCHACTIONS_H
#define QUENTHRA_ACTIONS_LAUNCHACTIONS_H

#include <string>
#include <vector>

#include "actions/ActionView.h"
#include "actions/EngineChoice.h"
#include "core/Engines.h"
#include "core/LaunchSettings.h"
#include "core/OperatingSystem.h"

// What the actions keep from one to the next while Quenthra runs.
struct LaunchHistory {
  // A DOSBox or a port that Play gave a moment and left running: its end
  // is looked at when it comes (TellEndedLaunches).
  struct Watched {
    ProcessIdentity process;
    // The port's engine, or the DOS game's for DOSBox.
    Engine engine = Engine::kDosGame;
    std::string program;
  };
  std::vector<Watched> watched;
  // Whether to let the system's DOSBox give Blood the memory it needs, under
  // Wine, has been asked: it is asked once while Quenthra runs, whatever
  // the answer; a Cancel holds until Quenthra ends.
  bool dosBoxMemoryAsked = false;
};

// Play: starts the game with the engine chosen, and in the add-on modes of
// the DOS game waits for it with the add-on's art in place. The command box
// shows the line as the engine got it. A chosen port that is no longer
// there is told of, and the DOS game becomes the choice.
void LaunchGame(LaunchSettings& settings, EngineChoice& engine, LaunchHistory& history,
                ActionView& view, const OperatingSystem& os);

// Generate Batch File: writes the lines that repeat a play into a file that
// the player names, whole or not at all.
void WriteBatchFile(LaunchSettings& settings, EngineChoice& engine, LaunchHistory& history,
                    ActionView& view, const OperatingSystem& os);

// The DOSBoxes and ports Play left running that have ended since: each
// that ended with a status telling of an error is told of, once.
void TellEndedLaunches(LaunchHistory& history, ActionView& view, const OperatingSystem& os);

#endif
