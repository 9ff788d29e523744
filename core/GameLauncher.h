// Launch: starts the game the way its route was decided. Once it holds
// the game's folder, it puts back what an earlier play left swapped there;
// it swaps the add-on's art in when the route says so, with a journal of
// the renames kept beside the art until it is back (no journal, no swap and
// no game), starts the program the route names, waits as the route says and
// swaps back what is still as it was moved, and answers with everything
// that went wrong on the way. It calls nothing of the dialog; the dialog
// shows the outcome.
#ifndef QUENTHRA_CORE_GAMELAUNCHER_H
#define QUENTHRA_CORE_GAMELAUNCHER_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/ArtRepair.h"
#include "core/ArtSwap.h"
#include "core/LaunchRoute.h"
#include "core/OperatingSystem.h"
#include "core/SwapJournal.h"

struct LaunchOutcome {
  // Another Quenthra waits on an add-on game in this folder, with the art
  // swapped: nothing was renamed or started.
  bool folderBusy = false;
  // What the repair before the play did; unless it is quiet, nothing was
  // renamed or started after it.
  ArtRepair repair;
  // The journal of this play's renames is beside the art: whatever of them
  // is not undone, the next repair undoes.
  bool journalKept = false;
  // Why the journal could not be written: nothing was renamed or started.
  std::optional<OsError> journalNotKept;
  SwapInResult swapIn;
  bool startAttempted = false;
  OsStatus start;
  std::optional<std::uint32_t> exitCode;
  // Who the program is, once it has started.
  std::optional<ProcessIdentity> process;
  // The player ended Quenthra while it waited for the game: the art was
  // swapped back with the game perhaps still running.
  bool waitGivenUp = false;
  // Quenthra was asked to end while it waited for the game to its end: it
  // ends once the art is back and the play told.
  bool endAsked = false;
  std::vector<RenameFailure> swapBack;
  // Files the swap-back did not move: the player changed or removed them
  // while the game ran.
  std::vector<LeftAlone> swapBackLeftAlone;

  bool Started() const { return startAttempted && start.Ok(); }
  // Some art is not back as the swap-in found it.
  bool ArtNotBack() const { return !swapBack.empty() || !swapBackLeftAlone.empty(); }
  // The start failed because the system has nothing to run the program with.
  bool CannotRunHere() const {
    return startAttempted && !start.Ok() && start.error->kind == OsError::Kind::kCannotRun;
  }
};

// `byNames`: the player's word on a whole swap found without a journal;
// until it is given, such a repair renames nothing and nothing starts.
LaunchOutcome Launch(const LaunchRoute& route, ProgramRunner& runner, FileSystem& files,
                     FolderLock& lock, SwapJournalPlace& journal,
                     RepairByNames byNames = RepairByNames::kAsk);

#endif
