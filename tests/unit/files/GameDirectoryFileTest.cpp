#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "core/LaunchSettings.h"
#include "files/GameDirectoryFile.h"
#include "tests/unit/files/FakeGameFilesUi.h"
#include "tests/unit/support/CaseName.h"
#include "tests/unit/support/EventLog.h"
#include "tests/unit/support/FileHelpers.h"
#include "tests/unit/support/TempFolder.h"

namespace {

const std::string kLocateMessage = MessageEvent(
    "Please locate blood", "First time running or change in directory?", MessageIcon::Information);
const std::string kStopMessage =
    MessageEvent("Sorry, you have to locate blood FIRST!", "Dummy!", MessageIcon::Stop);
const EventLog kLocateRan = {kLocateMessage, "open dialog"};

const std::string kLongDirectory = R"(C:\)" + std::string(296, 'x') + R"(\)";

class GameDirectoryTest : public TempFolderTest {
 protected:
  LaunchSettings settings_;
  EventLog log_;
  FakeGameFilesUi ui_{log_};
};

struct LoadCase {
  const char* name;
  std::optional<std::string> file;  // no "blood" file at all when empty
  std::string directory;
  bool locates;
};

void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

// What the start-up makes of each "blood" file when the user cancels any
// locate sequence: the text read stays the directory.
const LoadCase kLoadCases[] = {
    {"Missing", std::nullopt, "", true},
    {"Empty", "", "", true},
    {"WhiteSpaceOnly", " \t\r\n\v\f \r\n\n", "", true},
    {"Directory", R"(C:\GAMES\BLOOD\)", R"(C:\GAMES\BLOOD\)", false},
    {"DirectoryAndCrLf", "C:\\GAMES\\BLOOD\\\r\n", R"(C:\GAMES\BLOOD\)", false},
    {"DirectoryAndLf", "C:\\GAMES\\BLOOD\\\n", R"(C:\GAMES\BLOOD\)", false},
    {"DirectoryWithBlanks", R"(C:\Program Files\Blood\)", R"(C:\Program Files\Blood\)", false},
    {"DirectoryWithTwoBlanksInARow", "C:\\A  B\\\r\n", R"(C:\A  B\)", false},
    {"SurroundingWhiteSpaceTrimmed", " \t C:\\Program Files\\Blood\\ \t\v\f\r\n",
     R"(C:\Program Files\Blood\)", false},
    {"LongDirectory", kLongDirectory + "\r\n", kLongDirectory, false},
    {"SeveralLines", "C:\\ONE\\\r\nC:\\TWO\\\r\nthird\r\n", R"(C:\ONE\)", false},
    {"LeadingBlankLines", "\r\n\n  \t\r\nC:\\GAMES\\BLOOD\\\r\nignored", R"(C:\GAMES\BLOOD\)",
     false},
    {"NotDriveQualified", "GAMES\\BLOOD\\\r\n", R"(GAMES\BLOOD\)", true},
    {"NotDriveQualifiedWithBlank", "My Games\\Blood\\", R"(My Games\Blood\)", true},
    {"ForwardSlashes", "C:/GAMES/BLOOD/", "C:/GAMES/BLOOD/", true},
    // The first line that holds anything decides; a later good one is not
    // looked for.
    {"FirstLineNotDriveQualified", "blood\r\nC:\\GAMES\\BLOOD\\\r\n", "blood", true},
};

class LoadGameDirectoryTest : public GameDirectoryTest,
                              public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadGameDirectoryTest, ReadsTheFileAndLocatesOnlyWhenNeeded) {
  if (GetParam().file) {
    WriteFileBytes("blood", *GetParam().file);
  }
  const FolderContents before = ReadFolder();

  LoadGameDirectory(settings_, ui_);

  EXPECT_EQ(settings_.m_strGameDirectory, GetParam().directory);
  EXPECT_EQ(log_, GetParam().locates ? kLocateRan : EventLog{});
  // Cancelled or not asked: the file stays as it was, or absent.
  EXPECT_EQ(ReadFolder(), before);
}

