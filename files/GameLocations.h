// Where a first run looks for the game before it asks the player: the
// folder Quenthra was started in, the folders the store editions' installers
// record in the registry, and the CD install's default folder. Plain finds
// over the system's files and facts; what the start-up asks about them is
// up to it.
//
//   if (auto folder = FindGameInStartFolder(files, system)) take(*folder);
//   for (const FoundGame& found : FindInstalledGames(files, system)) offer(found);
#ifndef QUENTHRA_FILES_GAMELOCATIONS_H
#define QUENTHRA_FILES_GAMELOCATIONS_H

#include <optional>
#include <string>
#include <vector>

#include "core/GameEdition.h"
#include "core/OperatingSystem.h"

inline constexpr const char kGameProgram[] = "BLOOD.EXE";
inline constexpr const char kCdInstallFolder[] = R"(C:\BLOOD)";

struct FoundGame {
  Edition edition = Edition::kCdInstall;
  // The folder that holds BLOOD.EXE, drive-qualified and backslash-ended:
  // what a pick of that BLOOD.EXE would store.
  std::string folder;

  bool operator==(const FoundGame&) const = default;
};

// The folder Quenthra was started in, stored as a pick stores it, when
// BLOOD.EXE lies right in it and the folder is on a drive.
std::optional<std::string> FindGameInStartFolder(FileSystem& files, SystemFacts& system);

// The installed editions that hold BLOOD.EXE, in the order they are to be
// offered: GOG.com, Steam, the CD install's default folder. A folder found
// twice comes once, under the edition that found it first.
std::vector<FoundGame> FindInstalledGames(FileSystem& files, SystemFacts& system);

#endif
