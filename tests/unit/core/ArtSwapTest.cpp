#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/ArtRepair.h"
#include "core/ArtSwap.h"
#include "core/SwapJournal.h"
#include "platform/LinuxFileSystem.h"
#include "tests/unit/core/ArtLayouts.h"
#include "tests/unit/support/CaseName.h"
#include "tests/unit/support/EventLog.h"
#include "tests/unit/support/FakeOperatingSystem.h"
#include "tests/unit/support/FileHelpers.h"
#include "tests/unit/support/TempFolder.h"

namespace {

// The game's folder, which is not the current one.
constexpr char kGame[] = R"(C:\Games\Blood\)";

// What a refused rename left, the journal written before the swap-in puts
// back once the system no longer refuses.
void ExpectTheRepairPutsItBack(RecordingFileSystem& files, const SwapJournal& written) {
  EventLog log;
  RecordingJournal journal(log);
  journal.found = {FoundJournal::Kind::kRead, written};
  RecordingProgramRunner runner(log);
  files.Refuse({});
  EXPECT_TRUE(RepairArt(files, kGame, journal, runner).Quiet());
  EXPECT_EQ(files.files, RestLayout());
}

// Batch files written by earlier versions run these lines, and each game
// file must be set aside before the add-on's file takes its name: the order
// is a contract, not a detail.
TEST(ArtSwapTable, HalvesHoldTheEightRenamesInOrder) {
  struct Rename {
    const char* oldName;
    const char* newName;
  };
  const Rename kExpected[] = {
      {"tiles007.art", "bart07.ar_"},  {"tiles015.art", "bart15.ar_"},
      {"CPART07.AR_", "tiles007.art"}, {"CPART15.AR_", "tiles015.art"},
      {"tiles007.art", "CPART07.AR_"}, {"tiles015.art", "CPART15.AR_"},
      {"bart07.ar_", "tiles007.art"},  {"bart15.ar_", "tiles015.art"},
  };
  ASSERT_EQ(ArtSwap.size(), std::size(kExpected));
  ASSERT_EQ(SwapInHalf().size(), 4u);
  ASSERT_EQ(SwapBackHalf().size(), 4u);
  for (std::size_t step = 0; step < std::size(kExpected); ++step) {
    SCOPED_TRACE(step + 1);
    const ArtRename& half = step < 4 ? SwapInHalf()[step] : SwapBackHalf()[step - 4];
    for (const ArtRename& rename : {ArtSwap[step], half}) {
      EXPECT_EQ(std::string(rename.oldName), kExpected[step].oldName);
      EXPECT_EQ(std::string(rename.newName), kExpected[step].newName);
    }
  }
}

struct SwapCase {
  const char* name;
  FolderContents before;
  // The swap-in's stop, as a step of the table (1 to 4); 0 when it swapped.
  int failedStep;
  FolderContents afterSwapIn;
  FolderContents afterSwapBack;
};

void PrintTo(const SwapCase& c, std::ostream* out) { *out << c.name; }

// A swap-in that stops is undone: both halves leave the folder as it was.
SwapCase Stops(const char* name, const FolderContents& before, int failedStep) {
  return {name, before, failedStep, before, before};
}

int StepOf(const ArtRename* rename) { return static_cast<int>(rename - ArtSwap.data()) + 1; }

const FolderContents kOther = {{"blood.exe", "game"}, {"blood", "C:\\B\\"}};
const FolderContents kFolderBart07 = {{"bart07.ar_", kDirectoryMark}};
const FolderContents kFolderTiles007 = {{"tiles007.art", kDirectoryMark}};

const SwapCase kSwapCases[] = {
    {"FromRest", With(RestLayout(), kOther), 0, With(SwappedLayout(), kOther),
     With(RestLayout(), kOther)},
    // Half an add-on layout would start the game with no tiles007.art, or
    // with one art file of each kind: the swap-in stops and is undone.
    Stops("AddOnArt07Missing", Without(RestLayout(), "CPART07.AR_"), 3),
    Stops("AddOnArt15Missing", Without(RestLayout(), "CPART15.AR_"), 4),
    Stops("BaseGameOnly", {{"tiles007.art", kGameArt07}, {"tiles015.art", kGameArt15}}, 3),
    Stops("Empty", {}, 3),
    // A game art file that is not there needs no setting aside, and only
    // what was set aside comes back.
    {"GameArt07Missing", Without(RestLayout(), "tiles007.art"), 0,
     Without(SwappedLayout(), "bart07.ar_"), Without(RestLayout(), "tiles007.art")},
    {"GameArtMissing",
     {{"CPART07.AR_", kAddOnArt07}, {"CPART15.AR_", kAddOnArt15}},
     0,
     {{"tiles007.art", kAddOnArt07}, {"tiles015.art", kAddOnArt15}},
     {{"CPART07.AR_", kAddOnArt07}, {"CPART15.AR_", kAddOnArt15}}},
    // Left by an interrupted batch file: the backup names are taken.
    Stops("FromSwapped", SwappedLayout(), 1),
    Stops("LeftoverBackup07", With(RestLayout(), {{"bart07.ar_", "stale backup 07"}}), 1),
    Stops("LeftoverBackup15", With(RestLayout(), {{"bart15.ar_", "stale backup 15"}}), 2),
    // Folders are no art: one under a backup name blocks the set-aside, one
    // under a game name blocks the add-on's file.
    Stops("FolderNamedBart07", With(RestLayout(), kFolderBart07), 1),
    Stops("FolderNamedTiles007", With(Without(RestLayout(), "tiles007.art"), kFolderTiles007), 3),
};

// The folder Quenthra was started in holds art files of its own, which
// the swap in the game's folder never touches.
const FolderContents kStartFolder = {{"tiles007.art", "start folder's tiles 07"},
                                     {"CPART07.AR_", "start folder's add-on 07"},
                                     {"CPART15.AR_", "start folder's add-on 15"},
                                     {"game", kDirectoryMark}};

class ArtSwapLayoutTest : public ::testing::TestWithParam<SwapCase> {
 protected:
  TempFolder folder_;
  LinuxFileSystem files_;
};

TEST_P(ArtSwapLayoutTest, SwapsInAndBackOnDisk) {
  WriteFolder(kStartFolder);
  WriteFolder(GetParam().before, "game/");

  const ArtFacts before = LookAtArt(files_, "game/");
  const SwapInResult swapIn = SwapIn(files_, "game/", SwapInHalf(), before);
  EXPECT_EQ(ReadFolder("game/"), GetParam().afterSwapIn);
  if (GetParam().failedStep == 0) {
    EXPECT_TRUE(swapIn.Swapped());
  } else {
    ASSERT_FALSE(swapIn.Swapped());
    EXPECT_EQ(StepOf(swapIn.failure->rename), GetParam().failedStep);
  }
  EXPECT_TRUE(swapIn.undoFailures.empty());

  EXPECT_TRUE(SwapBack(files_, "game/", SwapBackHalf(), swapIn, before).Clean());
  EXPECT_EQ(ReadFolder("game/"), GetParam().afterSwapBack);
  EXPECT_EQ(ReadFolder(), kStartFolder);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ArtSwapLayoutTest, ::testing::ValuesIn(kSwapCases), CaseName());

// A rename that the system refuses (a file held open, a read-only folder)
// stops the swap-in at that step; what was renamed before it goes back,
// last first, and the game's and the add-on's art are as they were.
TEST(ArtSwapRefused, EachSwapInStepUndoesTheStepsBeforeIt) {
  for (std::size_t refused = 0; refused < SwapInHalf().size(); ++refused) {
    const ArtRename& step = SwapInHalf()[refused];
    SCOPED_TRACE(step.oldName);
    EventLog log;
    RecordingFileSystem files(log, RestLayout(), kGame);
    files.Refuse([&](const std::string& from, const std::string&) -> std::optional<OsError> {
      if (from == step.oldName && files.files.at(from) == RestLayout().at(from)) {
        return OsError{OsError::Kind::kInUse, "in use"};
      }
      return std::nullopt;
    });

    const ArtFacts before = LookAtArt(files, kGame);
    const SwapInResult swapIn = SwapIn(files, kGame, SwapInHalf(), before);

    ASSERT_FALSE(swapIn.Swapped());
    EXPECT_EQ(swapIn.failure->rename, &step);
    EXPECT_EQ(swapIn.failure->error.kind, OsError::Kind::kInUse);
    EXPECT_TRUE(swapIn.undoFailures.empty());
    EXPECT_EQ(files.files, RestLayout());
    EventLog expected;
    for (std::size_t i = 0; i <= refused; ++i) {
      expected.push_back(RenameEvent(SwapInHalf()[i].oldName, SwapInHalf()[i].newName));
    }
    for (std::size_t i = refused; i-- > 0;) {
      expected.push_back(RenameEvent(SwapInHalf()[i].newName, SwapInHalf()[i].oldName));
    }
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(SwapBack(files, kGame, SwapBackHalf(), swapIn, before).Clean());
    EXPECT_EQ(files.files, RestLayout());
  }
}

// The last rename of a swap-in refused, and then its undo as well: the
// failure of the undo is told, with the file it left where.
TEST(ArtSwapRefused, AnUndoThatFailsIsReported) {
  EventLog log;
  RecordingFileSystem files(log, RestLayout(), kGame);
  const SwapJournal journal = JournalFor(SwapInHalf(), LookAtArt(files, kGame));
  files.Refuse([](const std::string& from, const std::string& to) -> std::optional<OsError> {
    if (from == "CPART15.AR_" || (from == "tiles007.art" && to == "CPART07.AR_")) {
      return OsError{OsError::Kind::kInUse, "in use"};
    }
    return std::nullopt;
  });

  const SwapInResult swapIn = SwapIn(files, kGame);

  ASSERT_FALSE(swapIn.Swapped());
  // The game's file cannot come back either: the add-on's still has its name.
  ASSERT_EQ(swapIn.undoFailures.size(), 2u);
  EXPECT_EQ(
      RenameEvent(swapIn.undoFailures[0].rename->oldName, swapIn.undoFailures[0].rename->newName),
      RenameEvent("tiles007.art", "CPART07.AR_"));
  EXPECT_EQ(swapIn.undoFailures[0].error.kind, OsError::Kind::kInUse);
  EXPECT_EQ(
      RenameEvent(swapIn.undoFailures[1].rename->oldName, swapIn.undoFailures[1].rename->newName),
      RenameEvent("bart07.ar_", "tiles007.art"));
  EXPECT_EQ(swapIn.undoFailures[1].error.kind, OsError::Kind::kNameTaken);
  EXPECT_EQ(files.files.at("tiles007.art"), kAddOnArt07);
  EXPECT_EQ(files.files.at("bart07.ar_"), kGameArt07);
  EXPECT_EQ(files.files.at("tiles015.art"), kGameArt15);
  ExpectTheRepairPutsItBack(files, journal);
}

// Each swap-back rename refused in turn: the others are still made, and
// what failed is returned, so the player can be told what is left where.
// An add-on file kept under a game name keeps the game's file out of it.
TEST(ArtSwapRefused, EverySwapBackStepIsTriedAndTheRefusedOneReturned) {
  for (const ArtRename& step : SwapBackHalf()) {
    SCOPED_TRACE(step.oldName + std::string(" -> ") + step.newName);
    EventLog log;
    RecordingFileSystem files(log, RestLayout(), kGame);
    const ArtFacts before = LookAtArt(files, kGame);
    const SwapJournal journal = JournalFor(SwapInHalf(), before);
    const SwapInResult swapIn = SwapIn(files, kGame, SwapInHalf(), before);
    ASSERT_TRUE(swapIn.Swapped());
    files.Refuse([&](const std::string& from, const std::string& to) -> std::optional<OsError> {
      if (from == step.oldName && to == step.newName) {
        return OsError{OsError::Kind::kInUse, "in use"};
      }
      return std::nullopt;
    });
    log.clear();

    const SwapBackResult back = SwapBack(files, kGame, SwapBackHalf(), swapIn, before);
    const std::vector<RenameFailure>& failures = back.failures;

    const bool blocksAnother = std::string(step.oldName).starts_with("tiles");
    ASSERT_EQ(failures.size(), blocksAnother ? 2u : 1u);
    EXPECT_EQ(failures[0].rename, &step);
    EXPECT_EQ(log.size(), SwapBackHalf().size());
    EXPECT_EQ(AllContents(files.files), AllContents(RestLayout()));
    ExpectTheRepairPutsItBack(files, journal);
  }
}

// Whatever mix of the six names a folder holds, no half of the swap, nor
// the repair, may lose a file or put one file's content over another's.
TEST(ArtSwapEveryLayout, NoContentIsEverLostOrReplaced) {
  const char* const kNames[] = {"tiles007.art", "tiles015.art", "CPART07.AR_",
                                "CPART15.AR_",  "bart07.ar_",   "bart15.ar_"};
  TempFolder folder;
  LinuxFileSystem files;
  for (unsigned layout = 0; layout < (1u << std::size(kNames)); ++layout) {
    FolderContents before;
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
      if ((layout & (1u << i)) != 0) {
        before[kNames[i]] = std::string("content first named ") + kNames[i];
      }
    }
    SCOPED_TRACE(::testing::PrintToString(before));
    folder.Empty();
    WriteFolder(before, "game/");

    const ArtFacts art = LookAtArt(files, "game/");
    const SwapInResult swapIn = SwapIn(files, "game/", SwapInHalf(), art);
    EXPECT_EQ(AllContents(ReadFolder("game/")), AllContents(before)) << "after the swap-in half";
    if (!swapIn.Swapped()) {
      EXPECT_EQ(ReadFolder("game/"), before) << "a swap-in that stopped is undone";
    }
    SwapBack(files, "game/", SwapBackHalf(), swapIn, art);
    EXPECT_EQ(ReadFolder("game/"), before) << "after the swap-back half";

    folder.Empty();
    WriteFolder(before, "game/");
    EventLog log;
    RecordingJournal journal(log);
    RecordingProgramRunner runner(log);
    RepairArt(files, "game/", journal, runner, RepairByNames::kAgreed);
    EXPECT_EQ(AllContents(ReadFolder("game/")), AllContents(before)) << "after the repair";
  }
}

