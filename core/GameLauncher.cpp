#include "core/GameLauncher.h"

namespace {

class HeldLock {
 public:
  explicit HeldLock(FolderLock& lock) : lock_(lock), held_(lock.TryHold()) {}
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

LaunchOutcome RunRoute(const StartRoute& route, ProgramRunner& runner, FileSystem& files,
                       FolderLock& lock) {
  LaunchOutcome outcome;
  // Also in the base modes: while another Quenthra's add-on game runs here,
  // the game's art names hold the add-on's art.
  const HeldLock held(lock);
  if (!held.Held()) {
    outcome.folderBusy = true;
    return outcome;
  }

  if (!route.before.empty()) {
    outcome.swapIn = RunSwapIn(files, route.before);
    if (!outcome.swapIn.Swapped()) {
      return outcome;
    }
  }

  outcome.startAttempted = true;
  ProgramRunner::Result run = runner.Run(route.start, {});
  outcome.start = std::move(run.start);
  outcome.exitCode = run.exitCode;
  outcome.waitGivenUp = run.waitGivenUp;

  // A game that never started swaps back at once, as one that has ended.
  if (!route.after.empty()) {
    outcome.swapBack = RunSwapBack(files, route.after, outcome.swapIn);
  }
  return outcome;
}
