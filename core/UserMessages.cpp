#include "core/UserMessages.h"

#include <algorithm>

namespace {

UserMessage Tell(UserMessage::Icon icon, std::string text) {
  UserMessage message;
  message.icon = icon;
  message.text = std::move(text);
  return message;
}

UserMessage Ask(UserMessage::Icon icon, std::string text, UserMessage::Buttons buttons) {
  UserMessage message = Tell(icon, std::move(text));
  message.buttons = buttons;
  return message;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string Described(char c) {
  if (c == ' ') {
    return "a blank";
  }
  if (static_cast<unsigned char>(c) < 0x20) {
    return "a control character";
  }
  return std::string("the character ") + c;
}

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

std::string LeftBehind(const std::vector<RenameFailure>& failures, bool journalKept) {
  std::string text;
  for (const RenameFailure& failure : failures) {
    text += StillNamed(failure) + "\n";
  }
  text += journalKept
              ? "\nThe next start of Quenthra in this folder puts them back, and so does the next "
                "Play."
              : "\nRename them back by hand once no program holds them; Quenthra cannot tell "
                "them from the game's own files.";
  return text;
}

std::string NotRenamedBack(const LeftAlone& left) {
  const ArtRename& made = *left.rename;
  std::string text(made.newName);
  switch (left.why) {
    case LeftAlone::Why::kNameTaken:
      return text.append(" was not renamed back to ")
          .append(made.oldName)
          .append(": another file has that name now.");
    case LeftAlone::Why::kChanged:
      break;
  }
  return text.append(
      " was left as it is: it is no longer the file that was renamed to it (its size or time has "
      "changed).");
}

// What the player is to do when Quenthra cannot tell what became of the art.
std::string SeeToTheArt() {
  return std::string(
             "See that the game's own art is named tiles007.art and tiles015.art, and the "
             "add-on's CPART07.AR_ and CPART15.AR_. Then delete ")
      .append(kSwapJournalFile)
      .append(" in this folder; until then Play starts nothing.");
}

std::string EditionName(Edition edition) {
  switch (edition) {
    case Edition::kGog:
      return "the GOG.com edition";
    case Edition::kSteam:
      return "the Steam edition";
    case Edition::kCdInstall:
      break;
  }
  return "the CD install";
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
    case OsError::Kind::kCannotRun:
      return "this computer has nothing to run that kind of program with";
    case OsError::Kind::kOther:
      break;
  }
  std::string text = error.text.empty() ? "the system gave no reason" : error.text;
  while (!text.empty() && text.back() == '.') {
    text.pop_back();
  }
  return text;
}

std::optional<UserMessage> DescribeLaunch(const StartRoute& route, const LaunchOutcome& outcome,
                                          const std::string& startFolder) {
  if (outcome.folderBusy) {
    return Tell(UserMessage::Icon::kStop,
                "Another Quenthra is running Cryptic Passage from this folder, with the "
                "add-on's art in place of the game's. Play again once that game has ended.");
  }
  if (!outcome.repair.Quiet()) {
    return DescribeRepair(outcome.repair, false);
  }

  if (!outcome.swapIn.Swapped()) {
    std::string text =
        "Quenthra did not start the game: the add-on's art could not be put in "
        "place.\n\n" +
        CouldNotRename(*outcome.swapIn.failure) + "\n\n";
    if (outcome.swapIn.undoFailures.empty()) {
      text += "Every art file is as it was.";
    } else {
      text += LeftBehind(outcome.swapIn.undoFailures, outcome.journalKept);
    }
    return Tell(UserMessage::Icon::kStop, text);
  }

  if (outcome.startAttempted && !outcome.start.Ok()) {
    // The program that did not start, whichever it was: the game's own,
    // whose folder may be the wrong one, or DOSBox.
    const bool game = route.way != StartRoute::Way::kInDosBox;
    std::string text = (game ? "Quenthra could not start the game program\n"
                             : "Quenthra could not start DOSBox\n") +
                       route.program + "\n\n" + WithName(outcome.start.error->text, route.program);
    if (game) {
      text += "\n\n" + HowToChooseAnotherFolder(startFolder);
    }
    if (!outcome.swapBack.empty()) {
      text += "\n\n" + LeftBehind(outcome.swapBack, outcome.journalKept);
    }
    return Tell(UserMessage::Icon::kStop, text);
  }

  if (outcome.waitGivenUp && !outcome.swapBack.empty()) {
    return Tell(UserMessage::Icon::kWarning,
                "Quenthra ends without waiting for the game, and could not put every art file "
                "back under its own name.\n\n" +
                    LeftBehind(outcome.swapBack, outcome.journalKept));
  }

  if (!outcome.swapBack.empty()) {
    return Tell(UserMessage::Icon::kWarning,
                "The game has ended, but Quenthra could not put every art file back "
                "under its own name.\n\n" +
                    LeftBehind(outcome.swapBack, outcome.journalKept));
  }
  return std::nullopt;
}

UserMessage DescribeEndWhileTheGameRuns() {
  return Ask(UserMessage::Icon::kWarning,
             "The game is still running, with the add-on's art in place of the game's own.\n\n"
             "If Quenthra ends now, it first puts the game's own art back, under the running "
             "game.\n\nClick Yes to end Quenthra all the same, or No to wait for the game to "
             "end.",
             UserMessage::Buttons::kYesNo);
}

std::string CaptionWhileTheGameRuns(const std::string& caption) {
  return caption + " - the game is running";
}

std::optional<UserMessage> DescribeRepair(const ArtRepair& repair, bool atStart) {
  if (repair.Quiet()) {
    return std::nullopt;
  }
  // Appended piece by piece: a chain of + makes a string for every step.
  std::string text;
  if (repair.earlierGameRuns) {
    text =
        "A Cryptic Passage game that an earlier Quenthra started from this folder is still "
        "running, with the add-on's art in place of the game's. ";
    text += atStart ? "Quenthra leaves the art as it is while that game runs, and Play starts "
                      "nothing."
                    : "Quenthra started nothing and left the art as it is.";
    text += "\n\nOnce that game has ended, Play puts the art back before it starts anything.";
  } else if (repair.journal == FoundJournal::Kind::kUnreadable) {
    text.append("Quenthra cannot read ")
        .append(kSwapJournalFile)
        .append(
            ", its note of the art files it renamed for Cryptic Passage, so it renamed "
            "nothing.\n\n")
        .append(SeeToTheArt());
  } else {
    text =
        "An earlier Cryptic Passage game left its art in place of the game's, and Quenthra "
        "could not put all of it back:\n\n";
    for (const RenameFailure& failure : repair.failures) {
      text.append(CouldNotRename(failure)).append("\n");
    }
    for (const LeftAlone& left : repair.leftAlone) {
      text.append(NotRenamedBack(left)).append("\n");
    }
    if (!repair.leftAlone.empty()) {
      text.append("\n").append(SeeToTheArt());
    } else {
      text += atStart ? "\nQuenthra tries again at its next start, and at every Play."
                      : "\nQuenthra tries again at the next Play.";
    }
  }
  if (!atStart && !repair.earlierGameRuns) {
    text += "\n\nQuenthra started nothing.";
  }
  return Tell(atStart ? UserMessage::Icon::kWarning : UserMessage::Icon::kStop, std::move(text));
}

std::string DosLimitText(const DosLimitProblem& problem) {
  using Kind = DosLimitProblem::Kind;
  if (problem.kind == Kind::kTailTooLong) {
    return "The game's command line is " + std::to_string(problem.length) +
           " characters long after the program's name, but DOS passes on only the first " +
           std::to_string(kDosCommandTailLimit) + ". The game would never see " +
           Quoted(problem.lost) + ".";
  }
  std::string text =
      "DOS cannot open the " + problem.file.what + " " + Quoted(problem.file.name) + ": ";
  switch (problem.kind) {
    case Kind::kNameCharacter:
      return text + "its name holds " + Described(problem.character) + ".";
    case Kind::kNameDots:
      return text + "a DOS name has only one dot.";
    case Kind::kNameLength:
    case Kind::kTailTooLong:
      break;
  }
  return text + "a DOS name has one to eight characters, then a dot and at most three.";
}

UserMessage DescribeDosLimits(const std::vector<DosLimitProblem>& problems, bool forBatchFile) {
  std::string text = "Blood is a DOS program, and DOS will not take everything chosen here:\n";
  for (const DosLimitProblem& problem : problems) {
    text += "\n- " + DosLimitText(problem) + "\n";
  }
  text += forBatchFile ? "\nClick OK to write the batch file as it is, or Cancel to go back."
                       : "\nClick OK to play as it is, or Cancel to go back.";
  return Ask(UserMessage::Icon::kWarning, text, UserMessage::Buttons::kOkCancel);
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
  return Ask(UserMessage::Icon::kWarning, text, UserMessage::Buttons::kOkCancel);
}

UserMessage DescribeDosBoxNotKept(const OsError& why) {
  return Tell(UserMessage::Icon::kWarning,
              "Quenthra could not remember this DOSBox in the file \"dosbox\": " + why.text +
                  "\n\nIt plays through it now, and asks again next time.");
}

std::string DosBoxRefusalText(const DosBoxRefusal& why) {
  switch (why.kind) {
    case DosBoxRefusal::Kind::kDosBoxCharacter:
      return std::string("The game's command line holds the character ") + why.character +
             ", which DOSBox would take as its own instruction instead of passing it on to "
             "the game. Remove it from the player name or the file names.";
    case DosBoxRefusal::Kind::kControlCharacter:
      return "The game's command line holds a control character, which cannot be passed on to "
             "a DOS game. Remove it from the player name or the file names.";
    case DosBoxRefusal::Kind::kNoGameFolder:
      return "The game's folder is not known, so DOSBox cannot be told where the game is.";
    case DosBoxRefusal::Kind::kFolderCharacter:
      break;
  }
  return "A folder name holds a quote or a control character, which DOSBox cannot be given.";
}

UserMessage DescribeDosBoxRefusal(const DosBoxRefusal& why) {
  return Tell(UserMessage::Icon::kStop, "Quenthra did not start DOSBox: " + DosBoxRefusalText(why));
}

namespace {

// What a port lacks, in a sentence that goes after its name, and the box
// of the dialog that put the switch on the line.
struct Lack {
  LineStep step;
  const char* lacks;
  const char* box;
};

constexpr Lack kLacks[] = {
    {LineStep::kNoCdAudio, "has no CD audio switch", "Disable CD audio"},
    {LineStep::kNetMode, "has no net mode switch", "Net mode game"},
    {LineStep::kNetOptionsFromFile, "takes no network game options from a file",
     "Use network game options from file"},
    {LineStep::kForceUart, "has no switch for the obsolete UART", "Enforce obsolete UART I/O"},
    {LineStep::kAutoNetStart, "has no automatic network start", "Automatic Network start"},
    {LineStep::kPlayback, "plays back no demo from its command line", "Play back a demo"},
    {LineStep::kRecordDemo, "records no demo from its command line", "Record a demo"},
};

std::string LackText(Engine port, LineStep step) {
  for (const Lack& lack : kLacks) {
    if (lack.step == step) {
      return std::string(EngineName(port)) + " " + lack.lacks + ": \"" + lack.box +
             "\" is left out.";
    }
  }
  return std::string(EngineName(port)) + " does not take " + std::string(DosSwitch(step)) +
         ": it is left out.";
}

}  // namespace

UserMessage DescribeLeftOut(Engine port, const std::vector<LineStep>& leftOut, bool forBatchFile) {
  std::string text = std::string(EngineName(port)) + " does not take everything chosen here:\n";
  for (const LineStep step : leftOut) {
    text += "\n- " + LackText(port, step) + "\n";
  }
  text += forBatchFile ? "\nClick OK to write the batch file without it, or Cancel to go back."
                       : "\nClick OK to play without it, or Cancel to go back.";
  return Ask(UserMessage::Icon::kWarning, text, UserMessage::Buttons::kOkCancel);
}

UserMessage DescribePortGone(Engine port, bool atStart) {
  const std::string name(EngineName(port));
  std::string text = name + " was chosen to start the game, but Quenthra no longer finds " +
                     std::string(PortProgram(port)) +
                     " in the game's folder, beside Quenthra or on the PATH.\n\n";
  text += atStart ? "Quenthra starts the DOS game instead, now and from then on; choose again "
                    "under \"Start with\" in the window menu."
                  : "Nothing was started. Quenthra starts the DOS game from now on; choose again "
                    "under \"Start with\" in the window menu.";
  return Tell(UserMessage::Icon::kWarning, text);
}

UserMessage DescribeEngineNotKept(const OsError& why) {
  return Tell(UserMessage::Icon::kWarning,
              "Quenthra could not remember this choice in the file \"engine\": " + why.text +
                  "\n\nIt holds until Quenthra ends.");
}

UserMessage DescribeFoundGame(Edition edition, const std::string& folder) {
  return Ask(UserMessage::Icon::kInformation,
             "Quenthra found Blood, " + EditionName(edition) + ", in\n\n" + folder +
                 "\n\nPlay it from there? Click Yes to use this folder from now on, or No to "
                 "look elsewhere.",
             UserMessage::Buttons::kYesNo);
}

UserMessage DescribeLocateGame() {
  UserMessage message = Tell(UserMessage::Icon::kInformation, "Please locate blood");
  message.caption = "First time running or change in directory?";
  return message;
}

UserMessage DescribeRefusedPick() {
  UserMessage message = Tell(UserMessage::Icon::kStop, "Sorry, you have to locate blood FIRST!");
  message.caption = "Dummy!";
  return message;
}

UserMessage DescribeGameFolderNotKept(const OsError& why) {
  return Tell(UserMessage::Icon::kWarning,
              "The game's folder could not be saved in the file \"blood\".\n\n" + why.text +
                  "\n\nQuenthra uses the folder for now and will ask for the game again at its "
                  "next start.");
}

UserMessage DescribeDosBoxNotPrepared(const std::string& path, const OsError& why) {
  return Tell(UserMessage::Icon::kStop,
              "Quenthra did not start DOSBox: it could not write\n" + path + "\n\n" + why.text);
}

UserMessage DescribeBatchFileNotWritten(const std::string& path, const OsError& why) {
  return Tell(UserMessage::Icon::kWarning,
              "The batch file could not be written:\n\n" + path + "\n\n" + why.text);
}
