#include "core/LaunchReport.h"

#include <algorithm>

namespace {

// The system words some reasons with a "%1" for the program's name.
std::string WithName(std::string text, const std::string& name) {
  for (std::size_t at = text.find("%1"); at != std::string::npos; at = text.find("%1", at)) {
    text.replace(at, 2, name);
    at += name.size();
  }
  return text;
}

std::string CouldNotRename(const RenameFailure& failure) {
  return std::string(failure.rename->oldName) + " could not be renamed to " +
         failure.rename->newName + ": " + Reason(failure.error) + ".";
}

// A swap-back rename that failed leaves its file under the other name.
std::string StillNamed(const RenameFailure& failure) {
  return std::string(failure.rename->newName) + " is still named " + failure.rename->oldName +
         ": " + Reason(failure.error) + ".";
}

std::string LeftBehind(const std::vector<RenameFailure>& failures, const SwapInResult& swapIn) {
  std::string text;
  for (const RenameFailure& failure : failures) {
    text += StillNamed(failure) + "\n";
  }
  const bool repairable = std::ranges::all_of(
      failures, [&](const RenameFailure& failure) { return RepairRestores(failure, swapIn); });
  text += repairable
              ? "\nThe next start of Quenthra in this folder puts them back."
              : "\nRename them back by hand once no program holds them; Quenthra cannot tell "
                "them from the game's own files.";
  return text;
}

std::string HowToChooseAnotherFolder(const std::string& startFolder) {
  return "To choose another game folder, delete the file \"blood\" in " + startFolder +
         " (the folder Quenthra was started in), then start Quenthra again.";
}

}  // namespace

std::string Reason(const OsError& error) {
  switch (error.kind) {
    case OsError::Kind::kMissing:
      return "there is no such file";
    case OsError::Kind::kNameTaken:
      return "a file or folder of that name is already there";
    case OsError::Kind::kInUse:
      return "another program has the file open";
    case OsError::Kind::kAccessDenied:
      return "the file or its folder is read-only, or not yours to change";
    case OsError::Kind::kNoSpace:
      return "the disk is full";
    case OsError::Kind::kOther:
      break;
  }
  std::string text = error.text.empty() ? "the system gave no reason" : error.text;
  while (!text.empty() && text.back() == '.') {
    text.pop_back();
  }
  return text;
}

std::optional<UserMessage> DescribeLaunch(const LaunchPlan& plan, const LaunchOutcome& outcome,
                                          const std::string& startFolder) {
  if (outcome.folderBusy) {
    return UserMessage{UserMessage::Icon::kStop,
                       "Another Quenthra is running Cryptic Passage from this folder, with the "
                       "add-on's art in place of the game's. Play again once that game has "
                       "ended."};
  }

  if (!outcome.swapIn.Swapped()) {
    std::string text =
        "Quenthra did not start the game: the add-on's art could not be put in "
        "place.\n\n" +
        CouldNotRename(*outcome.swapIn.failure) + "\n\n";
    if (outcome.swapIn.undoFailures.empty()) {
      text += "Every art file is as it was.";
    } else {
      text += LeftBehind(outcome.swapIn.undoFailures, outcome.swapIn);
    }
    return UserMessage{UserMessage::Icon::kStop, text};
  }

  if (outcome.startAttempted && !outcome.start.Ok()) {
    std::string text = "Quenthra could not start the game program\n" + plan.program + "\n\n" +
                       WithName(outcome.start.error->text, plan.program) + "\n\n" +
                       HowToChooseAnotherFolder(startFolder);
    if (!outcome.swapBack.empty()) {
      text += "\n\n" + LeftBehind(outcome.swapBack, outcome.swapIn);
    }
    return UserMessage{UserMessage::Icon::kStop, text};
  }

  if (!outcome.swapBack.empty()) {
    return UserMessage{UserMessage::Icon::kWarning,
                       "The game has ended, but Quenthra could not put every art file back "
                       "under its own name.\n\n" +
                           LeftBehind(outcome.swapBack, outcome.swapIn)};
  }
  return std::nullopt;
}

std::optional<UserMessage> DescribeRepair(const std::vector<RenameFailure>& failures) {
  if (failures.empty()) {
    return std::nullopt;
  }
  std::string text =
      "An earlier Cryptic Passage game left its art in place of the game's, and Quenthra could "
      "not put all of it back:\n\n";
  for (const RenameFailure& failure : failures) {
    text += CouldNotRename(failure) + "\n";
  }
  text += "\nQuenthra tries again at its next start.";
  return UserMessage{UserMessage::Icon::kWarning, text};
}

UserMessage DescribeDosLimits(const std::vector<std::string>& problems, bool forBatchFile) {
  std::string text = "Blood is a DOS program, and DOS will not take everything chosen here:\n";
  for (const std::string& problem : problems) {
    text += "\n- " + problem + "\n";
  }
  text += forBatchFile ? "\nClick OK to write the batch file as it is, or Cancel to go back."
                       : "\nClick OK to play as it is, or Cancel to go back.";
  return {UserMessage::Icon::kWarning, text};
}

UserMessage DescribeDosBoxNeeded(const LaunchPlan& plan, bool failedStart) {
  std::string text = failedStart ? "Quenthra could not start " + plan.program +
                                       ": it is a DOS program, and this computer cannot run DOS "
                                       "programs by itself.\n\n"
                                 : plan.program +
                                       " is a DOS program, and this computer cannot run DOS "
                                       "programs by itself.\n\n";
  text +=
      "DOSBox runs them: a free program, found at dosbox.com and in the editions of the game "
      "sold today. Quenthra found no DOSBox in the game's folder, beside Quenthra, on the PATH "
      "or in the program folders.\n\n"
      "If DOSBox is on this computer, click OK and choose its dosbox.exe; Quenthra then plays "
      "through it, now and from then on. Click Cancel to leave it.";
  return {UserMessage::Icon::kWarning, text};
}

UserMessage DescribeDosBoxNotKept(const OsError& why) {
  return {UserMessage::Icon::kWarning,
          "Quenthra could not remember this DOSBox in the file \"dosbox\": " + why.text +
              "\n\nIt plays through it now, and asks again next time."};
}

UserMessage DescribeDosBoxRefusal(const std::string& why) {
  return {UserMessage::Icon::kStop, "Quenthra did not start DOSBox: " + why};
}