// What the player did to the art while the game ran, and what the
// swap-back then leaves: a file that is not the one the swap-in moved (the
// journal's size and time) is never renamed back, one that is gone is
// told as gone, and the rest goes back.
struct MeanwhileCase {
  const char* name;
  FolderContents changes;  // made while the game ran
  const char* removed;     // removed while the game ran, if any
  FolderContents after;    // the folder after the swap-back
  std::vector<LeftAlone> leftAlone;
  std::vector<std::string> failed;  // the swap-back renames refused, as events
};

void PrintTo(const MeanwhileCase& c, std::ostream* out) { *out << c.name; }

const ArtRename* const kSetAside07 = &SwapInHalf()[0];
const ArtRename* const kSetAside15 = &SwapInHalf()[1];
const ArtRename* const kAddOn07In = &SwapInHalf()[2];

const MeanwhileCase kMeanwhileCases[] = {
    {"Nothing", {}, nullptr, RestLayout(), {}, {}},
    // The add-on's art under the game's name, saved over: it stays as it is,
    // and keeps the game's own file from its name.
    {"AddOnArtOverwritten",
     {{"tiles007.art", "edited tiles 07"}},
     nullptr,
     With(Without(RestLayout(), "CPART07.AR_"),
          {{"tiles007.art", "edited tiles 07"}, {"bart07.ar_", kGameArt07}}),
     {{kAddOn07In, LeftAlone::Why::kChanged}, {kSetAside07, LeftAlone::Why::kNameTaken}},
     {}},
    // Removed: nothing to rename back, and the game's own file is back.
    {"AddOnArtRemoved",
     {},
     "tiles007.art",
     Without(RestLayout(), "CPART07.AR_"),
     {{kAddOn07In, LeftAlone::Why::kGone}},
     {}},
    // The game's own file under its backup name, replaced or removed.
    {"GameBackupReplaced",
     {{"bart15.ar_", "another tiles 15"}},
     nullptr,
     With(Without(RestLayout(), "tiles015.art"), {{"bart15.ar_", "another tiles 15"}}),
     {{kSetAside15, LeftAlone::Why::kChanged}},
     {}},
    {"GameBackupRemoved",
     {},
     "bart07.ar_",
     Without(RestLayout(), "tiles007.art"),
     {{kSetAside07, LeftAlone::Why::kGone}},
     {}},
};

