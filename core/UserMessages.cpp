#include "core/UserMessages.h"

#include <algorithm>
#include <cstdint>

#include "core/ArgumentQuoting.h"
#include "core/DosBoxMemory.h"
#include "core/Paths.h"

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
              ? "\nQuenthra puts them back at its next start, and so does the next Play."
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
    case LeftAlone::Why::kGone:
      // Renamed back, nothing would name the file that is not there.
      return text.append(" is no longer there: ")
          .append(made.oldName)
          .append(" had that name while the game ran, and was removed or renamed meanwhile.");
    case LeftAlone::Why::kChanged:
      break;
  }
  return text.append(
      " was left as it is: it is no longer the file that was renamed to it (its size or time has "
      "changed).");
}

// Where the journal of `folder`, the game's, lies.
std::string JournalPath(const std::string& folder) { return Join(folder, kSwapJournalFile); }

// What the player is to do when Quenthra cannot tell what became of the art.
std::string SeeToTheArt(const std::string& folder) {
  return std::string(
             "See that the game's own art is named tiles007.art and tiles015.art, and the "
             "add-on's CPART07.AR_ and CPART15.AR_. Then delete ")
      .append(JournalPath(folder))
      .append("; until then Play starts nothing.");
}

// What the swap-back did not put back: refused renames, which the next
// repair tries again, and files the player changed or removed meanwhile.
std::string NotBack(const LaunchOutcome& outcome, const std::string& folder) {
  std::string text;
  for (const RenameFailure& failure : outcome.swapBack) {
    text += StillNamed(failure) + "\n";
  }
  // Only a file that is gone leaves the next repair nothing to decide.
  bool changed = false;
  for (const LeftAlone& left : outcome.swapBackLeftAlone) {
    text += NotRenamedBack(left) + "\n";
    changed = changed || left.why != LeftAlone::Why::kGone;
  }
  // No swap without its journal, which the next repair goes by.
  if (!outcome.swapBack.empty()) {
    text += "\nQuenthra tries the renames again at its next start, and at the next Play.";
  }
  if (changed) {
    text += "\n" + SeeToTheArt(folder);
  }
  return text;
}

std::string EditionName(Edition edition) {
  switch (edition) {
    case Edition::kGog:
      return "the GOG.com edition";
    case Edition::kSteam:
      return "the Steam edition";
    case Edition::kFreshSupply:
      return "the DOS game that comes with Blood: Fresh Supply";
    case Edition::kCdInstall:
      break;
  }
  return "the CD install";
}

// A part of the line as the player chose it: the file or the value it
// carries, or the box that put it there. A demo to play back that names no
// file is only its box.
std::string PartInWords(const LinePart& part) {
  const LineStepRow& row = StepRow(part.step);
  const bool boxAlone =
      row.label != nullptr &&
      (row.words == nullptr || (row.rule == StepRule::kFlagAnyFile && part.value.empty()));
  if (boxAlone) {
    return Quoted(row.label);
  }
  std::string text = std::string(row.words) + " " + Quoted(part.value);
  if (row.wordsAfter != nullptr) {
    text.append(" ").append(row.wordsAfter);
  }
  return text;
}

// "A", "A or B", "A, B or C".
std::string Listed(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) {
      text += i + 1 == items.size() ? " or " : ", ";
    }
    text += items[i];
  }
  return text;
}

// The source ports in the player's words, or their programs: "NBlood,
// NotBlood or Raze".
std::string Ports(bool programs) {
  std::vector<std::string> names;
  for (const EngineRow& row : kEngineRows) {
    if (row.program != nullptr) {
      names.emplace_back(programs ? row.program : row.name);
    }
  }
  return Listed(names);
}

// What of the line DOS cuts off, part by part: the one it cuts through,
// then those it leaves out whole.
std::string CutText(const std::vector<CutPart>& cut) {
  std::string text;
  std::vector<std::string> whole;
  for (const CutPart& lost : cut) {
    const std::string kept(Trimmed(DosText(lost.part).substr(0, lost.kept)));
    if (kept.empty()) {
      whole.push_back(PartInWords(lost.part));
    } else {
      text += " The game would get only " + Quoted(kept) + " of " + PartInWords(lost.part) + ".";
    }
  }
  if (!whole.empty()) {
    text += (text.empty() ? " The game would never see " : " It would never see ") + Listed(whole) +
            ".";
  }
  return text;
}