INSTANTIATE_TEST_SUITE_P(Files, LoadGameDirectoryTest, ::testing::ValuesIn(kLoadCases), CaseName());

TEST_F(GameDirectoryTest, OnlyTheBareNameBloodIsRead) {
  WriteFolder({{"blood.txt", R"(C:\GAMES\BLOOD\)"}, {"blood.", R"(C:\GAMES\BLOOD\)"}});
  LoadGameDirectory(settings_, ui_);
  EXPECT_EQ(settings_.m_strGameDirectory, "");
  EXPECT_EQ(log_, kLocateRan);
}

TEST_F(GameDirectoryTest, LocateAsksForBloodExe) {
  LoadGameDirectory(settings_, ui_);

  ASSERT_EQ(ui_.requests.size(), 1u);
  const frame::FileDialogRequest& request = ui_.requests.front();
  EXPECT_EQ(request.kind, frame::FileDialogRequest::Kind::kOpen);
  EXPECT_EQ(request.filter, "Blood.exe|Blood.exe||");
  EXPECT_EQ(request.defaultExtension, "");
  EXPECT_TRUE(request.hideReadOnly);
  EXPECT_FALSE(request.overwritePrompt);
}

struct PickCase {
  const char* name;
  std::string path;
  std::optional<std::string> directory;  // the pick is refused when empty
};

void PrintTo(const PickCase& c, std::ostream* out) { *out << c.name; }

const PickCase kPickCases[] = {
    {"Usual", R"(C:\GAMES\BLOOD\blood.exe)", R"(C:\GAMES\BLOOD\)"},
    {"OtherDrive", R"(D:\blood.exe)", R"(D:\)"},
    {"UpperCaseName", R"(C:\GAMES\BLOOD\BLOOD.EXE)", R"(C:\GAMES\BLOOD\BLOOD.EXE)"},
    {"MixedCaseName", R"(C:\GAMES\BLOOD\Blood.exe)", R"(C:\GAMES\BLOOD\Blood.exe)"},
    {"NameTwice", R"(C:\blood.exe\blood.exe)", R"(C:\\)"},
    // Removing finds its occurrences in the path as picked; the text that
    // a removal joins together is not searched again.
    {"RemovalJoinsTheName", R"(C:\bloodblood.exe.exe\blood.exe)", R"(C:\blood.exe\)"},
    {"FolderWithBlanks", R"(C:\Program Files\Blood\blood.exe)", R"(C:\Program Files\Blood\)"},
    {"LongFolder", kLongDirectory + "blood.exe", kLongDirectory},
    {"NetworkPath", R"(\\server\games\blood.exe)", std::nullopt},
    {"BareName", "blood.exe", std::nullopt},
    {"DriveWithoutBackslash", "C:blood.exe", std::nullopt},
    {"ForwardSlashes", "C:/GAMES/BLOOD/blood.exe", std::nullopt},
};

struct BeforePick {
  const char* name;
  std::optional<std::string> file;
};