class ArtSwapMeanwhileTest : public ::testing::TestWithParam<MeanwhileCase> {};

TEST_P(ArtSwapMeanwhileTest, RenamesBackOnlyWhatIsStillTheFileItMoved) {
  const MeanwhileCase& c = GetParam();
  EventLog log;
  RecordingFileSystem files(log, RestLayout(), kGame);
  const ArtFacts before = LookAtArt(files, kGame);
  const SwapInResult swapIn = SwapIn(files, kGame, SwapInHalf(), before);
  ASSERT_TRUE(swapIn.Swapped());
  files.files = With(files.files, c.changes);
  if (c.removed != nullptr) {
    files.files.erase(c.removed);
  }
  log.clear();

  const SwapBackResult back = SwapBack(files, kGame, SwapBackHalf(), swapIn, before);

  EXPECT_EQ(files.files, c.after);
  EXPECT_EQ(back.leftAlone, c.leftAlone);
  std::vector<std::string> failed;
  for (const RenameFailure& failure : back.failures) {
    failed.push_back(RenameEvent(failure.rename->oldName, failure.rename->newName));
  }
  EXPECT_EQ(failed, c.failed);
  // Nothing left alone is even tried.
  for (const LeftAlone& left : back.leftAlone) {
    EXPECT_EQ(std::ranges::count(log, RenameEvent(left.rename->newName, left.rename->oldName)), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Changes, ArtSwapMeanwhileTest, ::testing::ValuesIn(kMeanwhileCases),
                         CaseName());

// The folder spells the names its own way, as editions do: every file goes
// back under the name it had, after a whole swap and after one that stopped
// and was undone. A rename gives the name as written, so without the
// spelling noted first TILES007.ART would come back as tiles007.art.
TEST(ArtSwapSpelling, EveryFileGoesBackUnderTheNameItHad) {
  const FolderContents spelled = {{"TILES007.ART", kGameArt07},
                                  {"Tiles015.art", kGameArt15},
                                  {"cpart07.ar_", kAddOnArt07},
                                  {"CPART15.AR_", kAddOnArt15}};
  for (const bool stops : {false, true}) {
    SCOPED_TRACE(stops ? "a swap-in that stops" : "a whole swap");
    EventLog log;
    RecordingFileSystem files(log, spelled, kGame);
    files.anyCase = true;
    if (stops) {
      files.Refuse([](const std::string& from, const std::string&) -> std::optional<OsError> {
        return from == "CPART15.AR_"
                   ? std::optional<OsError>(OsError{OsError::Kind::kInUse, "in use"})
                   : std::nullopt;
      });
    }
    ArtFacts before = LookAtArt(files, kGame);
    NoteStoredNames(before, SwapInHalf(), files, kGame);
    const SwapInResult swapIn = SwapIn(files, kGame, SwapInHalf(), before);
    ASSERT_EQ(swapIn.Swapped(), !stops);
    if (!stops) {
      EXPECT_EQ(files.files, SwappedLayout());
      EXPECT_TRUE(SwapBack(files, kGame, SwapBackHalf(), swapIn, before).Clean());
    }
    EXPECT_EQ(files.files, spelled);
    EXPECT_EQ(NameBefore(before, "tiles007.art"), "TILES007.ART");
    EXPECT_EQ(NameBefore(before, "CPART15.AR_"), "CPART15.AR_");
  }
}

class RenameNoReplaceTest : public TempFolderTest {
 protected:
  LinuxFileSystem files_;
};

TEST_F(RenameNoReplaceTest, MovesTheFileToTheFreeName) {
  WriteFolder({{"old", "content"}});
  EXPECT_TRUE(files_.RenameNoReplace("old", "new").Ok());
  EXPECT_EQ(ReadFolder(), (FolderContents{{"new", "content"}}));
}

TEST_F(RenameNoReplaceTest, RefusesToReplaceAFileAnEmptyFileOrAFolder) {
  const FolderContents before{
      {"old", "moving"}, {"new", "staying"}, {"empty", ""}, {"folder", kDirectoryMark}};
  WriteFolder(before);
  for (const char* taken : {"new", "empty", "folder"}) {
    SCOPED_TRACE(taken);
    const OsStatus status = files_.RenameNoReplace("old", taken);
    ASSERT_FALSE(status.Ok());
    EXPECT_EQ(status.error->kind, OsError::Kind::kNameTaken);
    EXPECT_FALSE(status.error->text.empty());
  }
  EXPECT_EQ(ReadFolder(), before);
}

TEST_F(RenameNoReplaceTest, FailsWhenTheSourceIsMissing) {
  const FolderContents before{{"new", "staying"}};
  WriteFolder(before);
  for (const char* to : {"new", "other"}) {
    const OsStatus status = files_.RenameNoReplace("old", to);
    ASSERT_FALSE(status.Ok());
    EXPECT_EQ(status.error->kind, OsError::Kind::kMissing);
  }
  EXPECT_EQ(ReadFolder(), before);
}

TEST_F(RenameNoReplaceTest, OnlyFilesAreFiles) {
  WriteFolder({{"file", ""}, {"folder", kDirectoryMark}});
  EXPECT_TRUE(files_.IsFile("file"));
  EXPECT_FALSE(files_.IsFile("folder"));
  EXPECT_FALSE(files_.IsFile("missing"));
}

}  // namespace
