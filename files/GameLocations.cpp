#include "files/GameLocations.h"

#include <algorithm>

#include "core/GameFolderFiles.h"
#include "core/Paths.h"
#include "core/ProgramSearch.h"
#include "files/GameDirectoryFile.h"

namespace {

// Where each store's installer records the folder it installed into.
struct StoreEntry {
  Edition edition;
  const char* key;
  const char* value;
};

constexpr StoreEntry kStoreEntries[] = {
    {Edition::kGog, R"(SOFTWARE\GOG.com\Games\1207658856)", "path"},
    // What GOG.com's older installers wrote.
    {Edition::kGog, R"(SOFTWARE\GOG.com\GOGONEUNITONEBLOOD)", "PATH"},
    {Edition::kSteam, R"(SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Steam App 299030)",
     "InstallLocation"},
};

// Blood: Fresh Supply's, as NBlood and Raze read them too. Its own program
// is an engine of its own that takes no documented switches; the folder it
// lies in holds the DOS game's files, which the ports play.
constexpr StoreEntry kFreshSupplyEntries[] = {
    {Edition::kFreshSupply, R"(SOFTWARE\GOG.com\Games\1374469660)", "path"},
    {Edition::kFreshSupply,
     R"(SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Steam App 1010750)", "InstallLocation"},
};

// Where some of its installs keep the DOS game itself, which NBlood then
// takes in place of the folder.
constexpr const char kFreshSupplyDosGame[] = R"(DOS\C\BLOOD)";

enum class Depth { kRightIn, kOrOneBelow };

// Only a folder on a drive is looked in: "blood" takes nothing else, and a
// network path could keep the start-up waiting on a server.
std::optional<std::string> GameIn(const std::string& folder, Depth depth, FileSystem& files) {
  if (!IsDriveQualified(folder)) {
    return std::nullopt;
  }
  const std::optional<std::string> game = depth == Depth::kOrOneBelow
                                              ? FindInOrBelow(folder, {kGameProgram}, files)
                                              : FindIn(folder, {kGameProgram}, files);
  if (!game) {
    return std::nullopt;
  }
  return std::string(FolderOf(*game));
}

// Fresh Supply's folder, or its DOS game, as a find.
std::optional<FoundGame> FreshSupplyIn(const std::string& folder, FileSystem& files) {
  if (!IsDriveQualified(folder)) {
    return std::nullopt;
  }
  const std::string dosGame = Join(folder, kFreshSupplyDosGame);
  if (files.IsFile(Join(dosGame, kGameProgram))) {
    return FoundGame{Edition::kFreshSupply, WithTrailingSeparator(dosGame), false};
  }
  for (const std::string& game : {dosGame, folder}) {
    if (files.IsFile(Join(game, kGameResources))) {
      return FoundGame{Edition::kFreshSupply, WithTrailingSeparator(game), true};
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> FindGameInStartFolder(FileSystem& files, SystemQueries& system) {
  return GameIn(system.CurrentFolder(), Depth::kRightIn, files);
}

std::vector<FoundGame> FindInstalledGames(FileSystem& files, SystemQueries& system) {
  std::vector<FoundGame> found;
  const auto add = [&found](std::optional<FoundGame> game) {
    if (!game || std::ranges::any_of(found, [&](const FoundGame& known) {
          return EqualsNoCase(known.folder, game->folder);
        })) {
      return;
    }
    found.push_back(std::move(*game));
  };
  const auto dosGame = [](Edition edition, std::optional<std::string> folder) {
    return folder ? std::optional<FoundGame>(FoundGame{edition, std::move(*folder)}) : std::nullopt;
  };
  // Some installers write the folder in quotes.
  const auto location = [&system](const StoreEntry& entry) -> std::optional<std::string> {
    if (std::optional<std::string> setting = system.MachineSetting(entry.key, entry.value)) {
      return Unquoted(*setting);
    }
    return std::nullopt;
  };
  for (const StoreEntry& entry : kStoreEntries) {
    // The editions keep the game in that folder or in one right inside it.
    if (const std::optional<std::string> folder = location(entry)) {
      add(dosGame(entry.edition, GameIn(*folder, Depth::kOrOneBelow, files)));
    }
  }
  add(dosGame(Edition::kCdInstall, GameIn(kCdInstallFolder, Depth::kRightIn, files)));
  for (const StoreEntry& entry : kFreshSupplyEntries) {
    if (const std::optional<std::string> folder = location(entry)) {
      add(FreshSupplyIn(*folder, files));
    }
  }
  return found;
}
