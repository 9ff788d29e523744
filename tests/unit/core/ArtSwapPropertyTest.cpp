// Whatever the folder holds of the six art names, the start-up repair
// followed by an add-on play must leave every content under some name, and
// the layouts the game sees and finds afterwards must be those of a model:
// the renames of the table below, each moving a file only onto a free name.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/ArtSwap.h"
#include "core/GameLauncher.h"
#include "core/LaunchSettings.h"
#include "core/SettingsView.h"
#include "platform/PosixSystem.h"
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

void Apply(FolderContents& folder, const std::vector<Rename>& renames) {
  for (const auto& [from, to] : renames) {
    if (folder.count(from) != 0 && folder.count(to) == 0) {
      folder[to] = folder[from];
      folder.erase(from);
    }
  }
}

FolderContents Model(FolderContents folder, bool played) {
  for (const auto& [backup, renames] : kRepair) {
    if (folder.count(backup) != 0) {
      Apply(folder, renames);
    }
  }
  Apply(folder, kSwapIn);
  if (played) {
    Apply(folder, kSwapBack);
  }
  return folder;
}

std::vector<std::string> Contents(const FolderContents& folder) {
  std::vector<std::string> contents;
  for (const auto& [name, content] : folder) {
    contents.push_back(content);
  }
  std::sort(contents.begin(), contents.end());
  return contents;
}

// The game: it looks at the folder while it runs.
class WatchingGame final : public ProgramRunner {
 public:
  FolderContents seen;
  void Start(const std::string&) override { ADD_FAILURE() << "an add-on game starts directly"; }
  void RunAndWait(const std::string&) override { seen = ReadFolder(); }
};

TEST(ArtSwapProperty, RepairThenPlayMatchesTheModelInEveryLayout) {
  TempFolder folder;
  PosixFileSystem files;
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
    NoSettingsView view;
    WatchingGame game;
    LaunchGame(settings, view, game, files);

    const FolderContents after = ReadFolder();
    EXPECT_EQ(game.seen, Model(before, false)) << "the layout the game saw";
    EXPECT_EQ(after, Model(before, true)) << "the layout afterwards";
    EXPECT_EQ(Contents(game.seen), Contents(before)) << "lost or duplicated while playing";
    EXPECT_EQ(Contents(after), Contents(before)) << "lost or duplicated afterwards";
  }
}

}  // namespace
