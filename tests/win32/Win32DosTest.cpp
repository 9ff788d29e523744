// The Windows side of the DOS support, against the real file system and
// registry: the file system's queries, the places the system tells for the
// DOSBox search, the registry's settings that a first run reads, a DOSBox
// in the game folder started with the composed line, and the reading of a
// program's bytes, whose classification must agree with the system's own
// GetBinaryType.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/DosBoxLine.h"
#include "core/DosBoxSearch.h"
#include "core/ProgramKind.h"
#include "platform/Win32FileSystem.h"
#include "platform/Win32SystemQueries.h"
#include "tests/driver/Driver.h"
#include "tests/unit/support/ProgramImages.h"

namespace {

using driver::StandInRecord;
using driver::TestFolder;

std::string BuiltStandIn(const char* name) {
  return driver::WindowsPath(QUENTHRA_STANDIN_DIR) + '\\' + name;
}

std::optional<std::string> BuiltDosStandIn(const char* name) {
#ifdef QUENTHRA_DOS_STANDIN_DIR
  return driver::WindowsPath(QUENTHRA_DOS_STANDIN_DIR) + '\\' + name;
#else
  (void)name;
  return std::nullopt;
#endif
}

bool MakeFolder(const std::string& path) { return CreateDirectoryA(path.c_str(), nullptr) != 0; }

bool Copy(const std::string& from, const std::string& to) {
  return CopyFileA(from.c_str(), to.c_str(), TRUE) != 0;
}

TestFolder::Options Bare() { return {.withStandIns = false}; }

template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& tested) {
  return tested.param.name;
}

std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

// ---------------------------------------------------------------------------
// Win32FileSystem's queries

TEST(Win32FileSystem, TellsFilesFromFoldersInAnyCase) {
  TestFolder folder(Bare());
  ASSERT_TRUE(folder.Ok()) << folder.Error();
  ASSERT_TRUE(folder.Write("DOSBox.exe", "not really"));
  ASSERT_TRUE(folder.Write("readme.txt", ""));
  ASSERT_TRUE(MakeFolder(folder.File("DOSBOX")));
  ASSERT_TRUE(MakeFolder(folder.File("dosbox.exe.d")));

  Win32FileSystem files;
  EXPECT_TRUE(files.IsFile(folder.File("dosbox.exe")));
  EXPECT_TRUE(files.IsFile(folder.File("readme.txt")));
  EXPECT_FALSE(files.IsFile(folder.File("DOSBOX")));
  EXPECT_FALSE(files.IsFile(folder.File("dosbox-x.exe")));
  EXPECT_FALSE(files.IsFile(folder.File(R"(nowhere\dosbox.exe)")));
}

TEST(Win32FileSystem, ListsOnlyTheFoldersRightInside) {
  TestFolder folder(Bare());
  ASSERT_TRUE(folder.Ok()) << folder.Error();
  ASSERT_TRUE(folder.Write("blood.exe", ""));
  ASSERT_TRUE(MakeFolder(folder.File("DOSBOX")));
  ASSERT_TRUE(MakeFolder(folder.File("Extras")));
  ASSERT_TRUE(MakeFolder(folder.File(R"(Extras\Deeper)")));

  Win32FileSystem files;
  const std::vector<std::string> expected = {"DOSBOX", "Extras"};
  EXPECT_EQ(Sorted(files.SubFolders(folder.Path())), expected);
  EXPECT_EQ(Sorted(files.SubFolders(folder.Path() + '\\')), expected);
  EXPECT_TRUE(files.SubFolders(folder.File("nowhere")).empty());
  EXPECT_TRUE(files.SubFolders(folder.File("blood.exe")).empty());
}

// ---------------------------------------------------------------------------
// The places the system tells

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

DosBoxPlaces PlacesOf(std::optional<std::string> stored, std::string gameFolder) {
  Win32SystemQueries system;
  return DosBoxPlacesOf(system, std::move(stored), std::move(gameFolder));
}

