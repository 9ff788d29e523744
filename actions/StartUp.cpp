#include "actions/StartUp.h"

#include <vector>

#include "core/ArtSwap.h"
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
  return result;
}
