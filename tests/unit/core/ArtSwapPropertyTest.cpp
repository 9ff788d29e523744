// Whatever the folder holds of the six art names, the start-up repair
// followed by an add-on play must leave every content under some name, the
// game must run only with both of the add-on's files in place, and the
// layouts the game sees and finds afterwards must be those of a model: the
// renames of the tables below, each moving a file only onto a free name.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/ArtSwap.h"
#include "core/GameLauncher.h"
#include "core/LaunchPlan.h"
#include "core/LaunchSettings.h"
#include "platform/LinuxFileSystem.h"
#include "tests/unit/core/ArtLayouts.h"
#include "tests/unit/support/DirectStart.h"
#include "tests/unit/support/FileHelpers.h"
#include "tests/unit/support/TempFolder.h"

namespace {

using Rename = std::pair<std::string, std::string>;

const std::vector<std::string> kNames = {"tiles007.art", "tiles015.art", "CPART07.AR_",
                                         "CPART15.AR_",  "bart07.ar_",   "bart15.ar_"};

const std::vector<Rename> kSwapIn = {{"tiles007.art", "bart07.ar_"},
                                     {"tiles015.art", "bart15.ar_"},
                                     {"CPART07.AR_", "tiles007.art"},
                                     {"CPART15.AR_", "tiles015.art"}};
const std::vector<Rename> kSwapBack = {{"tiles007.art", "CPART07.AR_"},
                                       {"tiles015.art", "CPART15.AR_"},
                                       {"bart07.ar_", "tiles007.art"},
                                       {"bart15.ar_", "tiles015.art"}};
// The repair: a pair's swap-back renames, when its backup is there.
const std::vector<std::pair<std::string, std::vector<Rename>>> kRepair = {
    {"bart07.ar_", {{"tiles007.art", "CPART07.AR_"}, {"bart07.ar_", "tiles007.art"}}},
    {"bart15.ar_", {{"tiles015.art", "CPART15.AR_"}, {"bart15.ar_", "tiles015.art"}}}};

bool Move(FolderContents& folder, const Rename& rename) {
  const auto& [from, to] = rename;
  if (folder.count(from) == 0 || folder.count(to) != 0) {
    return false;
  }
  folder[to] = folder[from];
  folder.erase(from);
  return true;
}

void Repair(FolderContents& folder) {
  for (const auto& [backup, renames] : kRepair) {
    if (folder.count(backup) != 0) {
      for (const Rename& rename : renames) {
        Move(folder, rename);
      }
    }
  }
}

bool IsGameArt(const std::string& name) { return name == "tiles007.art" || name == "tiles015.art"; }

// The swap-in: a missing game file is skipped, any other failure undoes
// what was done, last first. Answers the renames made, or none at all.
std::optional<std::vector<Rename>> SwapIn(FolderContents& folder) {
  std::vector<Rename> done;
  for (const Rename& rename : kSwapIn) {
    if (folder.count(rename.first) == 0 && IsGameArt(rename.first)) {
      continue;
    }
    if (!Move(folder, rename)) {
      for (auto undo = done.rbegin(); undo != done.rend(); ++undo) {
        Move(folder, {undo->second, undo->first});
      }
      return std::nullopt;
    }
    done.push_back(rename);
  }
  return done;
}

// Only what the swap-in moved comes back.
void SwapBack(FolderContents& folder, const std::vector<Rename>& done) {
  for (const Rename& rename : kSwapBack) {
    if (std::find(done.begin(), done.end(), Rename{rename.second, rename.first}) != done.end()) {
      Move(folder, rename);
    }
  }
}

struct ModelPlay {
  std::optional<FolderContents> seen;  // none when the game did not start
  FolderContents after;
};

ModelPlay Model(FolderContents folder) {
  Repair(folder);
  ModelPlay play;
  if (const std::optional<std::vector<Rename>> done = SwapIn(folder)) {
    play.seen = folder;
    SwapBack(folder, *done);
  }
  play.after = folder;
  return play;
}

// The game: it looks at the folder while it runs.
class WatchingGame final : public ProgramRunner {
 public:
  std::optional<FolderContents> seen;
  Result Run(const ProgramStart& start, const WhenRunning&) override {
    EXPECT_EQ(start.wait, Wait::kUntilEnded);
    seen = ReadFolder();
    return {OsStatus::Success(), 0};
  }
  bool StillRuns(const ProcessIdentity&) override { return false; }
};

class FreeLock final : public FolderLock {
 public:
  bool TryHold() override { return true; }
  void Release() override {}
};

TEST(ArtSwapProperty, RepairThenPlayMatchesTheModelInEveryLayout) {
  TempFolder folder;
  LinuxFileSystem files;
  for (unsigned layout = 0; layout < (1u << kNames.size()); ++layout) {
    FolderContents before;
    for (std::size_t i = 0; i < kNames.size(); ++i) {
      if ((layout & (1u << i)) != 0) {
        before[kNames[i]] = "content first named " + kNames[i];
      }
    }
    SCOPED_TRACE(testing::PrintToString(before));
    folder.Empty();
    WriteFolder(before);

    RepairInterruptedSwap(files);
    LaunchSettings settings;
    settings.m_nGameMode = kCrypticSinglePlayer;
    const LaunchPlan plan = PreparePlay(settings);
    WatchingGame game;
    FreeLock lock;
    const LaunchOutcome outcome = RunRoute(DirectRoute(plan), game, files, lock);

    const FolderContents after = ReadFolder();
    const ModelPlay model = Model(before);
    EXPECT_EQ(game.seen, model.seen) << "the layout the game saw";
    EXPECT_EQ(after, model.after) << "the layout afterwards";
    EXPECT_EQ(outcome.Started(), model.seen.has_value());
    if (game.seen) {
      EXPECT_EQ(AllContents(*game.seen), AllContents(before)) << "lost or duplicated while playing";
      // The game runs with the add-on's two files under the game's names.
      for (const char* addOn : {"CPART07.AR_", "CPART15.AR_"}) {
        EXPECT_EQ(game.seen->count(addOn), 0u) << addOn << " still under its own name";
      }
      for (const char* gameArt : {"tiles007.art", "tiles015.art"}) {
        EXPECT_EQ(game.seen->count(gameArt), 1u) << gameArt << " missing";
      }
    }
    EXPECT_EQ(AllContents(after), AllContents(before)) << "lost or duplicated afterwards";
  }
}

}  // namespace