TEST(Win32SystemQueries, TellTheProgramsFolderAndTheEnvironment) {
  const DosBoxPlaces places = PlacesOf(R"(D:\DOSBox\dosbox.exe)", R"(C:\Games\Blood\)");
  EXPECT_EQ(places.storedPath, R"(D:\DOSBox\dosbox.exe)");
  EXPECT_EQ(places.gameFolder, R"(C:\Games\Blood\)");

  char self[MAX_PATH];
  const std::string path(self, GetModuleFileNameA(nullptr, self, MAX_PATH));
  EXPECT_EQ(places.programFolder, path.substr(0, path.find_last_of('\\') + 1));
  EXPECT_EQ(places.path, Variable("PATH"));

  const std::string programFiles = Variable("ProgramFiles");
  ASSERT_FALSE(programFiles.empty());
  EXPECT_NE(
      std::find(places.programFilesFolders.begin(), places.programFilesFolders.end(), programFiles),
      places.programFilesFolders.end());
  // Under WOW64 two of the three variables name the same folder.
  std::vector<std::string> lowered;
  for (const std::string& folder : places.programFilesFolders) {
    std::string copy = folder;
    CharLowerA(copy.data());
    lowered.push_back(copy);
  }
  std::sort(lowered.begin(), lowered.end());
  EXPECT_EQ(std::adjacent_find(lowered.begin(), lowered.end()), lowered.end());
}

// The store editions record their folder in the registry, the 32-bit
// installers in the 32-bit view and others in the 64-bit one; MachineSetting
// reads them as they are written. Under a key of this process's own, which
// no program looks for.
TEST(Win32SystemQueries, ReadTheMachinesSettingsInEitherView) {
  struct Case {
    const char* name;
    const char* type;
    std::string data;
    driver::RegistryView view;
    std::optional<std::string> read;
  };
  const Case kCases[] = {
      {"Text", "REG_SZ", R"(C:\GOG Games\Blood)", driver::RegistryView::kOwn,
       R"(C:\GOG Games\Blood)"},
      {"BackslashEnded", "REG_SZ", R"(C:\Program Files (x86)\Steam\)", driver::RegistryView::kOwn,
       R"(C:\Program Files (x86)\Steam\)"},
      {"Empty", "REG_SZ", "", driver::RegistryView::kOwn, ""},
      {"Expandable", "REG_EXPAND_SZ", R"(D:\Games\Blood)", driver::RegistryView::kOwn,
       R"(D:\Games\Blood)"},
      {"In32BitView", "REG_SZ", R"(C:\In 32)", driver::RegistryView::k32, R"(C:\In 32)"},
      {"In64BitView", "REG_SZ", R"(C:\In 64)", driver::RegistryView::k64, R"(C:\In 64)"},
      {"ANumberIsNoFolder", "REG_DWORD", "1", driver::RegistryView::kOwn, std::nullopt},
  };
  const std::string root = R"(SOFTWARE\Quenthra test )" + std::to_string(GetCurrentProcessId());
  driver::MachineEntries entries;
  for (const Case& c : kCases) {
    ASSERT_TRUE(entries.Add(root + "\\" + c.name, "path", c.data, c.type, c.view))
        << entries.Error();
  }

  Win32SystemQueries system;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(system.MachineSetting(root + "\\" + c.name, "path"), c.read);
    EXPECT_EQ(system.MachineSetting(root + "\\" + c.name, "PATH"), c.read)
        << "value names match in any case";
    EXPECT_EQ(system.MachineSetting(root + "\\" + c.name, "other"), std::nullopt);
  }
  EXPECT_EQ(system.MachineSetting(root + "\\Missing", "path"), std::nullopt);

  EXPECT_TRUE(entries.RemoveAll()) << entries.Error();
  EXPECT_FALSE(driver::MachineKeyExists(root, driver::RegistryView::k32));
  EXPECT_FALSE(driver::MachineKeyExists(root, driver::RegistryView::k64));
  EXPECT_EQ(system.MachineSetting(root + "\\Text", "path"), std::nullopt);
}

TEST(Win32FileSystem, FindsTheDosBoxInTheGamesSubfolder) {
  TestFolder folder(Bare());
  ASSERT_TRUE(folder.Ok()) << folder.Error();
  ASSERT_TRUE(MakeFolder(folder.File("DOSBOX")));
  ASSERT_TRUE(Copy(BuiltStandIn("dosbox.exe"), folder.File(R"(DOSBOX\DOSBox.exe)")));

  Win32FileSystem files;
  const std::optional<FoundDosBox> found = FindDosBox(PlacesOf(std::nullopt, folder.Path()), files);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->path, folder.File(R"(DOSBOX\dosbox.exe)"));
  EXPECT_EQ(found->place, DosBoxPlace::kGameFolder);

  // A path the player gave before wins, while it lasts.
  ASSERT_TRUE(Copy(BuiltStandIn("dosbox-x.exe"), folder.File("mine.exe")));
  const std::optional<FoundDosBox> stored =
      FindDosBox(PlacesOf(folder.File("mine.exe") + "\r\n", folder.Path()), files);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->path, folder.File("mine.exe"));
  ASSERT_TRUE(folder.Remove("mine.exe"));
  EXPECT_EQ(FindDosBox(PlacesOf(folder.File("mine.exe"), folder.Path()), files)->place,
            DosBoxPlace::kGameFolder);
}

