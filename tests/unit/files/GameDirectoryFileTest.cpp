#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "files/GameDirectoryFile.h"
#include "platform/LinuxFileSystem.h"
#include "tests/unit/support/CaseName.h"
#include "tests/unit/support/FakeOperatingSystem.h"
#include "tests/unit/support/FileHelpers.h"
#include "tests/unit/support/TempFolder.h"

namespace {

// The files are the system's: read through the FileSystem the caller
// gives, here a machine that exists only in memory.
TEST(GameDirectoryFile, IsReadThroughTheSystemsFiles) {
  FakeFolderTree files;
  files.Add("blood", "\r\n  C:\\GAMES\\BLOOD\\ \r\nC:\\OTHER\\");
  files.Add("dosbox", "");
  EXPECT_EQ(ReadGameDirectory(files), R"(C:\GAMES\BLOOD\)");
  EXPECT_EQ(ReadFirstLine(files, "dosbox"), "");
  EXPECT_EQ(ReadFirstLine(files, "missing"), std::nullopt);
  EXPECT_FALSE(ProbeAddOn(files));
  files.Add(kAddOnProbeFile);
  EXPECT_TRUE(ProbeAddOn(files));
}

TEST(GameDirectoryFile, AFolderOnADriveIsOneThatHoldsColonBackslash) {
  EXPECT_TRUE(IsDriveQualified(R"(C:\GAMES\)"));
  EXPECT_TRUE(IsDriveQualified(R"(\\?\C:\GAMES\)"));
  EXPECT_FALSE(IsDriveQualified("C:/GAMES/"));
  EXPECT_FALSE(IsDriveQualified(R"(\\server\games\)"));
  EXPECT_FALSE(IsDriveQualified(""));
}

struct ProbeCase {
  const char* name;
  FolderContents folder;
  bool present;
};

void PrintTo(const ProbeCase& c, std::ostream* out) { *out << c.name; }

const ProbeCase kProbeCases[] = {
    {"AddOnPresent", {{"CPART15.AR_", "add-on tiles 15"}}, true},
    {"AddOnFileEmpty", {{"CPART15.AR_", ""}}, true},
    {"NothingHere", {}, false},
    // Only the 15 file is probed for.
    {"OnlyAddOnArt07", {{"CPART07.AR_", "add-on tiles 07"}}, false},
    {"SwappedLayout",
     {{"tiles007.art", "a"}, {"tiles015.art", "b"}, {"bart07.ar_", "c"}, {"bart15.ar_", "d"}},
     false},
    // Looked for here, not in the game directory or anywhere else.
    {"AddOnInASubfolder", {{"game", kDirectoryMark}}, false},
};

class ProbeAddOnTest : public TempFolderTest, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(ProbeAddOnTest, FindsTheAddOnsArtHereOnly) {
  WriteFolder(GetParam().folder);
  if (GetParam().folder.contains("game")) {
    WriteFileBytes("game/CPART15.AR_", "add-on tiles 15");
  }
  const FolderContents before = ReadFolder();

  LinuxFileSystem files;
  EXPECT_EQ(ProbeAddOn(files), GetParam().present);
  EXPECT_EQ(ReadFolder(), before);
}

INSTANTIATE_TEST_SUITE_P(Folders, ProbeAddOnTest, ::testing::ValuesIn(kProbeCases), CaseName());

}  // namespace
