#include "actions/StartUp.h"

#include "core/ArtRepair.h"
#include "core/Paths.h"
#include "files/GameDirectoryFile.h"
#include "files/GameLocations.h"
#include "files/SwapJournalFile.h"

namespace {

using Outcome = LocateResult::Outcome;

// Remembered exactly as a pick of its BLOOD.EXE would be, so that the next
// start reads it back the same way.
LocateResult Take(Outcome outcome, std::string folder, ActionView& view,
                  const OperatingSystem& os) {
  // Kept, it would fail every Play with a file not found.
  if (LostInCodePage(folder)) {
    view.Tell(DescribeUnpassablePick(folder));
    return {Outcome::kCancelled, {}, {}};
  }
  OsStatus stored = StoreGameDirectory(os.store, folder);
  if (!stored.Ok()) {
    view.Tell(DescribeGameFolderNotKept(Join(os.system.CurrentFolder(), kGameDirectoryFile),
                                        *stored.error));
  }
  return {outcome, std::move(folder), std::move(stored)};
}

// The composer puts the program's name straight after the folder, which
// a "blood" written by hand often names without its final backslash, and
// earlier versions stored a pick of BLOOD.EXE as the file itself: either
// is taken as the folder meant. "blood" stays as it is.
std::string AsGameFolder(const std::string& read, FileSystem& files) {
  if (!EndsWithSeparator(read) && files.IsFile(read)) {
    return std::string(FolderOf(read));
  }
  return WithTrailingSeparator(read);
}

LocateResult PickGame(ActionView& view, const OperatingSystem& os) {
  view.Tell(DescribeLocateGame());
  // Players put Quenthra near the game; left to itself, the system would
  // open in the documents or wherever a file was last picked.
  const std::optional<std::string> picked =
      view.PickFile({.kind = FileToPick::Kind::kExisting,
                     .filter = "Blood.exe|Blood.exe||",
                     .initialFolder = os.system.CurrentFolder()});
  if (!picked) {
    return {Outcome::kCancelled, {}, {}};
  }
  if (!IsDriveQualified(*picked)) {
    view.Tell(DescribeRefusedPick());
    return {Outcome::kRefused, {}, {}};
  }
  // Whatever the file is called: the composer puts the executable's name
  // straight after the folder.
  return Take(Outcome::kLocated, std::string(FolderOf(*picked)), view, os);
}

}  // namespace

LocateResult LoadGameDirectory(LaunchSettings& settings, ActionView& view,
                               const OperatingSystem& os) {
  settings.m_strGameDirectory = ReadGameDirectory(os.files);
  if (IsDriveQualified(settings.m_strGameDirectory)) {
    settings.m_strGameDirectory = AsGameFolder(settings.m_strGameDirectory, os.files);
    return {Outcome::kRead, {}, {}};
  }
  LocateResult located = LocateGame(view, os);
  if (!located.folder.empty()) {
    settings.m_strGameDirectory = located.folder;
  }
  return located;
}

LocateResult LocateGame(ActionView& view, const OperatingSystem& os) {
  // Quenthra copied into the game's folder and started there, as its
  // read-me says: there is nothing to ask.
  if (std::optional<std::string> folder = FindGameInStartFolder(os.files, os.system)) {
    return Take(Outcome::kStartFolder, std::move(*folder), view, os);
  }
  bool toldOfAPort = false;
  for (FoundGame& found : FindInstalledGames(os.files, os.system)) {
    if (!found.portsOnly) {
      if (view.Ask(DescribeFoundGame(found.edition, found.folder))) {
        return Take(Outcome::kFound, std::move(found.folder), view, os);
      }
      continue;
    }
    // Offered without a port, it would start nothing: the player learns
    // what it needs instead, once, and is asked for the game as ever.
    const std::optional<Engine> port = FirstPortFound(found.folder, os);
    if (!port) {
      if (!toldOfAPort) {
        view.Tell(DescribeFreshSupplyNeedsPort(found.folder));
        toldOfAPort = true;
      }
      continue;
    }
    if (view.Ask(DescribeFoundFreshSupply(found.folder, *port))) {
      LocateResult taken = Take(Outcome::kFound, std::move(found.folder), view, os);
      // The port named is the one that starts the game, kept as if chosen
      // under "Start with": the folder holds no blood.exe to start instead.
      KeepEngine(*port, view, os);
      return taken;
    }
  }
  return PickGame(view, os);
}

StartUpResult StartUp(LaunchSettings& settings, EngineChoice& engine, ActionView& view,
                      const OperatingSystem& os) {
  StartUpResult result;
  if (LoadGameDirectory(settings, view, os).outcome == Outcome::kRefused) {
    result.endProgram = true;
    return result;
  }
  // A game that was still running when Quenthra was ended from outside
  // leaves the add-on's art under the game's names; put it back before the
  // probe looks for it. Not while another Quenthra waits on its add-on game
  // from the same game folder: that art is in use. The probe then finds the
  // add-on's file gone and offers the base modes only.
  const std::string& folder = settings.m_strGameDirectory;
  SwapJournalFile journal(os.files, os.store, folder);
  ArtRepair repair;
  if (os.lock.TryHold(folder)) {
    repair = RepairArt(os.files, folder, journal, os.runner);
    os.lock.Release();
  }
  // Asked without the lock, so that another Quenthra's Play is not told
  // the folder is busy while the box waits; whatever was there by the
  // answer is what the answer goes by.
  if (repair.awaitsAgreement) {
    const bool agreed = view.Ask(DescribeRepairByNames(repair, true));
    repair = {};
    if (os.lock.TryHold(folder)) {
      repair = RepairArt(os.files, folder, journal, os.runner,
                         agreed ? RepairByNames::kAgreed : RepairByNames::kRefused);
      os.lock.Release();
    }
  }
  result.repairReport = DescribeRepair(repair, true);
  engine.Load(settings.m_strGameDirectory, view, os);
  result.addOnOffered = AddOnOffered(engine.Known(), settings.m_strGameDirectory, os);
  return result;
}
