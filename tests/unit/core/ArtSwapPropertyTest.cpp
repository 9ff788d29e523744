// Whatever the folder holds of the six art names, and whatever journal lies
// beside it (none, one that names what is there, one whose files have
// changed since, one whose game still runs, one that cannot be read), the
// start-up repair followed by an add-on play must leave every content under
// some name, the game must run only with both of the add-on's files in
// place, and the layouts the game sees and finds afterwards must be those
// of a model: the renames of the tables below, each moving a file only onto
// a free name.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/ArtRepair.h"
#include "core/ArtSwap.h"
#include "core/GameLauncher.h"
#include "core/LaunchPlan.h"
#include "core/LaunchSettings.h"
#include "core/SwapJournal.h"
#include "files/SwapJournalFile.h"
#include "platform/LinuxFileStore.h"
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

bool Move(FolderContents& folder, const Rename& rename) {
  const auto& [from, to] = rename;
  if (folder.count(from) == 0 || folder.count(to) != 0) {
    return false;
  }
  folder[to] = folder[from];
  folder.erase(from);
  return true;
}

bool IsGameArt(const std::string& name) { return name == "tiles007.art" || name == "tiles015.art"; }

// ---------------------------------------------------------------------------
// The model

enum class Journal { kAbsent, kPresent, kStale, kGameRuns, kUnreadable };

const char* JournalName(Journal journal) {
  switch (journal) {
    case Journal::kAbsent:
      return "no journal";
    case Journal::kPresent:
      return "a journal";
    case Journal::kStale:
      return "a stale journal";
    case Journal::kGameRuns:
      return "a journal whose game runs";
    case Journal::kUnreadable:
      return "an unreadable journal";
  }
  return "?";
}

// A journal's rename, with the content of the file it moved; a stale one
// names a content no file has.
struct Entry {
  Rename rename;
  std::string content;
};

struct ModelFolder {
  FolderContents art;
  Journal journal = Journal::kAbsent;
  std::vector<Entry> entries;
};

// The whole-swap layout, and nothing else, is put back without a journal.
bool WholeSwapLeft(const FolderContents& art) {
  return art.count("bart07.ar_") && art.count("bart15.ar_") && art.count("tiles007.art") &&
         art.count("tiles015.art") && !art.count("CPART07.AR_") && !art.count("CPART15.AR_");
}

// One repair: true when it has nothing to tell, so that a Play goes on.
bool Repair(ModelFolder& folder) {
  switch (folder.journal) {
    case Journal::kAbsent:
      if (WholeSwapLeft(folder.art)) {
        for (const Rename& rename : kSwapBack) {
          Move(folder.art, rename);
        }
      }
      return true;
    case Journal::kGameRuns:
    case Journal::kUnreadable:
      return false;
    case Journal::kPresent:
    case Journal::kStale:
      break;
  }
  bool leftAlone = false;
  for (auto entry = folder.entries.rbegin(); entry != folder.entries.rend(); ++entry) {
    const auto& [from, to] = entry->rename;
    const bool there = folder.art.count(to) != 0;
    const bool undone = folder.art.count(from) != 0 && folder.art.at(from) == entry->content;
    if (undone || !there) {
      continue;
    }
    if (folder.art.at(to) != entry->content || folder.art.count(from) != 0) {
      leftAlone = true;
      continue;
    }
    Move(folder.art, {to, from});
  }
  if (!leftAlone) {
    folder.journal = Journal::kAbsent;
  }
  return !leftAlone;
}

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
  bool journalAfter = false;
};

// The start-up's repair, then Play's, then the play if that one was quiet.
ModelPlay Model(ModelFolder folder) {
  Repair(folder);
  ModelPlay play;
  if (Repair(folder)) {
    if (const std::optional<std::vector<Rename>> done = SwapIn(folder.art)) {
      play.seen = folder.art;
      SwapBack(folder.art, *done);
    }
  }
  play.after = folder.art;
  play.journalAfter = folder.journal != Journal::kAbsent;
  return play;
}

// ---------------------------------------------------------------------------
// The real thing

constexpr ProcessIdentity kEarlierGame{9999, 42};
constexpr ProcessIdentity kThisGame{500, 1};

FolderContents ArtOnly(FolderContents folder) {
  folder.erase(kSwapJournalFile);
  return folder;
}

// The game: it looks at the folder while it runs, and at the journal.
class WatchingGame final : public ProgramRunner {
 public:
  explicit WatchingGame(bool earlierGameRuns) : earlierGameRuns_(earlierGameRuns) {}

  std::optional<FolderContents> seen;
  std::optional<SwapJournal> journal;

  Result Run(const ProgramStart& start, const WhenRunning& whenRunning) override {
    EXPECT_EQ(start.wait, Wait::kUntilEnded);
    if (whenRunning) {
      whenRunning(kThisGame);
    }
    seen = ReadFolder();
    if (seen->contains(kSwapJournalFile)) {
      journal = ParseSwapJournal(seen->at(kSwapJournalFile));
      seen->erase(kSwapJournalFile);
    }
    return {OsStatus::Success(), 0};
  }
  bool StillRuns(const ProcessIdentity& process) override {
    return earlierGameRuns_ && process == kEarlierGame;
  }