// A folder, a device or a pipe in the place of a file to be written: the
// system says only that it refused, which sends the player looking for
// permissions. `subject` names the place, or is "It" after a line that
// does. None for any other failure, which the system's words tell.
std::optional<std::string> InTheWay(const std::string& subject, const OsError& why) {
  switch (why.kind) {
    case OsError::Kind::kIsFolder:
      return subject + " is a folder, and a file cannot take its place.";
    case OsError::Kind::kNotAFile:
      return subject + " is a device or a pipe, not a file, and a file cannot take its place.";
    default:
      return std::nullopt;
  }
}

// Quenthra's own files are found by their names alone: what stands under
// one has to go for the file to be written.
std::string WhyNotWritten(const std::string& subject, const OsError& why) {
  if (std::optional<std::string> inTheWay = InTheWay(subject, why)) {
    return *inTheWay + " Move it away or rename it.";
  }
  return why.text;
}

// The journal could not be written: what stands under its name, or the
// reason in a player's words.
std::string WhyNotKept(const OsError& why) {
  if (std::optional<std::string> inTheWay = InTheWay("It", why)) {
    return *inTheWay + " Move it away or rename it.";
  }
  return "It could not be written: " + Reason(why) + ".";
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
    case OsError::Kind::kIsFolder:
      return "a folder stands under that name";
    case OsError::Kind::kNotAFile:
      return "a device or a pipe, not a file, stands under that name";
    case OsError::Kind::kOther:
      break;
  }
  std::string text = error.text.empty() ? "the system gave no reason" : error.text;
  while (!text.empty() && text.back() == '.') {
    text.pop_back();
  }
  return text;
}

