// What runs while the main dialog initialises, before it is first shown:
// the game directory read from "blood", or on a first run found on the
// machine or asked for; the art of an add-on game that Quenthra did not see
// end put back, in the game's folder; the engine chosen to start the game
// with (EngineChoice); the probe for the add-on's files where that engine
// reads them. The engines there are to choose from are looked for only when
// the window menu that offers them first opens.
#ifndef QUENTHRA_ACTIONS_STARTUP_H
#define QUENTHRA_ACTIONS_STARTUP_H

#include <optional>
#include <string>

#include "actions/ActionView.h"
#include "actions/EngineChoice.h"
#include "core/LaunchSettings.h"
#include "core/OperatingSystem.h"
#include "core/OsError.h"
#include "core/UserMessages.h"

struct LocateResult {
  enum class Outcome {
    kRead,         // "blood" named a drive-qualified folder; nothing was asked
    kStartFolder,  // BLOOD.EXE lay in the start folder, which was taken unasked
    kFound,        // an installed game was offered and taken
    kLocated,      // a drive-qualified game was picked; its folder is remembered
    kCancelled,    // the player closed the picker
    kRefused,      // the pick was no drive-qualified path and the player was told
  };
  Outcome outcome = Outcome::kCancelled;
  // The game's folder, backslash-ended, when it was taken from the start
  // folder, found or located; empty otherwise.
  std::string folder;
  // Whether the folder made it into "blood"; the player has been told when
  // it did not.
  OsStatus stored;
};

// Sets m_strGameDirectory from "blood". When that names no drive-qualified
// path, runs LocateGame and takes the folder it comes back with.
LocateResult LoadGameDirectory(LaunchSettings& settings, ActionView& view,
                               const OperatingSystem& os);

// Finds the game and remembers its folder in "blood", as a pick would:
// BLOOD.EXE in the start folder is taken without a question; each installed
// edition found is offered in turn, one that only a port plays only where
// a port is found (which it names, and which is kept as the engine); where
// none is, the player is told once what it needs; after the last No, or
// with none found, the player is asked for blood.exe, the picker opening in
// the start folder. Tells the player when "blood" cannot be written.
LocateResult LocateGame(ActionView& view, const OperatingSystem& os);

struct StartUpResult {
  // The player refused to locate the game and has been told: the program
  // ends without showing its dialog.
  bool endProgram = false;
  // The add-on's files are there for the engine, so its modes are offered
  // (AddOnOffered).
  bool addOnOffered = true;
  // What the repair could not put back, to tell once the dialog is ready.
  std::optional<UserMessage> repairReport;
};

// Loads `engine` for the game folder once it is known.
StartUpResult StartUp(LaunchSettings& settings, EngineChoice& engine, ActionView& view,
                      const OperatingSystem& os);

#endif
