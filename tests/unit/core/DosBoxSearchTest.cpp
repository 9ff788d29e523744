#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/DosBoxLine.h"
#include "core/DosBoxSearch.h"
#include "tests/unit/support/CaseName.h"
#include "tests/unit/support/FakeOperatingSystem.h"

namespace {

constexpr const char kGame[] = R"(C:\Games\Blood\)";
constexpr const char kQuenthra[] = R"(C:\Tools\Quenthra)";
constexpr const char kProgramFiles[] = R"(C:\Program Files)";
constexpr const char kProgramFilesX86[] = R"(C:\Program Files (x86))";

// Every place filled in, so that each case shows which one wins.
DosBoxPlaces Everywhere() {
  DosBoxPlaces places;
  places.gameFolder = kGame;
  places.programFolder = kQuenthra;
  places.path = R"(C:\Windows\system32;C:\Windows;C:\Emulators)";
  places.programFilesFolders = {kProgramFiles, kProgramFilesX86};
  return places;
}

DosBoxPlaces With(void (*change)(DosBoxPlaces&)) {
  DosBoxPlaces places = Everywhere();
  change(places);
  return places;
}

// One DOSBox in each place, from the highest to the lowest.
const std::vector<std::string> kOnePerPlace = {
    R"(D:\Stored\DOSBox.exe)",
    R"(C:\Games\Blood\DOSBOX\DOSBox.exe)",
    R"(C:\Tools\Quenthra\dosbox.exe)",
    R"(C:\Emulators\dosbox.exe)",
    R"(C:\Program Files (x86)\DOSBox-0.74-3\DOSBox.exe)",
};

std::vector<std::string> From(std::size_t first) {
  return {kOnePerPlace.begin() + static_cast<std::ptrdiff_t>(first), kOnePerPlace.end()};
}

struct SearchCase {
  const char* name;
  DosBoxPlaces places;
  std::vector<std::string> files;
  std::optional<std::string> path;  // none: nothing found
  DosBoxPlace place = DosBoxPlace::kStoredPath;
  // The stored path, where it names no file: gone, and passed over.
  std::optional<std::string> gone = std::nullopt;
};

void PrintTo(const SearchCase& c, std::ostream* out) { *out << c.name; }

const SearchCase kSearchCases[] = {
    // Each place wins over all the later ones.
    {"StoredPathFirst", With([](DosBoxPlaces& p) { p.storedPath = R"(D:\Stored\DOSBox.exe)"; }),
     From(0), R"(D:\Stored\DOSBox.exe)", DosBoxPlace::kStoredPath},
    {"GameFolderSecond", With([](DosBoxPlaces& p) { p.storedPath = R"(D:\Stored\DOSBox.exe)"; }),
     From(1), R"(C:\Games\Blood\DOSBOX\dosbox.exe)", DosBoxPlace::kGameFolder,
     R"(D:\Stored\DOSBox.exe)"},
    {"BesideQuenthraThird", Everywhere(), From(2), R"(C:\Tools\Quenthra\dosbox.exe)",
     DosBoxPlace::kBesideProgram},
    {"PathFourth", Everywhere(), From(3), R"(C:\Emulators\dosbox.exe)", DosBoxPlace::kPath},
    {"ProgramFilesLast", Everywhere(), From(4),
     R"(C:\Program Files (x86)\DOSBox-0.74-3\dosbox.exe)", DosBoxPlace::kProgramFiles},
    {"NothingAnywhere", Everywhere(), {}, std::nullopt},

    // The stored path.
    {"StoredPathThatNoLongerExists",
     With([](DosBoxPlaces& p) { p.storedPath = R"(D:\Uninstalled\DOSBox.exe)"; }), From(1),
     R"(C:\Games\Blood\DOSBOX\dosbox.exe)", DosBoxPlace::kGameFolder,
     R"(D:\Uninstalled\DOSBox.exe)"},
    {"StoredPathThatNoLongerExistsQuoted",
     With([](DosBoxPlaces& p) { p.storedPath = "\"D:\\Uninstalled\\DOSBox.exe\"\r\n"; }),
     {},
     std::nullopt,
     DosBoxPlace::kStoredPath,
     R"(D:\Uninstalled\DOSBox.exe)"},
    {"StoredPathThatIsAFolder",
     With([](DosBoxPlaces& p) { p.storedPath = R"(C:\Games\Blood\DOSBOX)"; }), From(1),
     R"(C:\Games\Blood\DOSBOX\dosbox.exe)", DosBoxPlace::kGameFolder, R"(C:\Games\Blood\DOSBOX)"},
    {"StoredPathEmpty", With([](DosBoxPlaces& p) { p.storedPath = ""; }), From(1),
     R"(C:\Games\Blood\DOSBOX\dosbox.exe)", DosBoxPlace::kGameFolder},
    {"StoredPathAsExplorerCopiesIt",
     With([](DosBoxPlaces& p) { p.storedPath = "\"D:\\My Tools\\DOSBox.exe\"\r\n"; }),
     {R"(D:\My Tools\DOSBox.exe)"},
     R"(D:\My Tools\DOSBox.exe)",
     DosBoxPlace::kStoredPath},

    // The game folder.
    {"GameFolderItselfBeforeItsSubfolders",
     Everywhere(),
     {R"(C:\Games\Blood\DOSBOX\DOSBox.exe)", R"(C:\Games\Blood\DOSBox.exe)"},
     R"(C:\Games\Blood\dosbox.exe)",
     DosBoxPlace::kGameFolder},
    {"GameFolderWithoutTrailingBackslash",
     With([](DosBoxPlaces& p) { p.gameFolder = R"(C:\Games\Blood)"; }),
     {R"(C:\Games\Blood\DOSBOX\DOSBox.exe)"},
     R"(C:\Games\Blood\DOSBOX\dosbox.exe)",
     DosBoxPlace::kGameFolder},
    {"DosBoxXInTheGameFolder",
     Everywhere(),
     {R"(C:\Games\Blood\dosbox-x\DOSBox-X.exe)"},
     R"(C:\Games\Blood\dosbox-x\dosbox-x.exe)",
     DosBoxPlace::kGameFolder},
    {"ClassicBeforeXInOneFolder",
     Everywhere(),
     {R"(C:\Games\Blood\dosbox-x.exe)", R"(C:\Games\Blood\dosbox.exe)"},
     R"(C:\Games\Blood\dosbox.exe)",
     DosBoxPlace::kGameFolder},
    {"SubfoldersInNameOrder",
     Everywhere(),
     {R"(C:\Games\Blood\Zeta\dosbox.exe)", R"(C:\Games\Blood\alpha\dosbox.exe)",
      R"(C:\Games\Blood\Beta\dosbox.exe)"},
     R"(C:\Games\Blood\alpha\dosbox.exe)",
     DosBoxPlace::kGameFolder},
    {"TwoFoldersBelowIsTooDeep",
     Everywhere(),
     {R"(C:\Games\Blood\Extras\DOSBox\dosbox.exe)", R"(C:\Emulators\dosbox.exe)"},
     R"(C:\Emulators\dosbox.exe)",
     DosBoxPlace::kPath},
    {"GameFolderUnknown",
     With([](DosBoxPlaces& p) { p.gameFolder = ""; }),
     {R"(\dosbox.exe)", R"(\DOSBOX\dosbox.exe)"},
     std::nullopt},

    // The PATH.
    {"FirstPathEntryWins",
     With([](DosBoxPlaces& p) { p.path = R"(C:\A;C:\B)"; }),
     {R"(C:\B\dosbox.exe)", R"(C:\A\dosbox.exe)"},
     R"(C:\A\dosbox.exe)",
     DosBoxPlace::kPath},
    {"PathEntriesQuotedEmptyAndWithBackslash",
     With([](DosBoxPlaces& p) { p.path = ";;C:\\A\\;\"C:\\Program Files\\Emu\";"; }),
     {R"(C:\Program Files\Emu\DOSBox.exe)"},
     R"(C:\Program Files\Emu\dosbox.exe)",
     DosBoxPlace::kPath},
    // An empty entry is not the current folder.
    {"EmptyPathEntryIsNotTheCurrentFolder",
     With([](DosBoxPlaces& p) {
       p.path = ";";
       p.programFolder = "";
     }),
     {"dosbox.exe", R"(\dosbox.exe)"},
     std::nullopt},

    // The program-files folders.
    {"ProgramFilesFolderBeginningWithDosBoxInAnyCase",
     Everywhere(),
     {R"(C:\Program Files\dosbox staging\dosbox.exe)"},
     R"(C:\Program Files\dosbox staging\dosbox.exe)",
     DosBoxPlace::kProgramFiles},
    {"ProgramFilesBeforeProgramFilesX86",
     Everywhere(),
     {R"(C:\Program Files (x86)\DOSBox-0.74-3\DOSBox.exe)",
      R"(C:\Program Files\DOSBox-X\dosbox-x.exe)"},
     R"(C:\Program Files\DOSBox-X\dosbox-x.exe)",
     DosBoxPlace::kProgramFiles},
    {"ProgramFilesFolderOfAnotherName",
     Everywhere(),
     {R"(C:\Program Files\Emulators\dosbox.exe)", R"(C:\Program Files\MyDOSBox\dosbox.exe)"},
     std::nullopt},
};

class DosBoxSearchTest : public testing::TestWithParam<SearchCase> {};

TEST_P(DosBoxSearchTest, FindsTheFirstPlaceThatHasIt) {
  const SearchCase& c = GetParam();
  FakeFolderTree files(c.files);
  EXPECT_EQ(StoredDosBoxGone(c.places, files), c.gone);
  const std::optional<FoundDosBox> found = FindDosBox(c.places, files);
  ASSERT_EQ(found.has_value(), c.path.has_value()) << (found ? found->path : "nothing found");
  if (found) {
    EXPECT_EQ(found->path, *c.path);
    EXPECT_EQ(found->place, c.place);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DosBoxSearchTest, testing::ValuesIn(kSearchCases), CaseName{});

// ---------------------------------------------------------------------------

struct ConfigurationCase {
  const char* name;
  std::vector<std::string> files;
  std::string dosBox;
  std::optional<std::string> configuration;
};

void PrintTo(const ConfigurationCase& c, std::ostream* out) { *out << c.name; }

const ConfigurationCase kConfigurationCases[] = {
    {"None", {R"(C:\Games\Blood\BLOOD.EXE)"}, R"(C:\Games\Blood\DOSBOX\DOSBox.exe)", std::nullopt},
    {"NamedAfterTheGame",
     {R"(C:\Games\Blood\dosbox.conf)", R"(C:\Games\Blood\dosboxBlood.conf)",
      R"(C:\Games\Blood\dosboxBlood_single.conf)"},
     R"(C:\Games\Blood\DOSBOX\DOSBox.exe)",
     R"(C:\Games\Blood\dosboxblood.conf)"},
    {"NamedAfterTheGameWithUnderscore",
     {R"(C:\Games\Blood\dosbox.conf)", R"(C:\Games\Blood\DOSBOX_BLOOD.CONF)"},
     R"(C:\Games\Blood\DOSBOX\DOSBox.exe)",
     R"(C:\Games\Blood\dosbox_blood.conf)"},
    {"DosBoxsOwnName",
     {R"(C:\Games\Blood\DOSBOX.CONF)", R"(C:\Games\Blood\DOSBOX\dosbox.conf)"},
     R"(C:\Games\Blood\DOSBOX\DOSBox.exe)",
     R"(C:\Games\Blood\dosbox.conf)"},
    {"BesideADosBoxThatCameWithTheGame",
     {R"(C:\Games\Blood\DOSBOX\dosbox.conf)"},
     R"(C:\Games\Blood\DOSBOX\DOSBox.exe)",
     R"(C:\Games\Blood\DOSBOX\dosbox.conf)"},
    // The player's own DOSBox reads its own configuration anyway; passing
    // it would only skip its start-up lines.
    {"NotBesideAnInstalledDosBox",
     {R"(C:\Program Files\DOSBox-0.74-3\dosbox.conf)"},
     R"(C:\Program Files\DOSBox-0.74-3\DOSBox.exe)",
     std::nullopt},
    {"OtherConfigurationNamesAreNotTaken",
     {R"(C:\Games\Blood\dosboxBlood_single.conf)", R"(C:\Games\Blood\blood.conf)"},
     R"(C:\Games\Blood\DOSBOX\DOSBox.exe)",
     std::nullopt},
};

class GameConfigurationTest : public testing::TestWithParam<ConfigurationCase> {};

TEST_P(GameConfigurationTest, TakesTheGamesOwnConfiguration) {
  const ConfigurationCase& c = GetParam();
  FakeFolderTree files(c.files);
  EXPECT_EQ(FindGameConfiguration(kGame, c.dosBox, files), c.configuration);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameConfigurationTest, testing::ValuesIn(kConfigurationCases),
                         CaseName{});

TEST(GameConfiguration, NoneWithoutAGameFolder) {
  FakeFolderTree files({R"(\dosbox.conf)", "dosbox.conf"});
  EXPECT_EQ(FindGameConfiguration("", R"(C:\DOSBox\dosbox.exe)", files), std::nullopt);
  EXPECT_TRUE(files.asked.empty());
}

}  // namespace
