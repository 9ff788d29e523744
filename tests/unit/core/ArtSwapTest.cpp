#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/ArtSwap.h"
#include "platform/PosixSystem.h"
#include "tests/unit/core/ArtLayouts.h"
#include "tests/unit/core/FakeOperatingSystem.h"
#include "tests/unit/support/CaseName.h"
#include "tests/unit/support/EventLog.h"
#include "tests/unit/support/FileHelpers.h"
#include "tests/unit/support/TempFolder.h"

namespace {

// The contents as a sorted list: a file lost or copied over another shows,
// whatever names the contents ended up under.
std::vector<std::string> AllContents(const FolderContents& folder) {
  std::vector<std::string> contents;
  for (const auto& [name, bytes] : folder) {
    contents.push_back(bytes);
  }
  std::sort(contents.begin(), contents.end());
  return contents;
}

std::vector<std::string> RenamesOnly(const EventLog& log) {
  std::vector<std::string> renames;
  std::copy_if(log.begin(), log.end(), std::back_inserter(renames),
               [](const std::string& event) { return event.starts_with("rename "); });
  return renames;
}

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
  FolderContents afterSwapIn;
  FolderContents afterSwapBack;
};

void PrintTo(const SwapCase& c, std::ostream* out) { *out << c.name; }

const SwapCase kSwapCases[] = {
    {"FromRest", With(RestLayout(), {{"blood.exe", "game"}, {"blood", "C:\\B\\"}}),
     With(SwappedLayout(), {{"blood.exe", "game"}, {"blood", "C:\\B\\"}}),
     With(RestLayout(), {{"blood.exe", "game"}, {"blood", "C:\\B\\"}})},
    // The game runs without tiles007.art, and all comes back afterwards.
    {"AddOnArt07Missing",
     Without(RestLayout(), "CPART07.AR_"),
     {{"bart07.ar_", kGameArt07}, {"bart15.ar_", kGameArt15}, {"tiles015.art", kAddOnArt15}},
     Without(RestLayout(), "CPART07.AR_")},
    {"AddOnArt15Missing",
     Without(RestLayout(), "CPART15.AR_"),
     {{"bart07.ar_", kGameArt07}, {"bart15.ar_", kGameArt15}, {"tiles007.art", kAddOnArt07}},
     Without(RestLayout(), "CPART15.AR_")},
    // Left by an interrupted batch file: swapping in again changes nothing,
    // swapping back restores the rest layout.
    {"FromSwapped", SwappedLayout(), SwappedLayout(), RestLayout()},
    {"LeftoverBackup07",
     With(RestLayout(), {{"bart07.ar_", "stale backup 07"}}),
     {{"tiles007.art", kGameArt07},
      {"CPART07.AR_", kAddOnArt07},
      {"bart07.ar_", "stale backup 07"},
      {"bart15.ar_", kGameArt15},
      {"tiles015.art", kAddOnArt15}},
     With(RestLayout(), {{"bart07.ar_", "stale backup 07"}})},
    {"LeftoverBackup15",
     With(RestLayout(), {{"bart15.ar_", "stale backup 15"}}),
     {{"tiles015.art", kGameArt15},
      {"CPART15.AR_", kAddOnArt15},
      {"bart15.ar_", "stale backup 15"},
      {"bart07.ar_", kGameArt07},
      {"tiles007.art", kAddOnArt07}},
     With(RestLayout(), {{"bart15.ar_", "stale backup 15"}})},
    {"BaseGameOnly",
     {{"tiles007.art", kGameArt07}, {"tiles015.art", kGameArt15}},
     {{"bart07.ar_", kGameArt07}, {"bart15.ar_", kGameArt15}},
     {{"tiles007.art", kGameArt07}, {"tiles015.art", kGameArt15}}},
    {"Empty", {}, {}, {}},
};

class ArtSwapLayoutTest : public ::testing::TestWithParam<SwapCase> {
 protected:
  TempFolder folder_;
  PosixFileSystem files_;
};

TEST_P(ArtSwapLayoutTest, SwapsInAndBackOnDisk) {
  WriteFolder(GetParam().before);

  RunSwapIn(files_);
  EXPECT_EQ(ReadFolder(), GetParam().afterSwapIn);

  RunSwapBack(files_);
  EXPECT_EQ(ReadFolder(), GetParam().afterSwapBack);
}

// Each half tries all four of its renames, whatever the earlier ones did.
TEST_P(ArtSwapLayoutTest, EveryStepIsTried) {
  EventLog log;
  RecordingFileSystem files(log, GetParam().before);
  RunSwapIn(files);
  RunSwapBack(files);
  std::vector<std::string> expected;
  for (const ArtRename& rename : ArtSwap) {
    expected.push_back(RenameEvent(rename.oldName, rename.newName));
  }
  EXPECT_EQ(log, expected);
  EXPECT_EQ(files.files, GetParam().afterSwapBack);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ArtSwapLayoutTest, ::testing::ValuesIn(kSwapCases), CaseName());

// Whatever mix of the six names a folder holds, no half of the swap, nor
// the repair, may lose a file or put one file's content over another's.
TEST(ArtSwapEveryLayout, NoContentIsEverLostOrReplaced) {
  const char* const kNames[] = {"tiles007.art", "tiles015.art", "CPART07.AR_",
                                "CPART15.AR_",  "bart07.ar_",   "bart15.ar_"};
  TempFolder folder;
  PosixFileSystem files;
  for (unsigned layout = 0; layout < (1u << std::size(kNames)); ++layout) {
    FolderContents before;
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
      if ((layout & (1u << i)) != 0) {
        before[kNames[i]] = std::string("content first named ") + kNames[i];
      }
    }
    SCOPED_TRACE(::testing::PrintToString(before));
    folder.Empty();
    WriteFolder(before);

    RunSwapIn(files);
    EXPECT_EQ(AllContents(ReadFolder()), AllContents(before)) << "after the swap-in half";
    RunSwapBack(files);
    EXPECT_EQ(AllContents(ReadFolder()), AllContents(before)) << "after the swap-back half";

    folder.Empty();
    WriteFolder(before);
    RepairInterruptedSwap(files);
    EXPECT_EQ(AllContents(ReadFolder()), AllContents(before)) << "after the repair";
  }
}