class LocateGameTest : public GameDirectoryTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(LocateGameTest, StoresTheFolderOrStops) {
  // A first run, and a file whose text is not drive-qualified and longer
  // than anything written over it, so that leftovers would show.
  const BeforePick kBefore[] = {
      {"no file", std::nullopt},
      {"relative folder", std::string("GAMES\\BLOOD\\") + std::string(400, 'y') + "\r\nC:\\X\\"},
  };
  for (const BeforePick& before : kBefore) {
    SCOPED_TRACE(before.name);
    folder_.Empty();
    if (before.file) {
      WriteFileBytes("blood", *before.file);
    }
    settings_ = LaunchSettings{};
    log_.clear();
    ui_.pick = frame::PickedFile{GetParam().path, "blood.exe"};

    LoadGameDirectory(settings_, ui_);

    if (GetParam().directory) {
      EXPECT_EQ(log_, kLocateRan);
      EXPECT_EQ(settings_.m_strGameDirectory, *GetParam().directory);
      EXPECT_EQ(ReadFolder(), (FolderContents{{"blood", *GetParam().directory}}));

      // What one run stores, the next run reads back as it is, unasked.
      LaunchSettings nextRun;
      EventLog nextLog;
      FakeGameFilesUi nextUi(nextLog);
      LoadGameDirectory(nextRun, nextUi);
      EXPECT_EQ(nextRun.m_strGameDirectory, *GetParam().directory);
      EXPECT_EQ(nextLog, EventLog{});
    } else {
      EXPECT_EQ(log_, (EventLog{kLocateMessage, "open dialog", kStopMessage, "end 0"}));
      EXPECT_EQ(ReadFileBytes("blood"), before.file);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Picks, LocateGameTest, ::testing::ValuesIn(kPickCases), CaseName());

// The located folder is still used for this run; the next start asks again.
TEST_F(GameDirectoryTest, UnwritableFileIsIgnored) {
  std::filesystem::create_directory("blood");
  ui_.pick = frame::PickedFile{R"(C:\GAMES\BLOOD\blood.exe)", "blood.exe"};

  LoadGameDirectory(settings_, ui_);

  EXPECT_EQ(settings_.m_strGameDirectory, R"(C:\GAMES\BLOOD\)");
  EXPECT_EQ(log_, kLocateRan);
  EXPECT_EQ(ReadFolder(), (FolderContents{{"blood", kDirectoryMark}}));
}

TEST_F(GameDirectoryTest, ReadOnlyFolderIsIgnored) {
  if (geteuid() == 0) {
    GTEST_SKIP() << "permissions do not stop root from writing";
  }
  std::filesystem::permissions(".", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  ui_.pick = frame::PickedFile{R"(C:\GAMES\BLOOD\blood.exe)", "blood.exe"};

  LoadGameDirectory(settings_, ui_);

  std::filesystem::permissions(".", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
  EXPECT_EQ(settings_.m_strGameDirectory, R"(C:\GAMES\BLOOD\)");
  EXPECT_EQ(ReadFolder(), FolderContents{});
}

struct ProbeCase {
  const char* name;
  FolderContents folder;
  EventLog controls;
};

void PrintTo(const ProbeCase& c, std::ostream* out) { *out << c.name; }

// The two add-on mode buttons, by their fixed numbers, in this order.
const EventLog kAddOnModesOff = {"control 1037 off", "control 1038 off"};

const ProbeCase kProbeCases[] = {
    {"AddOnPresent", {{"CPART15.AR_", "add-on tiles 15"}}, {}},
    {"AddOnFileEmpty", {{"CPART15.AR_", ""}}, {}},
    {"NothingHere", {}, kAddOnModesOff},
    // Only the 15 file is probed for.
    {"OnlyAddOnArt07", {{"CPART07.AR_", "add-on tiles 07"}}, kAddOnModesOff},
    {"SwappedLayout",
     {{"tiles007.art", "a"}, {"tiles015.art", "b"}, {"bart07.ar_", "c"}, {"bart15.ar_", "d"}},
     kAddOnModesOff},
    // Looked for here, not in the game directory or anywhere else.
    {"AddOnInASubfolder", {{"game", kDirectoryMark}}, kAddOnModesOff},
};

class ProbeAddOnTest : public GameDirectoryTest, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(ProbeAddOnTest, DisablesTheAddOnModesWhenTheArtIsMissing) {
  WriteFolder(GetParam().folder);
  if (GetParam().folder.contains("game")) {
    WriteFileBytes("game/CPART15.AR_", "add-on tiles 15");
  }
  const FolderContents before = ReadFolder();

  ProbeAddOn(ui_);

  EXPECT_EQ(log_, GetParam().controls);
  EXPECT_EQ(ReadFolder(), before);
}

INSTANTIATE_TEST_SUITE_P(Folders, ProbeAddOnTest, ::testing::ValuesIn(kProbeCases), CaseName());

}  // namespace
