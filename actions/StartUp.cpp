#include "actions/StartUp.h"

#include <algorithm>
#include <vector>

#include "actions/LaunchActions.h"
#include "core/ArtSwap.h"
#include "core/Paths.h"
#include "files/EngineFile.h"
#include "files/GameDirectoryFile.h"

LocateResult LoadGameDirectory(LaunchSettings& settings, ActionView& view,
                               const OperatingSystem& os) {
  settings.m_strGameDirectory = ReadGameDirectory(os.files);
  if (IsDriveQualified(settings.m_strGameDirectory)) {
    return {LocateResult::Outcome::kRead, {}, {}};
  }
  LocateResult located = LocateGame(view, os);
  if (located.outcome == LocateResult::Outcome::kLocated) {
    settings.m_strGameDirectory = located.folder;
  }
  return located;
}

LocateResult LocateGame(ActionView& view, const OperatingSystem& os) {
  view.Tell(DescribeLocateGame());
  const std::optional<frame::PickedFile> picked =
      view.PickFile(frame::FileDialogRequest::ExistingFile("Blood.exe|Blood.exe||"));
  if (!picked) {
    return {LocateResult::Outcome::kCancelled, {}, {}};
  }
  if (!IsDriveQualified(picked->path)) {
    view.Tell(DescribeRefusedPick());
    return {LocateResult::Outcome::kRefused, {}, {}};
  }
  std::string folder = FolderOfPick(picked->path);
  OsStatus stored = StoreGameDirectory(os.store, folder);
  if (!stored.Ok()) {
    view.Tell(DescribeGameFolderNotKept(*stored.error));
  }
  return {LocateResult::Outcome::kLocated, std::move(folder), std::move(stored)};
}

StartUpResult StartUp(LaunchSettings& settings, ActionView& view, const OperatingSystem& os) {
  StartUpResult result;
  if (LoadGameDirectory(settings, view, os).outcome == LocateResult::Outcome::kRefused) {
    result.endProgram = true;
    return result;
  }
  // A game that was still running when Quenthra was ended from outside
  // leaves the add-on's art under the game's names; put it back before the
  // probe looks for it. Not while another Quenthra here waits on its add-on
  // game: that art is in use. The probe then finds the add-on's file gone
  // and offers the base modes only.
  std::vector<RenameFailure> repairFailures;
  if (os.lock.TryHold()) {
    repairFailures = RepairInterruptedSwap(os.files);
    os.lock.Release();
  }
  result.addOnOffered = ProbeAddOn(os.files);
  result.repairReport = DescribeRepair(repairFailures);
  result.engines = FindEngines(settings.m_strGameDirectory, view, os);
  return result;
}

EngineChoice FindEngines(const std::string& gameFolder, ActionView& view,
                         const OperatingSystem& os) {
  EngineChoice choice;
  const PortPlaces places = PortPlacesOf(os.system, gameFolder);
  for (const Engine engine : Engines) {
    if (!IsPort(engine) || FindPort(engine, places, os.files)) {
      choice.offered.push_back(engine);
    }
  }
  const auto offered = [&](Engine engine) {
    return std::find(choice.offered.begin(), choice.offered.end(), engine) != choice.offered.end();
  };
  if (const std::optional<Engine> kept = ReadEngineFile(os.files)) {
    if (offered(*kept)) {
      choice.engine = *kept;
      return choice;
    }
    view.Tell(DescribePortGone(*kept, true));
    ChooseEngine(Engine::kDosGame, choice.engine, view, os);
    return choice;
  }
  if (choice.offered.size() > 1 && !os.files.IsFile(Join(gameFolder, "blood.exe"))) {
    choice.engine = choice.offered[1];
  }
  return choice;
}
