#include "files/GameLocations.h"

#include <algorithm>

#include "core/Paths.h"
#include "core/ProgramSearch.h"
#include "files/GameDirectoryFile.h"

namespace {

// Where each store's installer records the folder it installed into.
// "Fresh Supply" (GOG.com 1374469660, Steam 1010750) is left out on purpose:
// it is a port of its own, not the DOS game whose line Quenthra composes.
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
  return FolderOfPick(*game);
}

}  // namespace

std::optional<std::string> FindGameInStartFolder(FileSystem& files, SystemFacts& system) {
  return GameIn(system.CurrentFolder(), Depth::kRightIn, files);
}

std::vector<FoundGame> FindInstalledGames(FileSystem& files, SystemFacts& system) {
  std::vector<FoundGame> found;
  const auto add = [&found](Edition edition, std::optional<std::string> folder) {
    if (!folder || std::ranges::any_of(found, [&](const FoundGame& known) {
          return EqualsNoCase(known.folder, *folder);
        })) {
      return;
    }
    found.push_back({edition, std::move(*folder)});
  };
  for (const StoreEntry& entry : kStoreEntries) {
    // Some installers write the folder in quotes; the editions keep the
    // game in that folder or in one right inside it.
    if (const std::optional<std::string> location = system.MachineSetting(entry.key, entry.value)) {
      add(entry.edition, GameIn(Unquoted(*location), Depth::kOrOneBelow, files));
    }
  }
  add(Edition::kCdInstall, GameIn(kCdInstallFolder, Depth::kRightIn, files));
  return found;
}
