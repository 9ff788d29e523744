#include "core/UserMessages.h"

#include <algorithm>
#include <cstdint>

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
      text += "\n\n" + LeftBehind(outcome.swapBack, outcome.swapIn);
    }
    return Tell(UserMessage::Icon::kStop, text);
  }

  if (!outcome.swapBack.empty()) {
    return Tell(UserMessage::Icon::kWarning,
                "The game has ended, but Quenthra could not put every art file back "
                "under its own name.\n\n" +
                    LeftBehind(outcome.swapBack, outcome.swapIn));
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
  return Tell(UserMessage::Icon::kWarning, text);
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

namespace {

// An exit status as a player may look it up: small ones in decimal, the
// system's own (0xC0000005 and the like) in hexadecimal.
std::string StatusText(std::uint32_t status) {
  if (status < 0x10000) {
    return std::to_string(status);
  }
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text = "0x";
  for (int shift = 28; shift >= 0; shift -= 4) {
    text += kDigits[(status >> shift) & 0xF];
  }
  return text;
}

// What became of the DOSBox that did not run the game: the system's reason
// it did not start, or the status it ended with. An add-on play waited for
// it with the art swapped, and has put the art back.
std::string DosBoxFailureText(const DosBoxFailure& failure) {
  std::string text;
  if (failure.startError) {
    text = "Quenthra could not start DOSBox\n" + failure.path + "\n\n" +
           WithName(failure.startError->text, failure.path) + "\n\n";
  } else {
    text = std::string(failure.waitedToTheEnd ? "DOSBox ended" : "DOSBox ended at once,") +
           " with the status " + StatusText(failure.exitCode) + ", which tells of an error:\n" +
           failure.path + "\n\n";
  }
  if (failure.waitedToTheEnd) {
    text += "The art files are back under their own names.\n\n";
  }
  return text;
}

}  // namespace

UserMessage DescribeDosBoxNeeded(const LaunchPlan& plan, const StartRoute& route) {
  if (route.failedDosBox) {
    return Ask(UserMessage::Icon::kStop,
               DosBoxFailureText(*route.failedDosBox) +
                   "Another DOSBox may run the game. If one is on this computer, click OK and "
                   "choose its dosbox.exe; Quenthra then plays through it, now and from then "
                   "on. Click Cancel to leave it.",
               UserMessage::Buttons::kOkCancel);
  }
  std::string text = route.afterFailedStart
                         ? "Quenthra could not start " + plan.program +
                               ": it is a DOS program, and this computer cannot run DOS "
                               "programs by itself.\n\n"
                         : plan.program +
                               " is a DOS program, and this computer cannot run DOS "
                               "programs by itself.\n\n";
  if (route.goneDosBox) {
    text += "The DOSBox chosen before is no longer there:\n" + *route.goneDosBox + "\n\n";
  }
  text +=
      "DOSBox runs them: a free program, found at dosbox.com and in the editions of the game "
      "sold today. Quenthra found no ";
  text += route.goneDosBox ? "other DOSBox" : "DOSBox";
  text +=
      " in the game's folder, beside Quenthra, on the PATH or in the program folders.\n\n"
      "If DOSBox is on this computer, click OK and choose its dosbox.exe; Quenthra then plays "
      "through it, now and from then on. Click Cancel to leave it.";
  return Ask(UserMessage::Icon::kWarning, text, UserMessage::Buttons::kOkCancel);
}

UserMessage DescribeUnfitProgram(const StartRoute& route, bool forBatchFile,
                                 const std::string& startFolder) {
  std::string text = forBatchFile ? "Quenthra wrote no batch file for the game program\n"
                                  : "Quenthra did not start the game program\n";
  text += route.program + "\n\n";
  if (route.kind == ProgramKind::kWindows16) {
    text += "It is a 16-bit Windows program. ";
  }
  text +=
      "Quenthra starts the game's own DOS program, in DOSBox where the system cannot run it, "
      "or a 32-bit Windows one, and no other kind.\n\n" +
      HowToChooseAnotherFolder(startFolder);
  return Tell(UserMessage::Icon::kStop, text);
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