// ---------------------------------------------------------------------------
// A DOSBox in the game folder, started with the composed line: the stand-in
// dosbox.exe records the arguments as the C run-time split them.

struct StartCase {
  const char* name;
  bool blanks;
  const char* dosBoxName;
  std::string arguments;
  bool withConfiguration;
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

const StartCase kStartCases[] = {
    {"Plain", false, "dosbox.exe", " -skill 4", false},
    {"FolderWithBlanks", true, "dosbox.exe", " -nodudes -pname Zed", false},
    {"OddArguments", true, "dosbox.exe", R"( -pname 100% (1) a,b;c=d&e^f -art C:\ART\)", false},
    {"DosBoxX", false, "dosbox-x.exe", " -broadcast", false},
    {"WithConfiguration", true, "dosbox.exe", " -skill 2", true},
};

class DosBoxStartTest : public testing::TestWithParam<StartCase> {};

TEST_P(DosBoxStartTest, DosBoxGetsExactlyTheArguments) {
  const StartCase& c = GetParam();
  TestFolder folder(c.blanks ? TestFolder::WithBlanks() : Bare());
  ASSERT_TRUE(folder.Ok()) << folder.Error();
  ASSERT_TRUE(Copy(BuiltStandIn(c.dosBoxName), folder.File(c.dosBoxName)));
  if (c.withConfiguration) {
    ASSERT_TRUE(folder.Write("dosboxBlood.conf", "[cpu]\ncycles=max\n"));
  }

  Win32FileSystem files;
  const std::optional<FoundDosBox> found =
      FindDosBox(PlacesOf(std::nullopt, folder.Path() + '\\'), files);
  ASSERT_TRUE(found.has_value());
  const std::optional<std::string> configuration =
      FindGameConfiguration(folder.Path() + '\\', found->path, files);
  EXPECT_EQ(configuration.has_value(), c.withConfiguration);
  const DosBoxLine line = ComposeDosBoxLine(
      {found->path, folder.Path() + '\\', configuration, "blood.exe", c.arguments});
  ASSERT_EQ(line.refusal, std::nullopt);

  driver::Program dosBox;
  ASSERT_TRUE(dosBox.Start(line.commandLine)) << dosBox.Error();
  EXPECT_EQ(dosBox.WaitForExit(), 0u);
  const std::vector<StandInRecord> records = folder.StandInRecords();
  ASSERT_EQ(records.size(), 1u) << line.commandLine;
  EXPECT_EQ(records[0].commandLine, line.commandLine);
  EXPECT_EQ(records[0].argv0, found->path);
  EXPECT_EQ(records[0].arguments, line.arguments);
}

INSTANTIATE_TEST_SUITE_P(Cases, DosBoxStartTest, testing::ValuesIn(kStartCases),
                         CaseName<StartCase>);

// ---------------------------------------------------------------------------
// ReadProgramKind and GetBinaryType

std::optional<ProgramKind> SystemsKind(const std::string& path) {
  DWORD type = 0;
  if (!GetBinaryTypeA(path.c_str(), &type)) {
    return ProgramKind::kNotAProgram;
  }
  switch (type) {
    case SCS_DOS_BINARY:
    case SCS_PIF_BINARY:
      return ProgramKind::kDos;
    case SCS_32BIT_BINARY:
    case SCS_64BIT_BINARY:
      return ProgramKind::kWindows;
    case SCS_WOW_BINARY:
      return ProgramKind::kWindows16;
    default:
      return std::nullopt;
  }
}

// A DOS-extended program's layout: a DOS header whose field points at an
// LE header.
std::string DosExtended() {
  std::string bytes(0x400, '\0');
  bytes.replace(0, 2, "MZ");
  bytes[0x08] = 4;     // a header of four paragraphs
  bytes[0x18] = 0x40;  // relocations where a new header's program keeps them
  bytes[0x3C] = 0x00;
  bytes[0x3D] = 0x02;
  bytes.replace(0x200, 2, "LE");
  return bytes;
}

TEST(ReadProgramKind, ClassifiesAsTheSystemDoes) {
  TestFolder folder(Bare());
  ASSERT_TRUE(folder.Ok()) << folder.Error();
  std::vector<std::pair<std::string, ProgramKind>> programs = {
      {BuiltStandIn("blood.exe"), ProgramKind::kWindows},
      {BuiltStandIn("dosbox.exe"), ProgramKind::kWindows},
  };
  char self[MAX_PATH];
  programs.emplace_back(std::string(self, GetModuleFileNameA(nullptr, self, MAX_PATH)),
                        ProgramKind::kWindows);
  for (const char* name : {"BLOOD.EXE", "SETUP.EXE"}) {
    if (const std::optional<std::string> dos = BuiltDosStandIn(name)) {
      programs.emplace_back(*dos, ProgramKind::kDos);
    }
  }
  ASSERT_TRUE(folder.Write("dos4gw.exe", DosExtended()));
  programs.emplace_back(folder.File("dos4gw.exe"), ProgramKind::kDos);
  ASSERT_TRUE(folder.Write("win16.exe", SixteenBitWindowsProgram(0x200)));
  programs.emplace_back(folder.File("win16.exe"), ProgramKind::kWindows16);
  ASSERT_TRUE(folder.Write("readme.txt", "Blood for DOS\r\n"));
  programs.emplace_back(folder.File("readme.txt"), ProgramKind::kNotAProgram);
  ASSERT_TRUE(folder.Write("empty.exe", ""));
  programs.emplace_back(folder.File("empty.exe"), ProgramKind::kNotAProgram);

  Win32FileSystem files;
  for (const auto& [path, kind] : programs) {
    EXPECT_EQ(ReadProgramKind(files, path), kind) << path;
    EXPECT_EQ(SystemsKind(path), kind) << path;
  }
}

TEST(Win32FileSystem, ReadsBytesFromWhereverTheyAre) {
  TestFolder folder(Bare());
  ASSERT_TRUE(folder.Ok()) << folder.Error();
  std::string bytes(0x2000, '\0');
  bytes.replace(0, 2, "MZ");
  bytes[0x08] = 4;     // a header of four paragraphs, the full DOS header
  bytes[0x3D] = 0x18;  // 0x1800
  bytes.replace(0x1800, 4, std::string("PE\0\0", 4));
  ASSERT_TRUE(folder.Write("late.exe", bytes));

  Win32FileSystem files;
  EXPECT_EQ(files.ReadBytes(folder.File("late.exe"), 0, kProgramStartBytes),
            bytes.substr(0, kProgramStartBytes));
  EXPECT_EQ(files.ReadBytes(folder.File("late.exe"), 0x1800, 4), std::string("PE\0\0", 4));
  EXPECT_EQ(files.ReadBytes(folder.File("late.exe"), 0x1FFE, 4), std::string(2, '\0'));
  EXPECT_EQ(files.ReadBytes(folder.File("late.exe"), 0x4000, 4), "");
  EXPECT_EQ(files.ReadBytes(folder.File("late.exe"), 0, 0), "");
  // The signature lies beyond the first read: the second one finds it.
  EXPECT_EQ(ReadProgramKind(files, folder.File("late.exe")), ProgramKind::kWindows);
}

TEST(Win32FileSystem, ReadsAFileAnotherProgramHasOpen) {
  TestFolder folder(Bare());
  ASSERT_TRUE(folder.Ok()) << folder.Error();
  ASSERT_TRUE(folder.Write("blood.exe", "MZ"));
  const HANDLE held = CreateFileA(folder.File("blood.exe").c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const std::optional<std::string> bytes =
      Win32FileSystem().ReadBytes(folder.File("blood.exe"), 0, kProgramStartBytes);
  CloseHandle(held);
  EXPECT_EQ(bytes, "MZ");
}

TEST(Win32FileSystem, ReadsNothingOfAFileThatIsNotThere) {
  TestFolder folder(Bare());
  ASSERT_TRUE(folder.Ok()) << folder.Error();
  Win32FileSystem files;
  EXPECT_EQ(files.ReadBytes(folder.File("blood.exe"), 0, 16), std::nullopt);
  EXPECT_EQ(files.ReadBytes(folder.Path(), 0, 16), std::nullopt);
  EXPECT_EQ(ReadProgramKind(files, folder.File("blood.exe")), ProgramKind::kNotAProgram);
}

}  // namespace