  std::vector<EndedProgram> TakeEnded() override { return {}; }

 private:
  bool earlierGameRuns_;
};

class FreeLock final : public FolderLock {
 public:
  bool TryHold(const std::string&) override { return true; }
  void Release() override {}
};

// Each file its own time, so that size and time tell every content apart.
void WriteWithDistinctTimes(const FolderContents& art) {
  WriteFolder(art);
  const auto base = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (art.count(kNames[i]) != 0) {
      std::filesystem::last_write_time(kNames[i], base + std::chrono::seconds(i));
    }
  }
}

// The journal to lay beside `art`: each swap-in rename whose file is there,
// under its new name if it was made, else under its old one.
std::pair<SwapJournal, std::vector<Entry>> JournalBeside(const FolderContents& art, Journal kind,
                                                         FileSystem& files) {
  SwapJournal journal;
  std::vector<Entry> entries;
  for (const ArtRename& rename : SwapInHalf()) {
    const char* name = art.count(rename.newName) != 0   ? rename.newName
                       : art.count(rename.oldName) != 0 ? rename.oldName
                                                        : nullptr;
    if (name == nullptr) {
      continue;
    }
    FileFacts facts = *files.Facts(name);
    std::string content = art.at(name);
    if (kind == Journal::kStale) {
      ++facts.size;
      content = "no longer there";
    }
    journal.renames.push_back({&rename, facts, {}});
    entries.push_back({{rename.oldName, rename.newName}, content});
  }
  journal.game = kEarlierGame;
  return {journal, entries};
}

TEST(ArtSwapProperty, RepairThenPlayMatchesTheModelInEveryLayoutAndWithEveryJournal) {
  TempFolder folder;
  LinuxFileSystem files;
  LinuxFileStore store;
  for (const Journal kind : {Journal::kAbsent, Journal::kPresent, Journal::kStale,
                             Journal::kGameRuns, Journal::kUnreadable}) {
    for (unsigned layout = 0; layout < (1u << kNames.size()); ++layout) {
      FolderContents before;
      for (std::size_t i = 0; i < kNames.size(); ++i) {
        if ((layout & (1u << i)) != 0) {
          before[kNames[i]] = "content first named " + kNames[i];
        }
      }
      SCOPED_TRACE(std::string(JournalName(kind)) + " beside " + testing::PrintToString(before));
      folder.Empty();
      WriteWithDistinctTimes(before);
      ModelFolder model{before, kind, {}};
      SwapJournalFile journal(files, store, {});
      if (kind == Journal::kUnreadable) {
        WriteFileBytes(kSwapJournalFile, "Quenthra was here\r\n");
      } else if (kind != Journal::kAbsent) {
        auto [written, entries] = JournalBeside(before, kind, files);
        ASSERT_TRUE(journal.Keep(written).Ok());
        model.entries = std::move(entries);
      }

      // The player agrees to every repair by names alone that is proposed,
      // as the model makes it unasked.
      WatchingGame game(kind == Journal::kGameRuns);
      RepairArt(files, {}, journal, game, RepairByNames::kAgreed);
      LaunchSettings settings;
      settings.m_nGameMode = kCrypticSinglePlayer;
      const LaunchPlan plan = PlanLaunch(settings);
      FreeLock lock;
      const LaunchOutcome outcome =
          Launch(DirectRoute(plan), game, files, lock, journal, RepairByNames::kAgreed);

      const FolderContents after = ReadFolder();
      const ModelPlay expected = Model(model);
      EXPECT_EQ(game.seen, expected.seen) << "the layout the game saw";
      EXPECT_EQ(ArtOnly(after), expected.after) << "the layout afterwards";
      EXPECT_EQ(after.contains(kSwapJournalFile), expected.journalAfter)
          << "the journal afterwards";
      EXPECT_EQ(outcome.Started(), expected.seen.has_value());
      if (game.seen) {
        EXPECT_EQ(AllContents(*game.seen), AllContents(before))
            << "lost or duplicated while playing";
        // The game runs with the add-on's two files under the game's names.
        for (const char* addOn : {"CPART07.AR_", "CPART15.AR_"}) {
          EXPECT_EQ(game.seen->count(addOn), 0u) << addOn << " still under its own name";
        }
        for (const char* gameArt : {"tiles007.art", "tiles015.art"}) {
          EXPECT_EQ(game.seen->count(gameArt), 1u) << gameArt << " missing";
        }
        // Beside it, the journal of this play: its renames and its game.
        ASSERT_TRUE(game.journal) << "no journal while the game runs";
        EXPECT_EQ(game.journal->renames.size(), outcome.swapIn.done.size());
        EXPECT_EQ(game.journal->game, kThisGame);
      }
      EXPECT_EQ(AllContents(ArtOnly(after)), AllContents(before))
          << "lost or duplicated afterwards";
    }
  }
}

}  // namespace
