#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "files/GameDirectoryFile.h"
#include "files/GameLocations.h"
#include "tests/unit/support/CaseName.h"
#include "tests/unit/support/FakeOperatingSystem.h"

// For failures that say which edition found which folder.
void PrintTo(const FoundGame& game, std::ostream* out) {
  const char* const kNames[] = {"GOG.com", "Steam", "CD install", "Fresh Supply"};
  *out << kNames[static_cast<int>(game.edition)] << " in " << game.folder
       << (game.portsOnly ? " (ports only)" : "");
}

namespace {

// The registry entries as the installers write them, by "key|value".
const std::string kGog = R"(SOFTWARE\GOG.com\Games\1207658856|path)";
const std::string kOlderGog = R"(SOFTWARE\GOG.com\GOGONEUNITONEBLOOD|PATH)";
const std::string kSteam =
    R"(SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Steam App 299030|InstallLocation)";
// Blood: Fresh Supply, whose folder holds the DOS game's files.
const std::string kFreshSupplyGog = R"(SOFTWARE\GOG.com\Games\1374469660|path)";
const std::string kFreshSupplySteam =
    R"(SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Steam App 1010750|InstallLocation)";

constexpr const char kGogFolder[] = R"(C:\GOG Games\One Unit Whole Blood)";
constexpr const char kSteamFolder[] =
    R"(C:\Program Files (x86)\Steam\steamapps\common\One Unit Whole Blood)";
constexpr const char kFreshSupplyFolder[] = R"(C:\GOG Games\Blood Fresh Supply)";
constexpr const char kFreshSupplySteamFolder[] = R"(D:\Steam\steamapps\common\Blood)";

// A find that only a port plays.
FoundGame PortsOnly(std::string folder) { return {Edition::kFreshSupply, std::move(folder), true}; }

struct InstalledCase {
  const char* name;
  std::map<std::string, std::string> settings;
  std::vector<std::string> files;
  std::vector<FoundGame> found;
};

void PrintTo(const InstalledCase& c, std::ostream* out) { *out << c.name; }

const InstalledCase kInstalledCases[] = {
    // Each place on its own, BLOOD.EXE right in the folder.
    {"Gog",
     {{kGog, kGogFolder}},
     {R"(C:\GOG Games\One Unit Whole Blood\BLOOD.EXE)"},
     {{Edition::kGog, R"(C:\GOG Games\One Unit Whole Blood\)"}}},
    {"OlderGogInstaller",
     {{kOlderGog, R"(D:\Games\Blood)"}},
     {R"(D:\Games\Blood\BLOOD.EXE)"},
     {{Edition::kGog, R"(D:\Games\Blood\)"}}},
    {"Steam",
     {{kSteam, kSteamFolder}},
     {R"(C:\Program Files (x86)\Steam\steamapps\common\One Unit Whole Blood\BLOOD.EXE)"},
     {{Edition::kSteam, R"(C:\Program Files (x86)\Steam\steamapps\common\One Unit Whole Blood\)"}}},
    {"CdInstall", {}, {R"(C:\BLOOD\BLOOD.EXE)"}, {{Edition::kCdInstall, R"(C:\BLOOD\)"}}},

    // Where in a store's folder the game may lie.
    {"OneFolderBelow",
     {{kGog, kGogFolder}},
     {R"(C:\GOG Games\One Unit Whole Blood\dosbox\DOSBox.exe)",
      R"(C:\GOG Games\One Unit Whole Blood\Blood\BLOOD.EXE)"},
     {{Edition::kGog, R"(C:\GOG Games\One Unit Whole Blood\Blood\)"}}},
    {"TheFolderItselfBeforeOneBelow",
     {{kSteam, kSteamFolder}},
     {R"(C:\Program Files (x86)\Steam\steamapps\common\One Unit Whole Blood\A\BLOOD.EXE)",
      R"(C:\Program Files (x86)\Steam\steamapps\common\One Unit Whole Blood\BLOOD.EXE)"},
     {{Edition::kSteam, R"(C:\Program Files (x86)\Steam\steamapps\common\One Unit Whole Blood\)"}}},
    {"FoldersBelowInNameOrder",
     {{kGog, kGogFolder}},
     {R"(C:\GOG Games\One Unit Whole Blood\b\BLOOD.EXE)",
      R"(C:\GOG Games\One Unit Whole Blood\A\BLOOD.EXE)"},
     {{Edition::kGog, R"(C:\GOG Games\One Unit Whole Blood\A\)"}}},
    {"TwoFoldersBelowIsNotFound",
     {{kGog, kGogFolder}},
     {R"(C:\GOG Games\One Unit Whole Blood\game\Blood\BLOOD.EXE)"},
     {}},
    {"TheCdInstallOnlyRightInItsFolder", {}, {R"(C:\BLOOD\GAME\BLOOD.EXE)"}, {}},
    {"AnyCase",
     {{kGog, R"(c:\gog games\blood)"}},
     {R"(C:\GOG Games\Blood\blood.exe)"},
     {{Edition::kGog, R"(c:\gog games\blood\)"}}},
    {"AFolderNamedLikeTheGame", {}, {R"(C:\BLOOD\BLOOD.EXE\readme.txt)"}, {}},
    {"AFolderWithoutTheGame", {{kGog, kGogFolder}}, {R"(C:\GOG Games\Blood\GOG.ico)"}, {}},

    // What the registry may hold.
    {"BackslashEnded",
     {{kSteam, R"(D:\Steam\steamapps\common\Blood\)"}},
     {R"(D:\Steam\steamapps\common\Blood\BLOOD.EXE)"},
     {{Edition::kSteam, R"(D:\Steam\steamapps\common\Blood\)"}}},
    {"QuotedWithBlanks",
     {{kSteam, " \"D:\\Steam\\steamapps\\common\\Blood\" "}},
     {R"(D:\Steam\steamapps\common\Blood\BLOOD.EXE)"},
     {{Edition::kSteam, R"(D:\Steam\steamapps\common\Blood\)"}}},
    {"Empty", {{kGog, ""}}, {R"(BLOOD.EXE)"}, {}},
    {"NetworkFolder",
     {{kGog, R"(\\server\games\Blood)"}},
     {R"(\\server\games\Blood\BLOOD.EXE)"},
     {}},
    {"RelativeFolder", {{kGog, R"(Games\Blood)"}}, {R"(Games\Blood\BLOOD.EXE)"}, {}},

    // Fresh Supply: the game's files, which a port plays, or the DOS game
    // in DOS\C\BLOOD, where some installs keep it and NBlood looks first.
    {"FreshSupplyOfGog",
     {{kFreshSupplyGog, kFreshSupplyFolder}},
     {R"(C:\GOG Games\Blood Fresh Supply\BLOOD.RFF)",
      R"(C:\GOG Games\Blood Fresh Supply\addons\Cryptic Passage\CRYPTIC.INI)"},
     {PortsOnly(R"(C:\GOG Games\Blood Fresh Supply\)")}},
    {"FreshSupplyOfSteam",
     {{kFreshSupplySteam, kFreshSupplySteamFolder}},
     {R"(D:\Steam\steamapps\common\Blood\BLOOD.RFF)"},
     {PortsOnly(R"(D:\Steam\steamapps\common\Blood\)")}},
    {"FreshSupplyWithTheDosGameIsAnEditionLikeTheOthers",
     {{kFreshSupplyGog, kFreshSupplyFolder}},
     {R"(C:\GOG Games\Blood Fresh Supply\BLOOD.RFF)",
      R"(C:\GOG Games\Blood Fresh Supply\DOS\C\BLOOD\BLOOD.EXE)",
      R"(C:\GOG Games\Blood Fresh Supply\DOS\C\BLOOD\BLOOD.RFF)"},
     {{Edition::kFreshSupply, R"(C:\GOG Games\Blood Fresh Supply\DOS\C\BLOOD\)"}}},
    {"FreshSupplysDosFolderWithTheGamesFilesOnly",
     {{kFreshSupplyGog, kFreshSupplyFolder}},
     {R"(C:\GOG Games\Blood Fresh Supply\BLOOD.RFF)",
      R"(C:\GOG Games\Blood Fresh Supply\DOS\C\BLOOD\BLOOD.RFF)"},
     {PortsOnly(R"(C:\GOG Games\Blood Fresh Supply\DOS\C\BLOOD\)")}},
    {"FreshSupplysDosFolderWithoutTheGame",
     {{kFreshSupplyGog, kFreshSupplyFolder}},
     {R"(C:\GOG Games\Blood Fresh Supply\BLOOD.RFF)",
      R"(C:\GOG Games\Blood Fresh Supply\DOS\C\BLOOD\dosbox.conf)"},
     {PortsOnly(R"(C:\GOG Games\Blood Fresh Supply\)")}},
    {"FreshSupplyWithoutTheGamesFiles",
     {{kFreshSupplyGog, kFreshSupplyFolder}, {kFreshSupplySteam, kFreshSupplySteamFolder}},
     {R"(C:\GOG Games\Blood Fresh Supply\BLOOD.EXE)",
      R"(C:\GOG Games\Blood Fresh Supply\Blood\BLOOD.RFF)",
      R"(D:\Steam\steamapps\common\Blood\GUI.RFF)"},
     {}},
    {"FreshSupplyQuotedAndBackslashEnded",
     {{kFreshSupplySteam, "\"D:\\Steam\\steamapps\\common\\Blood\\\" "}},
     {R"(D:\Steam\steamapps\common\Blood\BLOOD.RFF)"},
     {PortsOnly(R"(D:\Steam\steamapps\common\Blood\)")}},
    {"FreshSupplyOnANetworkFolder",
     {{kFreshSupplyGog, R"(\\server\Blood Fresh Supply)"}},
     {R"(\\server\Blood Fresh Supply\BLOOD.RFF)"},
     {}},
    {"BothFreshSuppliesGogFirst",
     {{kFreshSupplySteam, kFreshSupplySteamFolder}, {kFreshSupplyGog, kFreshSupplyFolder}},
     {R"(D:\Steam\steamapps\common\Blood\BLOOD.RFF)",
      R"(C:\GOG Games\Blood Fresh Supply\BLOOD.RFF)"},
     {PortsOnly(R"(C:\GOG Games\Blood Fresh Supply\)"),
      PortsOnly(R"(D:\Steam\steamapps\common\Blood\)")}},
    {"BothStoresNamingOneFreshSupply",
     {{kFreshSupplySteam, kFreshSupplyFolder}, {kFreshSupplyGog, kFreshSupplyFolder}},
     {R"(C:\GOG Games\Blood Fresh Supply\BLOOD.RFF)"},
     {PortsOnly(R"(C:\GOG Games\Blood Fresh Supply\)")}},

    // Everything at once: offered in this order, Fresh Supply last.
    {"EveryPlaceInOrder",
     {{kFreshSupplySteam, kFreshSupplySteamFolder},
      {kSteam, kSteamFolder},
      {kOlderGog, R"(D:\Games\Blood)"},
      {kGog, kGogFolder},
      {kFreshSupplyGog, R"(C:\GOG Games\Blood Fresh Supply)"}},
     {R"(C:\BLOOD\BLOOD.EXE)", R"(C:\GOG Games\Blood Fresh Supply\BLOOD.RFF)",
      R"(D:\Steam\steamapps\common\Blood\DOS\C\BLOOD\BLOOD.EXE)",
      R"(C:\Program Files (x86)\Steam\steamapps\common\One Unit Whole Blood\BLOOD.EXE)",
      R"(D:\Games\Blood\BLOOD.EXE)", R"(C:\GOG Games\One Unit Whole Blood\BLOOD.EXE)"},
     {{Edition::kGog, R"(C:\GOG Games\One Unit Whole Blood\)"},
      {Edition::kGog, R"(D:\Games\Blood\)"},
      {Edition::kSteam, R"(C:\Program Files (x86)\Steam\steamapps\common\One Unit Whole Blood\)"},
      {Edition::kCdInstall, R"(C:\BLOOD\)"},
      PortsOnly(R"(C:\GOG Games\Blood Fresh Supply\)"),
      {Edition::kFreshSupply, R"(D:\Steam\steamapps\common\Blood\DOS\C\BLOOD\)"}}},
    {"APlaceWithoutTheGameIsPassedOver",
     {{kGog, kGogFolder}, {kSteam, kSteamFolder}},
     {R"(C:\BLOOD\BLOOD.EXE)",
      R"(C:\Program Files (x86)\Steam\steamapps\common\One Unit Whole Blood\BLOOD.EXE)"},
     {{Edition::kSteam, R"(C:\Program Files (x86)\Steam\steamapps\common\One Unit Whole Blood\)"},
      {Edition::kCdInstall, R"(C:\BLOOD\)"}}},
    // Both GOG.com installers' entries, or a store installed into the CD's
    // folder: one folder, one offer, under the edition found first.
    {"TheSameFolderTwice",
     {{kGog, kGogFolder}, {kOlderGog, R"(c:\gog games\one unit whole blood\)"}},
     {R"(C:\GOG Games\One Unit Whole Blood\BLOOD.EXE)"},
     {{Edition::kGog, R"(C:\GOG Games\One Unit Whole Blood\)"}}},
    {"AStoreInTheCdInstallsFolder",
     {{kSteam, R"(C:\BLOOD)"}},
     {R"(C:\BLOOD\BLOOD.EXE)"},
     {{Edition::kSteam, R"(C:\BLOOD\)"}}},
    {"NothingInstalled", {}, {R"(C:\Start\BLOOD.EXE)"}, {}},
};

class FindInstalledGamesTest : public ::testing::TestWithParam<InstalledCase> {};

TEST_P(FindInstalledGamesTest, FindsTheStoreEditionsAndTheCdInstallInOrder) {
  FakeFolderTree files(GetParam().files);
  FakeSystemQueries system;
  system.machineSettings = GetParam().settings;

  const std::vector<FoundGame> found = FindInstalledGames(files, system);

  EXPECT_EQ(found, GetParam().found);
  // Nothing is looked for off a drive: a server could keep the start waiting.
  for (const std::string& asked : files.asked) {
    EXPECT_TRUE(IsDriveQualified(asked)) << asked;
  }
}

INSTANTIATE_TEST_SUITE_P(Machines, FindInstalledGamesTest, ::testing::ValuesIn(kInstalledCases),
                         CaseName());

struct StartFolderCase {
  const char* name;
  std::string startFolder;
  std::vector<std::string> files;
  std::optional<std::string> folder;
};

void PrintTo(const StartFolderCase& c, std::ostream* out) { *out << c.name; }

const StartFolderCase kStartFolderCases[] = {
    {"GameHere", R"(C:\Games\Blood)", {R"(C:\Games\Blood\BLOOD.EXE)"}, R"(C:\Games\Blood\)"},
    {"AnyCase", R"(C:\Games\Blood)", {R"(c:\games\blood\blood.exe)"}, R"(C:\Games\Blood\)"},
    {"DriveRoot", R"(D:\)", {R"(D:\BLOOD.EXE)"}, R"(D:\)"},
    {"BackslashEnded", R"(C:\Games\Blood\)", {R"(C:\Games\Blood\BLOOD.EXE)"}, R"(C:\Games\Blood\)"},
    {"Blanks",
     R"(C:\Program Files\Blood)",
     {R"(C:\Program Files\Blood\BLOOD.EXE)"},
     R"(C:\Program Files\Blood\)"},
    {"NoGameHere", R"(C:\Games\Blood)", {R"(C:\Games\Blood\SETUP.EXE)"}, std::nullopt},
    {"OnlyOneFolderBelow", R"(C:\Games)", {R"(C:\Games\Blood\BLOOD.EXE)"}, std::nullopt},
    {"AFolderNamedLikeTheGame", R"(C:\Games)", {R"(C:\Games\BLOOD.EXE\BLOOD.EXE)"}, std::nullopt},
    {"NetworkFolder",
     R"(\\server\games\Blood)",
     {R"(\\server\games\Blood\BLOOD.EXE)"},
     std::nullopt},
    {"Unknown", "", {R"(BLOOD.EXE)"}, std::nullopt},
};

class FindGameInStartFolderTest : public ::testing::TestWithParam<StartFolderCase> {};

TEST_P(FindGameInStartFolderTest, TakesTheStartFolderOnlyWithTheGameRightInIt) {
  FakeFolderTree files(GetParam().files);
  FakeSystemQueries system;
  system.currentFolder = GetParam().startFolder;
  // The store editions do not count here.
  system.machineSettings = {{kGog, R"(C:\Games\Blood)"}};

  EXPECT_EQ(FindGameInStartFolder(files, system), GetParam().folder);
  for (const std::string& asked : files.asked) {
    EXPECT_TRUE(IsDriveQualified(asked)) << asked;
  }
}

INSTANTIATE_TEST_SUITE_P(Folders, FindGameInStartFolderTest, ::testing::ValuesIn(kStartFolderCases),
                         CaseName());

}  // namespace
