#include "core/GameLauncher.h"

#include <algorithm>

namespace {

class HeldLock {
 public:
  HeldLock(FolderLock& lock, const std::string& folder)
      : lock_(lock), held_(lock.TryHold(folder)) {}
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;
  ~HeldLock() {
    if (held_) {
      lock_.Release();
    }
  }
  bool Held() const { return held_; }

 private:
  FolderLock& lock_;
  bool held_;
};

}  // namespace

LaunchOutcome Launch(const LaunchRoute& route, ProgramRunner& runner, FileSystem& files,
                     FolderLock& lock, SwapJournalPlace& journal, RepairByNames byNames) {
  LaunchOutcome outcome;
  // A way that starts nothing has nothing to launch.
  const LaunchRoute::Starting* starting = route.Starts();
  if (starting == nullptr) {
    return outcome;
  }
  const std::string& folder = route.gameFolder;
  // Also in the base modes: while another Quenthra's add-on game runs from
  // this game folder, the game's art names hold the add-on's art.
  const HeldLock held(lock, folder);
  if (!held.Held()) {
    outcome.folderBusy = true;
    return outcome;
  }

  // Whatever an earlier play left swapped goes back first, now that no
  // other Quenthra can be swapping: a base game would start on the add-on's
  // art, a swap-in would find the backup names taken.
  outcome.repair = RepairArt(files, folder, journal, runner, byNames);
  if (!outcome.repair.Quiet()) {
    return outcome;
  }

  SwapJournal written;
  ArtFacts art;
  if (!starting->before.empty()) {
    // Each art file looked at once, between the lock and the renames.
    art = outcome.repair.artUnchanged ? *outcome.repair.artUnchanged : LookAtArt(files, folder);
    NoteStoredNames(art, starting->before, files, folder);
    written = JournalFor(starting->before, art);
    // Without it, a Quenthra ended while the game runs would leave the
    // next one nothing but names to go by, under a game that holds them.
    OsStatus kept = journal.Keep(written);
    if (!kept.Ok()) {
      outcome.journalNotKept = std::move(*kept.error);
      return outcome;
    }
    outcome.journalKept = true;
    outcome.swapIn = SwapIn(files, folder, starting->before, art);
    if (!outcome.swapIn.Swapped()) {
      if (outcome.swapIn.undoFailures.empty()) {
        journal.Drop();
      }
      return outcome;
    }
  }

  outcome.startAttempted = true;
  const ProgramRunner::WhenRunning tellJournal = [&](const ProcessIdentity& game) {
    // Should this fail, the journal stays as it was, without the game: a
    // repair may then try its renames while the game holds the files, and
    // the system refuses them.
    written.game = game;
    journal.Keep(written);
  };
  ProgramRunner::Result run =
      runner.Run(starting->start, outcome.journalKept ? tellJournal : ProgramRunner::WhenRunning{});
  outcome.start = std::move(run.start);
  outcome.exitCode = run.exitCode;
  outcome.process = run.process;
  outcome.waitGivenUp = run.waitGivenUp;
  outcome.endAsked = run.endAsked;

  // A game that never started swaps back at once, as one that has ended.
  if (!starting->after.empty()) {
    SwapBackResult back = SwapBack(files, folder, starting->after, outcome.swapIn, art);
    outcome.swapBack = std::move(back.failures);
    outcome.swapBackLeftAlone = std::move(back.leftAlone);
    // A file that is gone leaves nothing to put back; one that was changed
    // is the player's to see to, and the journal keeps the next repair
    // from taking it for the file that was moved.
    const bool changed = std::ranges::any_of(outcome.swapBackLeftAlone, [](const LeftAlone& left) {
      return left.why != LeftAlone::Why::kGone;
    });
    if (outcome.journalKept && outcome.swapBack.empty() && !changed) {
      journal.Drop();
    }
  }
  return outcome;
}
