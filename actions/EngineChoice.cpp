/*
 * Settles which engine starts the game and whether the add-on's modes go with it. Load takes the
 * kept choice or falls back to the DOS game, and may leave engine_ empty; Current then fills it by
 * searching for a port, and Choose replaces it and saves it. The free functions keep no state of
 * their own.
 */
#include "actions/EngineChoice.h"

#include "core/GameFolderFiles.h"
#include "core/Paths.h"
#include "core/UserMessages.h"
#include "files/EngineFile.h"
#include "files/GameDirectoryFile.h"

void EngineChoice::Load(const std::string& gameFolder, ActionView& view,
                        const OperatingSystem& os) {
  engine_ = ReadEngineFile(os.files);
  if (engine_ && IsPort(*engine_)) {
    if (FindPort(*engine_, PortPlacesOf(os.system, gameFolder), os.files)) {
      return;
    }
    view.Tell(DescribePortGone(*engine_, true));
    engine_ = Engine::kDosGame;
    // Once this is written, the next start reads the DOS game and does not report the same port
    // gone again.
    KeepEngine(*engine_, view, os);
    return;
  }
  if (!engine_ && os.files.IsFile(Join(gameFolder, GameExecutable(kSinglePlayer)))) {
    engine_ = Engine::kDosGame;
  }
}

Engine EngineChoice::Current(const std::string& gameFolder, const OperatingSystem& os) {
  if (!engine_) {
    // The result is stored, the fallback included, so later calls skip the search and a port
    // installed afterwards does not change the answer.
    engine_ = FirstPortFound(gameFolder, os).value_or(Engine::kDosGame);
  }
  return *engine_;
}

void EngineChoice::Choose(Engine chosen, LaunchSettings& settings, ActionView& view,
                          const OperatingSystem& os) {
  engine_ = chosen;
  KeepEngine(chosen, view, os);
  // When the modes are not offered, Read runs before the mode is tested, since the settings may
  // lag behind the controls; if it refuses, the mode is not replaced and only the offer changes.
  const bool offered = AddOnOffered(chosen, settings.m_strGameDirectory, os);
  // Left chosen, a mode the player can no longer choose would be played.
  if (!offered && view.Read() && IsAddOnMode(settings.m_nGameMode)) {
    settings.m_nGameMode = WithoutAddOn(settings.m_nGameMode);
    view.Write();
  }
  view.OfferAddOn(offered);
}

void KeepEngine(Engine engine, ActionView& view, const OperatingSystem& os) {
  if (const OsStatus kept = WriteEngineFile(os.store, engine); !kept.Ok()) {
    view.Tell(DescribeEngineNotKept(Join(os.system.CurrentFolder(), kEngineFile), *kept.error));
  }
}

std::optional<Engine> FirstPortFound(const std::string& gameFolder, const OperatingSystem& os) {
  const PortPlaces places = PortPlacesOf(os.system, gameFolder);
  for (const Engine engine : Engines) {
    if (IsPort(engine) && FindPort(engine, places, os.files)) {
      return engine;
    }
  }
  return std::nullopt;
}

std::vector<Engine> OfferedEngines(const std::string& gameFolder, const OperatingSystem& os) {
  std::vector<Engine> offered;
  const PortPlaces places = PortPlacesOf(os.system, gameFolder);
  for (const Engine engine : Engines) {
    // The DOS game is listed without looking for it; CanPlay tells whether the folder can run it.
    if (!IsPort(engine) || FindPort(engine, places, os.files)) {
      offered.push_back(engine);
    }
  }
  return offered;
}

bool CanPlay(Engine engine, const std::string& gameFolder, const OperatingSystem& os) {
  // A port passes unchecked here, because OfferedEngines lists only ports it has found.
  return IsPort(engine) || !LacksTheDosGame(gameFolder, os.files);
}

bool AddOnOffered(std::optional<Engine> engine, const std::string& gameFolder,
                  const OperatingSystem& os) {
  // With no engine both flags are true and either kind of files is enough; with a port only the
  // second is, so ProbeAddOn is not called.
  const bool forTheDosGame = !engine || !IsPort(*engine);
  const bool forAPort = !engine || IsPort(*engine);
  return (forTheDosGame && ProbeAddOn(os.files, gameFolder)) ||
         (forAPort && FindPortAddOn(gameFolder, os.files) != PortAddOn::kNone);
}
