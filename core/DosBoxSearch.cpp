#include "core/DosBoxSearch.h"

#include <functional>
#include <utility>

#include "core/OperatingSystem.h"
#include "core/Paths.h"
#include "core/ProgramSearch.h"

namespace {

constexpr ProgramNames kDosBoxNames = {kDosBoxExe, kDosBoxXExe};

}  // namespace

DosBoxPlaces DosBoxPlacesOf(SystemQueries& system, std::optional<std::string> storedPath,
                            std::string gameFolder) {
  DosBoxPlaces places;
  places.storedPath = std::move(storedPath);
  places.gameFolder = std::move(gameFolder);
  places.programFolder = system.ProgramFolder();
  places.path = system.Environment("PATH");
  places.programFilesFolders = ProgramFilesFolders(system);
  return places;
}

namespace {

std::string StoredPath(const DosBoxPlaces& places) {
  return places.storedPath ? Unquoted(*places.storedPath) : std::string();
}

}  // namespace

std::optional<FoundDosBox> FindDosBox(const DosBoxPlaces& places, FileSystem& files) {
  if (const std::string stored = StoredPath(places); !stored.empty() && files.IsFile(stored)) {
    return FoundDosBox{stored, DosBoxPlace::kStoredPath};
  }
  const std::pair<DosBoxPlace, std::function<std::optional<std::string>()>> searches[] = {
      {DosBoxPlace::kGameFolder,
       [&] { return FindInOrBelow(places.gameFolder, kDosBoxNames, files); }},
      {DosBoxPlace::kBesideProgram,
       [&] { return FindIn(places.programFolder, kDosBoxNames, files); }},
      {DosBoxPlace::kPath, [&] { return FindOnPath(places.path, kDosBoxNames, files); }},
      {DosBoxPlace::kProgramFiles,
       [&] {
         return FindInNamedFolder(places.programFilesFolders, "DOSBox", kDosBoxNames, files);
       }},
  };
  for (const auto& [place, search] : searches) {
    if (std::optional<std::string> found = search()) {
      return FoundDosBox{std::move(*found), place};
    }
  }
  return std::nullopt;
}

std::optional<std::string> StoredDosBoxGone(const DosBoxPlaces& places, FileSystem& files) {
  std::string stored = StoredPath(places);
  if (stored.empty() || files.IsFile(stored)) {
    return std::nullopt;
  }
  return stored;
}

std::optional<std::string> FindGameConfiguration(const std::string& gameFolder,
                                                 const std::string& dosBoxPath, FileSystem& files) {
  if (gameFolder.empty()) {
    return std::nullopt;
  }
  // The game's own name first: an edition that ships several keeps the
  // general settings under it. Names match in any case, as on Windows.
  if (std::optional<std::string> found =
          FindIn(gameFolder, {"dosboxblood.conf", "dosbox_blood.conf", "dosbox.conf"}, files)) {
    return found;
  }
  // Beside a DOSBox that came with the game, and only then: the one of a
  // DOSBox installed for everything is the player's own, read anyway.
  const std::string dosBoxFolder(FolderOf(dosBoxPath));
  if (IsInside(dosBoxFolder, gameFolder)) {
    return FindIn(dosBoxFolder, {"dosbox.conf"}, files);
  }
  return std::nullopt;
}