std::optional<UserMessage> DescribeLaunch(const LaunchRoute& route, const LaunchOutcome& outcome,
                                          const std::string& startFolder) {
  if (outcome.folderBusy) {
    return Tell(UserMessage::Icon::kStop,
                "Another Quenthra is running Cryptic Passage from the game's folder, with the "
                "add-on's art in place of the game's. Play again once that game has ended.");
  }
  if (!outcome.repair.Quiet()) {
    return DescribeRepair(outcome.repair, false);
  }

  if (outcome.journalNotKept) {
    return Tell(UserMessage::Icon::kStop,
                "Quenthra did not start the game, and renamed nothing: it could not write\n" +
                    JournalPath(route.gameFolder) + "\n\n" + WhyNotKept(*outcome.journalNotKept) +
                    "\n\nIn that file Quenthra notes the art it renames for Cryptic Passage, "
                    "so that the art can be put back should Quenthra be ended while the game "
                    "runs; it plays the add-on only once the note can be written.");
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

  if (route.Is<LaunchRoute::ThroughPort>() && outcome.startAttempted) {
    if (!outcome.start.Ok()) {
      return DescribePortNotStarted(route.engine, route.program, *outcome.start.error);
    }
    if (outcome.exitCode.value_or(0) != 0) {
      return DescribeEndedWithAnError(route.engine, route.program, *outcome.exitCode, true);
    }
  }

  if (outcome.startAttempted && !outcome.start.Ok()) {
    // The program that did not start, whichever it was: the game's own,
    // whose folder may be the wrong one, or DOSBox.
    const bool game = !route.Is<LaunchRoute::InDosBox>();
    std::string text = (game ? "Quenthra could not start the game program\n"
                             : "Quenthra could not start DOSBox\n") +
                       route.program + "\n\n" + WithName(outcome.start.error->text, route.program);
    if (game) {
      text += "\n\n" + HowToChooseAnotherFolder(startFolder);
    }
    if (outcome.ArtNotBack()) {
      text += "\n\n" + NotBack(outcome, route.gameFolder);
    }
    return Tell(UserMessage::Icon::kStop, text);
  }

  if (outcome.waitGivenUp && outcome.ArtNotBack()) {
    return Tell(UserMessage::Icon::kWarning,
                "Quenthra ends without waiting for the game, and could not put every art file "
                "back under its own name.\n\n" +
                    NotBack(outcome, route.gameFolder));
  }

  if (outcome.ArtNotBack()) {
    return Tell(UserMessage::Icon::kWarning,
                "The game has ended, but Quenthra could not put every art file back "
                "under its own name.\n\n" +
                    NotBack(outcome, route.gameFolder));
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
        "A Cryptic Passage game that an earlier Quenthra started from the game's folder is still "
        "running, with the add-on's art in place of the game's. ";
    text += atStart ? "Quenthra leaves the art as it is while that game runs, and Play starts "
                      "nothing."
                    : "Quenthra started nothing and left the art as it is.";
    text += "\n\nOnce that game has ended, Play puts the art back before it starts anything.";
  } else if (repair.journal == FoundJournal::Kind::kUnreadable) {
    text.append("Quenthra cannot read ")
        .append(JournalPath(repair.folder))
        .append(
            ", its note of the art files it renamed for Cryptic Passage, so it renamed "
            "nothing.\n\n")
        .append(SeeToTheArt(repair.folder));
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
      text.append("\n").append(SeeToTheArt(repair.folder));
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

UserMessage DescribeRepairByNames(const ArtRepair& repair, bool atStart) {
  std::string text =
      "In the game's folder\n" + repair.folder +
      "\n\nthe art is named as a Cryptic Passage game leaves it when its art was "
      "not put back: bart07.ar_ and bart15.ar_ are there, tiles007.art and tiles015.art "
      "too, and neither CPART07.AR_ nor CPART15.AR_. Quenthra has no note that it "
      "renamed them (a batch file stopped during the game, or an earlier "
      "Quenthra, leaves them so), and files of your own may have these names.\n\n"
      "Click Yes to rename\n";
  for (const ArtRename* rename : repair.proposed) {
    text.append("\n").append(rename->oldName).append(" to ").append(rename->newName);
  }
  text += atStart ? "\n\nor No to leave every file as it is."
                  : "\n\nor No to leave every file as it is. Either way the game then starts.";
  return Ask(UserMessage::Icon::kWarning, text, UserMessage::Buttons::kYesNo);
}

std::string DosLimitText(const DosLimitProblem& problem) {
  using Kind = DosLimitProblem::Kind;
  if (problem.kind == Kind::kTailTooLong) {
    return "The game's command line is " + std::to_string(problem.length) +
           " characters long after the program's name, but DOS passes on only the first " +
           std::to_string(kDosCommandTailLimit) + "." + CutText(problem.cut);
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

UserMessage DescribeDosBoxNeeded(const LaunchPlan& plan, const LaunchRoute::AskForDosBox& route) {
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

UserMessage DescribeUnfitProgram(const LaunchRoute& route, bool forBatchFile,
                                 const std::string& startFolder) {
  std::string text = forBatchFile ? "Quenthra wrote no batch file for the game program\n"
                                  : "Quenthra did not start the game program\n";
  text += route.program + "\n\n";
  if (const LaunchRoute::UnfitProgram* unfit = route.As<LaunchRoute::UnfitProgram>();
      unfit != nullptr && unfit->kind == ProgramKind::kWindows16) {
    text += "It is a 16-bit Windows program. ";
  }
  text +=
      "Quenthra starts the game's own DOS program, in DOSBox where the system cannot run it, "
      "or a 32-bit Windows one, and no other kind.\n\n" +
      HowToChooseAnotherFolder(startFolder);
  return Tell(UserMessage::Icon::kStop, text);
}

UserMessage DescribeNoDosGame(const LaunchRoute& route, bool forBatchFile,
                              const std::string& startFolder) {
  std::string text = forBatchFile ? "Quenthra wrote no batch file for the game program\n"
                                  : "Quenthra did not start the game program\n";
  text += route.program +
          "\n\nThe game's folder holds the game's files but not the DOS game's BLOOD.EXE, "
          "as Blood: Fresh Supply's does. A source port plays them: put " +
          Ports(false) +
          " in the game's folder or beside Quenthra, and choose it under \"Start with\" in the "
          "window menu.\n\n" +
          HowToChooseAnotherFolder(startFolder);
  return Tell(UserMessage::Icon::kStop, text);
}

UserMessage DescribeDosBoxNotKept(const std::string& path, const OsError& why) {
  return Tell(UserMessage::Icon::kWarning,
              "Quenthra could not remember this DOSBox in the file \"dosbox\": " +
                  WhyNotWritten(path, why) +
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
    case DosBoxRefusal::Kind::kNoOwnFolder:
      return "The system names no folder for Quenthra's own files (neither LOCALAPPDATA, APPDATA "
             "nor TEMP is set), so DOSBox cannot be given the settings of a network game.";
    case DosBoxRefusal::Kind::kFolderCharacter:
      break;
  }
  return "A folder name holds a quote or a control character, which DOSBox cannot be given.";
}

UserMessage DescribeDosBoxRefusal(const DosBoxRefusal& why) {
  return Tell(UserMessage::Icon::kStop, "Quenthra did not start DOSBox: " + DosBoxRefusalText(why));
}

namespace {

// Why a port leaves a part out, in a sentence that begins with its name.
std::string LeftOutText(Engine port, const LeftOutPart& left) {
  const EngineRow& row = EngineRowOf(port);
  const char* why = row.steps[static_cast<std::size_t>(left.part.step)].lacks;
  switch (left.why) {
    case LeftOutPart::Why::kUnreadableValue:
      why = row.unreadableValue;
      break;
    case LeftOutPart::Why::kScriptSetByAddOn:
      why = row.scriptSetByAddOn;
      break;
    case LeftOutPart::Why::kNotTaken:
      break;
  }
  return std::string(row.name) + " " + why + ": " + PartInWords(left.part) + " is left out.";
}

// The engines that play a network game, in the player's words.
std::string NetworkEngines() {
  std::vector<std::string> names;
  for (const EngineRow& row : kEngineRows) {
    if (row.network.game) {
      names.emplace_back(row.name);
    }
  }
  return Listed(names);
}

}  // namespace

UserMessage DescribeLeftOut(Engine port, const std::vector<LeftOutPart>& leftOut,
                            bool forBatchFile) {
  std::string text = std::string(EngineName(port)) + " does not take everything chosen here:\n";
  for (const LeftOutPart& left : leftOut) {
    text += "\n- " + LeftOutText(port, left) + "\n";
  }
  text += forBatchFile ? "\nClick OK to write the batch file without it, or Cancel to go back."
                       : "\nClick OK to play without it, or Cancel to go back.";
  return Ask(UserMessage::Icon::kWarning, text, UserMessage::Buttons::kOkCancel);
}

UserMessage DescribeNoNetworkGame(Engine port, bool forBatchFile) {
  const std::string name(EngineName(port));
  return Tell(UserMessage::Icon::kWarning,
              name + " has no network game for Blood, so it cannot play the multiplayer modes. " +
                  (forBatchFile ? "No batch file was written." : "Nothing was started.") +
                  "\n\nTo play over a network, choose " + NetworkEngines() +
                  " under \"Start with\" in the window menu; to play with " + name +
                  ", choose a single-player mode.");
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

UserMessage DescribeEngineNotKept(const std::string& path, const OsError& why) {
  return Tell(UserMessage::Icon::kWarning,
              "Quenthra could not remember this choice in the file \"engine\": " +
                  WhyNotWritten(path, why) + "\n\nIt holds until Quenthra ends.");
}

UserMessage DescribeFoundGame(Edition edition, const std::string& folder) {
  return Ask(UserMessage::Icon::kInformation,
             "Quenthra found Blood, " + EditionName(edition) + ", in\n\n" + folder +
                 "\n\nPlay it from there? Click Yes to use this folder from now on, or No to "
                 "look elsewhere.",
             UserMessage::Buttons::kYesNo);
}

UserMessage DescribeFoundFreshSupply(const std::string& folder, Engine port) {
  const std::string name(EngineName(port));
  return Ask(UserMessage::Icon::kInformation,
             "Quenthra found Blood: Fresh Supply in\n\n" + folder +
                 "\n\nIt holds the game's files without the DOS game; " + name +
                 " plays them. Play it from there with " + name +
                 "? Click Yes to use this folder from now on, or No to look elsewhere.",
             UserMessage::Buttons::kYesNo);
}

UserMessage DescribeFreshSupplyNeedsPort(const std::string& folder) {
  return Tell(UserMessage::Icon::kWarning,
              "Quenthra found Blood: Fresh Supply in\n\n" + folder +
                  "\n\nbut cannot play it yet. Fresh Supply holds the game's files without the "
                  "DOS game, and needs " +
                  Ports(false) + " beside Quenthra to play them: put " + Ports(true) +
                  " beside quenthra.exe (or in that folder, or on the PATH) and start Quenthra "
                  "again. Or locate the DOS game now.");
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

UserMessage DescribeGameFolderNotKept(const std::string& path, const OsError& why) {
  return Tell(UserMessage::Icon::kWarning,
              "The game's folder could not be saved in the file \"blood\".\n\n" +
                  WhyNotWritten(path, why) +
                  "\n\nQuenthra uses the folder for now and will ask for the game again at its "
                  "next start.");
}

UserMessage DescribeNeededFileNotMade(const std::string& path, const OsError& why) {
  return Tell(UserMessage::Icon::kStop, "Quenthra did not start DOSBox: it could not write\n" +
                                            path + "\n\n" + WhyNotWritten("It", why));
}

UserMessage DescribeBatchFileNotWritten(const std::string& path, const OsError& why) {
  // The player named the place, and can name another.
  const std::optional<std::string> inTheWay = InTheWay("It", why);
  return Tell(UserMessage::Icon::kWarning,
              "The batch file could not be written:\n\n" + path + "\n\n" +
                  (inTheWay ? *inTheWay + " Choose another name for the batch file." : why.text));
}

UserMessage DescribeNetworkNotKept(const std::string& path, const OsError& why) {
  return Tell(UserMessage::Icon::kWarning,
              "Quenthra could not remember these answers in the file\n" + path + "\n\n" +
                  WhyNotWritten("It", why) +
                  "\n\nIt goes on with them now, and offers the earlier answers next time.");
}

UserMessage DescribeLineBreakInBatchFile(const std::vector<LinePart>& parts) {
  // Only the player name is typed; the value is not shown: broken across
  // the box's lines, it would not read as one.
  const bool inTheName = std::ranges::any_of(parts, [](const LinePart& part) {
    return part.step == LineStep::kPlayerName && HoldsLineBreak(part.value);
  });
  const std::string where = inTheName ? "the player name" : "the game's command line";
  return Tell(UserMessage::Icon::kStop,
              "Quenthra wrote no batch file: " + where +
                  " holds a line break, which the command interpreter takes as the end of the "
                  "command, and it would run what follows as a command of its own.\n\nRemove "
                  "the line break from " +
                  where + ", then generate the batch file again.");
}

UserMessage DescribeNoGameFolder(bool forBatchFile) {
  return Tell(UserMessage::Icon::kStop,
              std::string(forBatchFile ? "Quenthra wrote no batch file: no game folder is chosen."
                                       : "Quenthra started nothing: no game folder is chosen.") +
                  "\n\nAt its next start Quenthra looks for the game again, and asks where it "
                  "is if it does not find it: start Quenthra again and choose the game's "
                  "blood.exe.");
}

namespace {

// What a folder named in letters the code page lacks comes to, and what
// gets the player out of it.
std::string UnpassableText(const std::string& folder) {
  return "the name of the game's folder holds letters that this Windows cannot pass to "
         "Quenthra, and Windows gives it as\n\n" +
         folder +
         "\n\nwith a question mark for each of them. No program finds a folder by that "
         "name.\n\nRename the folder that holds them, or move the game to another one, so that "
         "its path is written only in letters of this Windows's language for non-Unicode "
         "programs.";
}

}  // namespace

UserMessage DescribeUnpassableGameFolder(const std::string& folder, bool forBatchFile,
                                         const std::string& startFolder) {
  return Tell(
      UserMessage::Icon::kStop,
      std::string(forBatchFile ? "Quenthra wrote no batch file: " : "Quenthra started nothing: ") +
          UnpassableText(folder) + " Then delete the file \"blood\" in " + startFolder +
          " (the folder Quenthra was started in), and start Quenthra again.");
}

UserMessage DescribeUnpassablePick(const std::string& folder) {
  return Tell(UserMessage::Icon::kStop,
              "Quenthra cannot use this game folder: " + UnpassableText(folder) +
                  " Then start Quenthra again and choose the game's blood.exe.");
}

namespace {

std::string ChooseAnotherEngine() {
  return "To play with another engine, choose it under \"Start with\" in the window menu "
         "(Alt+Space).";
}

}  // namespace

UserMessage DescribePortNotStarted(Engine port, const std::string& program, const OsError& why) {
  const std::string name(EngineName(port));
  return Tell(UserMessage::Icon::kStop, "Quenthra could not start " + name + "\n" + program +
                                            "\n\n" + WithName(why.text, program) + "\n\n" +
                                            ChooseAnotherEngine() + " Or put a working " +
                                            std::string(PortProgram(port)) + " in its place.");
}

UserMessage DescribeEndedWithAnError(Engine engine, const std::string& program,
                                     std::uint32_t status, bool atOnce) {
  const std::string name = IsPort(engine) ? std::string(EngineName(engine)) : "DOSBox";
  std::string text = name +
                     (atOnce ? " ended at once, with the status " : " ended with the status ") +
                     StatusText(status) + ", which tells of an error:\n" + program + "\n\n";
  if (IsPort(engine)) {
    text += name + " may have said why in a window of its own. " + ChooseAnotherEngine();
  } else {
    text +=
        "It was running the game that Play started. DOSBox may have said why in a window "
        "of its own.";
  }
  return Tell(UserMessage::Icon::kStop, text);
}

namespace {

// 32766 as "32,766".
std::string Grouped(std::size_t number) {
  std::string digits = std::to_string(number);
  for (std::size_t at = digits.size(); at > 3; at -= 3) {
    digits.insert(at - 3, ",");
  }
  return digits;
}

}  // namespace

UserMessage DescribeLineTooLong(const LongLine& line, bool forBatchFile) {
  const std::string what = line.dosBox ? "DOSBox" : "the game";
  std::string text = forBatchFile
                         ? "Quenthra wrote no batch file: its line that starts " + what +
                               " would be " + Grouped(line.length) +
                               " characters long, and the command interpreter reads no more than " +
                               Grouped(line.limit) + " of a line."
                         : "Quenthra did not start " + what + ": its command line would be " +
                               Grouped(line.length) +
                               " characters long, and Windows hands a program no more " + "than " +
                               Grouped(line.limit) + ".";
  text += "\n\n" + line.program;
  if (line.configuration) {
    text += "\n\nWhat makes it so long: the configuration that came with the game,\n" +
            *line.configuration + "\nholds " + Grouped(line.mountLines) +
            (line.mountLines == 1 ? " line" : " lines") +
            " that mount drives, and each goes onto DOSBox's line. Remove those the game does "
            "not need from its [autoexec] section.";
  } else {
    text +=
        "\n\nWhat makes it so long: the files and the player name chosen. Choose files "
        "with shorter names.";
  }
  return Tell(UserMessage::Icon::kStop, text);
}

UserMessage DescribeDosBoxMemory(const std::string& path, int mb, bool exists, bool forBatchFile) {
  const std::string given = std::to_string(mb) + " MB of memory";
  const std::string memsize = "memsize=" + std::to_string(kBloodDosBoxMemoryMb);
  std::string text =
      "Blood is a DOS program, and Wine hands it to the system's DOSBox, which reads your own "
      "DOSBox settings from\n" +
      path + "\n\n";
  text += exists
              ? "They give DOS programs " + given + "."
              : "That file is not there yet, so DOSBox gives DOS programs its own " + given + ".";
  text +=
      " Blood needs more: with that, it warns of too little memory and waits for a key at every "
      "start.\n\n";
  text += exists ? "Click OK to set " + memsize + " in that file, every other line left as it is, "
                 : "Click OK to make that file with " + memsize +
                       " alone in it (DOSBox keeps its own defaults for everything else), ";
  text +=
      forBatchFile ? "or Cancel to write the batch file as it is." : "or Cancel to play as it is.";
  return Ask(UserMessage::Icon::kWarning, text, UserMessage::Buttons::kOkCancel);
}

UserMessage DescribeDosBoxMemoryNotSet(const std::string& path, const OsError& why,
                                       bool forBatchFile) {
  return Tell(
      UserMessage::Icon::kWarning,
      "Quenthra could not set memsize=" + std::to_string(kBloodDosBoxMemoryMb) + " in\n" + path +
          "\n\n" + WhyNotWritten("It", why) +
          (forBatchFile ? "\n\nIt writes the batch file as it is." : "\n\nIt plays as it is."));
}
