// Where a first run looks for the game before it asks the player: the
// folder Quenthra was started in, the folders the store editions' installers
// record in the registry, the CD install's default folder, and last the
// folders of Blood: Fresh Supply, which only a source port plays unless
// they hold the DOS game. Plain finds over the system's files and facts;
// what the start-up asks about them is up to it.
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
  // what a pick of that BLOOD.EXE would store; or, for a find that only a
  // port plays, the folder of the game's files, written the same way.
  std::string folder;
  // The folder holds the DOS game's files but not its BLOOD.EXE.
  bool portsOnly = false;

  bool operator==(const FoundGame&) const = default;
};

// The folder Quenthra was started in, stored as a pick stores it, when
// BLOOD.EXE lies right in it and the folder is on a drive.
std::optional<std::string> FindGameInStartFolder(FileSystem& files, SystemQueries& system);

// The installed editions, in the order they are to be offered: the DOS
// game's of GOG.com and Steam and the CD install's default folder, each
// where it holds BLOOD.EXE; then Fresh Supply's of GOG.com and Steam, each
// as the ports take it: its DOS\C\BLOOD where that holds the game (with
// BLOOD.EXE an edition like the others), else the folder itself where it
// holds BLOOD.RFF. A folder found twice comes once, as found first.
std::vector<FoundGame> FindInstalledGames(FileSystem& files, SystemQueries& system);

#endif