class RenameNoReplaceTest : public TempFolderTest {
 protected:
  PosixFileSystem files_;
};

TEST_F(RenameNoReplaceTest, MovesTheFileToTheFreeName) {
  WriteFolder({{"old", "content"}});
  EXPECT_TRUE(files_.RenameNoReplace("old", "new"));
  EXPECT_EQ(ReadFolder(), (FolderContents{{"new", "content"}}));
}

TEST_F(RenameNoReplaceTest, RefusesToReplaceAnExistingFile) {
  const FolderContents before{{"old", "moving"}, {"new", "staying"}};
  WriteFolder(before);
  EXPECT_FALSE(files_.RenameNoReplace("old", "new"));
  EXPECT_EQ(ReadFolder(), before);
}

TEST_F(RenameNoReplaceTest, RefusesToReplaceAnEmptyFileOrADirectory) {
  const FolderContents before{{"old", "moving"}, {"empty", ""}, {"folder", kDirectoryMark}};
  WriteFolder(before);
  EXPECT_FALSE(files_.RenameNoReplace("old", "empty"));
  EXPECT_FALSE(files_.RenameNoReplace("old", "folder"));
  EXPECT_EQ(ReadFolder(), before);
}

TEST_F(RenameNoReplaceTest, FailsWhenTheSourceIsMissing) {
  const FolderContents before{{"new", "staying"}};
  WriteFolder(before);
  EXPECT_FALSE(files_.RenameNoReplace("old", "new"));
  EXPECT_FALSE(files_.RenameNoReplace("old", "other"));
  EXPECT_EQ(ReadFolder(), before);
}

TEST_F(RenameNoReplaceTest, ExistsSeesFilesAndDirectoriesOnly) {
  WriteFolder({{"file", ""}, {"folder", kDirectoryMark}});
  EXPECT_TRUE(files_.Exists("file"));
  EXPECT_TRUE(files_.Exists("folder"));
  EXPECT_FALSE(files_.Exists("missing"));
}

struct RepairCase {
  const char* name;
  FolderContents before;
  FolderContents after;
  std::vector<std::string> renames;
};

void PrintTo(const RepairCase& c, std::ostream* out) { *out << c.name; }

const std::vector<std::string> kRepair07 = {RenameEvent("tiles007.art", "CPART07.AR_"),
                                            RenameEvent("bart07.ar_", "tiles007.art")};
const std::vector<std::string> kRepair15 = {RenameEvent("tiles015.art", "CPART15.AR_"),
                                            RenameEvent("bart15.ar_", "tiles015.art")};

std::vector<std::string> Both() {
  std::vector<std::string> both = kRepair07;
  both.insert(both.end(), kRepair15.begin(), kRepair15.end());
  return both;
}

const RepairCase kRepairCases[] = {
    {"Interrupted", SwappedLayout(), RestLayout(), Both()},
    {"Only07Interrupted",
     {{"bart07.ar_", kGameArt07},
      {"tiles007.art", kAddOnArt07},
      {"tiles015.art", kGameArt15},
      {"CPART15.AR_", kAddOnArt15}},
     RestLayout(),
     kRepair07},
    {"Only15Interrupted",
     {{"tiles007.art", kGameArt07},
      {"CPART07.AR_", kAddOnArt07},
      {"bart15.ar_", kGameArt15},
      {"tiles015.art", kAddOnArt15}},
     RestLayout(),
     kRepair15},
    // A swap-in without the add-on's 07 file left no tiles007.art.
    {"InterruptedWithoutAddOnArt07",
     {{"bart07.ar_", kGameArt07}, {"bart15.ar_", kGameArt15}, {"tiles015.art", kAddOnArt15}},
     Without(RestLayout(), "CPART07.AR_"),
     Both()},
    {"Rest", RestLayout(), RestLayout(), {}},
    {"BaseGameOnly",
     {{"tiles007.art", kGameArt07}, {"tiles015.art", kGameArt15}},
     {{"tiles007.art", kGameArt07}, {"tiles015.art", kGameArt15}},
     {}},
    // Both renames of the pair are tried and refused: nothing is lost.
    {"LeftoverBackupAtRest", With(RestLayout(), {{"bart07.ar_", "stale backup 07"}}),
     With(RestLayout(), {{"bart07.ar_", "stale backup 07"}}), kRepair07},
    {"Empty", {}, {}, {}},
};

class RepairTest : public ::testing::TestWithParam<RepairCase> {};

TEST_P(RepairTest, RestoresTheRestLayoutOnDisk) {
  TempFolder folder;
  PosixFileSystem files;
  WriteFolder(GetParam().before);
  RepairInterruptedSwap(files);
  EXPECT_EQ(ReadFolder(), GetParam().after);
}

TEST_P(RepairTest, RenamesOnlyTheInterruptedPairs) {
  EventLog log;
  RecordingFileSystem files(log, GetParam().before);
  RepairInterruptedSwap(files);
  EXPECT_EQ(RenamesOnly(log), GetParam().renames);
  EXPECT_EQ(files.files, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Layouts, RepairTest, ::testing::ValuesIn(kRepairCases), CaseName());

}  // namespace
