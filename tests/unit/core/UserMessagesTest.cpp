#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/LaunchSettings.h"
#include "core/PortLine.h"
#include "core/UserMessages.h"
#include "tests/unit/core/ArtLayouts.h"
#include "tests/unit/support/DirectStart.h"
#include "tests/unit/support/EventLog.h"
#include "tests/unit/support/FakeOperatingSystem.h"

namespace {

::testing::AssertionResult Holds(const std::string& text, const std::string& part) {
  // Both outcomes carry the whole text and the part sought, because EXPECT_TRUE prints the failure
  // message and EXPECT_FALSE prints the success one. A plain bool would show neither string.
  if (text.find(part) != std::string::npos) {
    return ::testing::AssertionSuccess() << "\"" << text << "\" holds \"" << part << '"';
  }
  return ::testing::AssertionFailure() << "\"" << text << "\" lacks \"" << part << '"';
}

constexpr char kGameFolder[] = R"(C:\GAMES\BLOOD\)";

// A real play against the fakes, so that the outcome is one LaunchGame can
// give.
class LaunchReportTest : public ::testing::Test {
 protected:
  std::optional<UserMessage> Play(std::int32_t mode) {
    LaunchSettings settings;
    settings.m_strGameDirectory = kGameFolder;
    settings.m_nGameMode = mode;
    const LaunchRoute route = DirectRoute(PlanLaunch(settings));
    return DescribeLaunch(route, Launch(route, runner_, files_, lock_, journal_), R"(C:\Start)");
  }

  // While the game runs it holds tiles007.art, the add-on's art under the
  // game's name, so that the swap-back cannot rename it.
  void GameHoldsItsArt() {
    // The refusal is installed from inside the running game's callback, not before Play. The
    // swap-in is over by then, so only renames tried from that moment on can fail. Refusing
    // tiles007.art from the outset would stop the swap-in instead, and the message would be a
    // different one.
    runner_.WhileRunning([&] {
      files_.Refuse([](const std::string& from, const std::string&) -> std::optional<OsError> {
        if (from == "tiles007.art") {
          return OsError{OsError::Kind::kInUse, "in use"};
        }
        // An empty error lets the rename go through, so the other art files can still be put back.
        return std::nullopt;
      });
    });
  }

  EventLog log_;
  RecordingProgramRunner runner_{log_};
  RecordingFileSystem files_{log_, RestLayout(), kGameFolder};
  RecordingFolderLock lock_{log_};
  RecordingJournal journal_{log_};
};

TEST_F(LaunchReportTest, APlayThatWentAsPlannedTellsNothing) {
  EXPECT_FALSE(Play(kSinglePlayer));
  // This second Play runs on whatever layout the first one left behind, with no reset in between.
  EXPECT_FALSE(Play(kCrypticMultiPlayer));
}

TEST_F(LaunchReportTest, AFailedStartNamesTheProgramTheReasonAndTheWayOut) {
  // The answer is set before Play, which asks the runner for the start. The words given with the
  // error have to turn up in the message unchanged.
  runner_.Answer(
      {OsStatus::Failure({OsError::Kind::kMissing, "The system cannot find the file specified."}),
       std::nullopt});

  const std::optional<UserMessage> message = Play(kCrypticSinglePlayer);

  // ASSERT rather than EXPECT, because the lines below dereference the optional, and doing that to
  // an empty one is undefined behaviour. The other tests do the same.
  ASSERT_TRUE(message);
  EXPECT_EQ(message->icon, UserMessage::Icon::kStop);
  EXPECT_TRUE(Holds(message->text, R"(C:\GAMES\BLOOD\blood.exe)"));
  EXPECT_TRUE(Holds(message->text, "The system cannot find the file specified."));
  EXPECT_TRUE(Holds(message->text, R"(delete the file "blood" in C:\Start)"));
  EXPECT_TRUE(Holds(message->text, "then start Quenthra again"));
}

// Some of the system's texts hold a place for the program's name.
TEST_F(LaunchReportTest, TheSystemsPlaceForTheNameIsFilledIn) {
  runner_.Answer(
      {OsStatus::Failure({OsError::Kind::kOther, "%1 is not a valid Win32 application."}),
       std::nullopt});
  const std::optional<UserMessage> message = Play(kSinglePlayer);
  ASSERT_TRUE(message);
  // The path stands exactly where %1 stood, at the head of the system's sentence, so the name has
  // been put in place and not merely added elsewhere in the text.
  EXPECT_TRUE(Holds(message->text, R"(C:\GAMES\BLOOD\blood.exe is not a valid Win32)"));
  EXPECT_FALSE(Holds(message->text, "%1"));
}

TEST_F(LaunchReportTest, AStoppedSwapInSaysWhichFileWhichNameAndWhy) {
  struct Case {
    OsError::Kind kind;
    const char* why;
  };
  // Pairs each kind of error with the words the player should read. The error's own text is the
  // same "system words" in each case, so the kind alone has to pick the explanation.
  const Case kCases[] = {
      {OsError::Kind::kMissing, "there is no such file"},
      {OsError::Kind::kNameTaken, "a file or folder of that name is already there"},
      {OsError::Kind::kInUse, "another program has the file open"},
      {OsError::Kind::kAccessDenied, "read-only"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    // Each case starts from the unswapped layout, so that a file moved in one turn cannot change
    // the next.
    files_.files = RestLayout();
    files_.Refuse([&](const std::string& from, const std::string&) -> std::optional<OsError> {
      if (from == "CPART15.AR_") {
        return OsError{c.kind, "system words"};
      }
      return std::nullopt;
    });

    const std::optional<UserMessage> message = Play(kCrypticSinglePlayer);

    ASSERT_TRUE(message);
    EXPECT_EQ(message->icon, UserMessage::Icon::kStop);
    EXPECT_TRUE(Holds(message->text, "did not start the game"));
    EXPECT_TRUE(Holds(message->text, "CPART15.AR_ could not be renamed to tiles015.art"));
    EXPECT_TRUE(Holds(message->text, c.why));
    // CPART15.AR_ to tiles015.art comes late in the swap-in: tiles015.art must first have moved
    // away to bart15.ar_ to free the name. The message therefore has to report that the earlier
    // renames were undone, not that none took place.
    EXPECT_TRUE(Holds(message->text, "Every art file is as it was."));
  }
}

// Ended by the player while the game runs: nothing to tell when the art is
// back; when the game holds some of it, what is left where, and no word of
// a game that has ended.
TEST_F(LaunchReportTest, AGivenUpWaitTellsOnlyWhatTheRunningGameKeptFromGoingBack) {
  runner_.Answer({OsStatus::Success(), std::nullopt, true});
  EXPECT_FALSE(Play(kCrypticSinglePlayer));

  files_.files = RestLayout();
  GameHoldsItsArt();
  const std::optional<UserMessage> message = Play(kCrypticSinglePlayer);

  ASSERT_TRUE(message);
  EXPECT_EQ(message->icon, UserMessage::Icon::kWarning);
  EXPECT_TRUE(Holds(message->text, "Quenthra ends without waiting for the game"));
  EXPECT_TRUE(Holds(message->text, "CPART07.AR_ is still named tiles007.art"));
  EXPECT_TRUE(Holds(message->text, "tries the renames again at its next start"));
  EXPECT_FALSE(Holds(message->text, "has ended"));
}

TEST(EndWhileTheGameRuns, AsksYesToEndAndNoToWait) {
  // The question depends on no launch result, so it is asked for directly, without the fixture.
  // The caption stays empty in the message itself.
  const UserMessage question = DescribeEndWhileTheGameRuns();
  EXPECT_EQ(question.buttons, UserMessage::Buttons::kYesNo);
  EXPECT_EQ(question.icon, UserMessage::Icon::kWarning);
  EXPECT_TRUE(question.caption.empty());
  EXPECT_TRUE(Holds(question.text, "still running"));
  EXPECT_TRUE(Holds(question.text, "puts the game's own art back"));
  EXPECT_TRUE(Holds(question.text, "Click Yes to end Quenthra"));
  EXPECT_EQ(CaptionWhileTheGameRuns("Quenthra"), "Quenthra - the game is running");
}

TEST_F(LaunchReportTest, ASwapBackThatFailedSaysWhatIsLeftWhereAndWhatPutsItBack) {
  GameHoldsItsArt();

  const std::optional<UserMessage> message = Play(kCrypticSinglePlayer);

  ASSERT_TRUE(message);
  EXPECT_EQ(message->icon, UserMessage::Icon::kWarning);
  EXPECT_TRUE(Holds(message->text, "CPART07.AR_ is still named tiles007.art"));
  EXPECT_TRUE(Holds(message->text, "tiles007.art is still named bart07.ar_"));
  EXPECT_TRUE(Holds(message->text,
                    "Quenthra tries the renames again at its next start, and at the next Play."));
  EXPECT_FALSE(Holds(message->text, "artswap.txt"));
}

// A file the player changed or removed while the game ran is told as what
// it is: left as it is, or gone, and never "there is no such file".
TEST_F(LaunchReportTest, WhatThePlayerChangedOrRemovedDuringTheGameIsToldAsItIs) {
  struct Case {
    const char* name;
    std::function<void(FolderContents&)> meanwhile;
    std::vector<std::string> parts;
  };
  const Case kCases[] = {
      {"Removed",
       [](FolderContents& f) { f.erase("tiles007.art"); },
       {"tiles007.art is no longer there: CPART07.AR_ had that name while the game ran, and was "
        "removed or renamed meanwhile."}},
      {"Replaced",
       [](FolderContents& f) { f["tiles015.art"] = "edited"; },
       {"tiles015.art was left as it is: it is no longer the file that was renamed to it",
        "bart15.ar_ was not renamed back to tiles015.art: another file has that name now.",
        R"(Then delete C:\GAMES\BLOOD\artswap.txt; until then Play starts nothing.)"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    files_.files = RestLayout();
    journal_.found = {};
    runner_.WhileRunning([&] { c.meanwhile(files_.files); });

    const std::optional<UserMessage> message = Play(kCrypticSinglePlayer);

    ASSERT_TRUE(message);
    EXPECT_EQ(message->icon, UserMessage::Icon::kWarning);
    EXPECT_TRUE(Holds(message->text, "The game has ended"));
    for (const std::string& part : c.parts) {
      EXPECT_TRUE(Holds(message->text, part));
    }
    EXPECT_FALSE(Holds(message->text, "there is no such file"));
  }
}

TEST_F(LaunchReportTest, ABusyFolderIsTold) {
  // Has to be set before Play, since the lock is handed to RunRoute there.
  lock_.heldElsewhere = true;
  const std::optional<UserMessage> message = Play(kSinglePlayer);
  ASSERT_TRUE(message);
  EXPECT_TRUE(Holds(message->text, "Another Quenthra"));
}

// Without its journal an add-on play renames nothing and starts nothing,
// and the box names the file, what stands in its way or why it cannot be
// written, and what the file is for.
TEST_F(LaunchReportTest, AJournalThatCannotBeWrittenIsToldWithWhatStandsInItsWay) {
  struct Case {
    OsError::Kind kind;
    const char* why;
  };
  const Case kCases[] = {
      {OsError::Kind::kNoSpace, "It could not be written: the disk is full."},
      {OsError::Kind::kAccessDenied,
       "It could not be written: the file or its folder is read-only"},
      {OsError::Kind::kIsFolder,
       "It is a folder, and a file cannot take its place. Move it away or rename it."},
      {OsError::Kind::kNotAFile, "It is a device or a pipe, not a file"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    journal_.refusal = OsError{c.kind, "system words"};

    const std::optional<UserMessage> message = Play(kCrypticSinglePlayer);

    ASSERT_TRUE(message);
    EXPECT_EQ(message->icon, UserMessage::Icon::kStop);
    EXPECT_TRUE(Holds(message->text,
                      "Quenthra did not start the game, and renamed nothing: it "
                      "could not write\nC:\\GAMES\\BLOOD\\artswap.txt\n\n"));
    EXPECT_TRUE(Holds(message->text, c.why));
    EXPECT_TRUE(Holds(message->text, "notes the art it renames for Cryptic Passage"));
    EXPECT_TRUE(runner_.starts.empty());
    EXPECT_EQ(files_.files, RestLayout());
  }
}

// An earlier Quenthra's game still runs on the swapped art: whatever the
// mode, Play starts nothing and says why.
TEST_F(LaunchReportTest, AGameOfAnEarlierQuenthraThatStillRunsIsTold) {
  const ProcessIdentity game{77, 5};
  files_.files = SwappedLayout();
  SwapJournal journal;
  for (const ArtRename& rename : SwapInHalf()) {
    journal.renames.push_back({&rename, {1, 1}, {}});
  }
  journal.game = game;
  runner_.running.push_back(game);
  for (const std::int32_t mode : {kSinglePlayer, kCrypticMultiPlayer}) {
    SCOPED_TRACE(mode);
    journal_.found = {FoundJournal::Kind::kRead, journal};

    const std::optional<UserMessage> message = Play(mode);

    ASSERT_TRUE(message);
    EXPECT_EQ(message->icon, UserMessage::Icon::kStop);
    EXPECT_TRUE(Holds(message->text,
                      "an earlier Quenthra started from the game's folder is still "
                      "running"));
    EXPECT_TRUE(Holds(message->text, "Quenthra started nothing and left the art as it is."));
    EXPECT_TRUE(runner_.starts.empty());
    EXPECT_EQ(files_.files, SwappedLayout());
  }
}

TEST(DescribeRepair, NothingToTellForAQuietRepair) {
  // The second argument tells when the repair ran: true at the program's own start, false as part
  // of a Play.
  EXPECT_FALSE(DescribeRepair({}, true));
  EXPECT_FALSE(DescribeRepair({}, false));
}

TEST(DescribeRepair, ARepairThatFailedNamesEachRename) {
  ArtRepair repair;
  // The third rename of the swap-back is bart07.ar_ to tiles007.art. The failure refers to it by
  // address, and the message takes both names from there. The reason shown comes from the kind,
  // kInUse, and reads "another program has the file open".
  repair.failures = {{&SwapBackHalf()[2], {OsError::Kind::kInUse, "in use"}}};
  for (const bool atStart : {true, false}) {
    SCOPED_TRACE(atStart);
    const std::optional<UserMessage> message = DescribeRepair(repair, atStart);
    ASSERT_TRUE(message);
    EXPECT_TRUE(Holds(message->text,
                      "bart07.ar_ could not be renamed to tiles007.art: another "
                      "program has the file open."));
    EXPECT_TRUE(Holds(message->text, atStart ? "tries again at its next start"
                                             : "tries again at the next Play.\n\nQuenthra "
                                               "started nothing."));
    // At the program's start a failed repair is only a warning, since nothing was asked for yet.
    // During Play it stops the start, so the icon is the stop sign and the text adds that nothing
    // was started.
    EXPECT_EQ(message->icon, atStart ? UserMessage::Icon::kWarning : UserMessage::Icon::kStop);
  }
}

TEST(DescribeRepair, TheGameOfAnEarlierQuenthraStillRuns) {
  ArtRepair repair;
  repair.journal = FoundJournal::Kind::kRead;
  repair.earlierGameRuns = true;
  const std::optional<UserMessage> atStart = DescribeRepair(repair, true);
  ASSERT_TRUE(atStart);
  EXPECT_EQ(atStart->icon, UserMessage::Icon::kWarning);
  EXPECT_TRUE(Holds(atStart->text, "still running, with the add-on's art in place of the game's"));
  EXPECT_TRUE(Holds(atStart->text,
                    "leaves the art as it is while that game runs, and Play starts "
                    "nothing"));
  EXPECT_TRUE(Holds(atStart->text, "Once that game has ended, Play puts the art back"));
}

// What the repair would not do on a guess, the player is asked to see to,
// and told how to end it.
TEST(DescribeRepair, WhatWasLeftAloneIsNamedWithWhatToDo) {
  ArtRepair changed;
  changed.folder = kGameFolder;
  changed.journal = FoundJournal::Kind::kRead;
  changed.leftAlone = {{&SwapInHalf()[3], LeftAlone::Why::kChanged},
                       {&SwapInHalf()[1], LeftAlone::Why::kNameTaken}};
  ArtRepair unreadable;
  unreadable.folder = kGameFolder;
  unreadable.journal = FoundJournal::Kind::kUnreadable;
  struct Case {
    const char* name;
    const ArtRepair& repair;
    std::vector<std::string> parts;
  };
  const Case kCases[] = {
      {"Changed",
       changed,
       {"tiles015.art was left as it is: it is no longer the file that was renamed to it (its "
        "size or time has changed).",
        "bart15.ar_ was not renamed back to tiles015.art: another file has that name now."}},
      {"Unreadable",
       unreadable,
       {R"(Quenthra cannot read C:\GAMES\BLOOD\artswap.txt)", "so it renamed nothing"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    for (const bool atStart : {true, false}) {
      const std::optional<UserMessage> message = DescribeRepair(c.repair, atStart);
      ASSERT_TRUE(message);
      for (const std::string& part : c.parts) {
        EXPECT_TRUE(Holds(message->text, part));
      }
      EXPECT_TRUE(Holds(message->text, "game's own art is named tiles007.art and tiles015.art"));
      EXPECT_TRUE(Holds(message->text, R"(Then delete C:\GAMES\BLOOD\artswap.txt; until then Play )"
                                       "starts nothing."));
      EXPECT_EQ(message->text.find("Quenthra started nothing.") != std::string::npos, !atStart);
    }
  }
}

// A whole swap without a journal is the player's to put back: the box names
// the folder and every rename it would make, Yes to make them, No to leave
// the files; a Play goes on either way.
TEST(DescribeRepairByNames, ListsTheRenamesAndAsksYesOrNo) {
  ArtRepair repair;
  repair.folder = kGameFolder;
  repair.awaitsAgreement = true;
  for (const ArtRename& back : SwapBackHalf()) {
    repair.proposed.push_back(&back);
  }
  for (const bool atStart : {true, false}) {
    SCOPED_TRACE(atStart);
    const UserMessage question = DescribeRepairByNames(repair, atStart);
    EXPECT_EQ(question.buttons, UserMessage::Buttons::kYesNo);
    EXPECT_EQ(question.icon, UserMessage::Icon::kWarning);
    EXPECT_TRUE(Holds(question.text, std::string("In the game's folder\n") + kGameFolder + "\n"));
    EXPECT_TRUE(Holds(question.text, "files of your own may have these names"));
    EXPECT_TRUE(Holds(question.text,
                      "Click Yes to rename\n\ntiles007.art to CPART07.AR_\ntiles015.art to "
                      "CPART15.AR_\nbart07.ar_ to tiles007.art\nbart15.ar_ to tiles015.art\n\nor "
                      "No to leave every file as it is."));
    EXPECT_EQ(Holds(question.text, "Either way the game then starts."), !atStart);
  }
}

// Every file Quenthra writes, and what its box says besides the reason.
struct WriteCase {
  const char* name;
  // A plain function pointer, so that a single loop can drive all the describing functions in the
  // table. A new one fits in if it takes the path and the error and returns a message.
  UserMessage (*describe)(const std::string& path, const OsError& why);
  const char* path;
  const char* says;     // whatever the reason
  const char* remedy;   // when something else stands in the file's place
  const char* subject;  // what the reason calls that place
};

const WriteCase kWriteCases[] = {
    {"GameFolder", DescribeGameFolderNotKept, R"(C:\Start\blood)", "in the file \"blood\"",
     "Move it away or rename it.", R"(C:\Start\blood)"},
    {"DosBox", DescribeDosBoxNotKept, R"(C:\Start\dosbox)", "asks again next time",
     "Move it away or rename it.", R"(C:\Start\dosbox)"},
    {"Engine", DescribeEngineNotKept, R"(C:\Start\engine)", "holds until Quenthra ends",
     "Move it away or rename it.", R"(C:\Start\engine)"},
    {"DosBoxSettings", DescribeNeededFileNotMade, R"(C:\Start\QUENTHRA\dosbox.conf)",
     "did not start DOSBox", "Move it away or rename it.", "It"},
    {"BatchFile", DescribeBatchFileNotWritten, R"(D:\play.bat)", "could not be written",
     "Choose another name for the batch file.", "It"},
};

// The system says only "Access is denied." when a folder, a device or a
// pipe stands where the file is to go: the box says which it is and what
// to do; any other reason is the system's own.
TEST(DescribeWriteFailure, NamesWhatStandsInTheFilesPlace) {
  struct Why {
    OsError::Kind kind;
    const char* is;  // none: the system's words
  };
  const Why kWhys[] = {
      {OsError::Kind::kIsFolder, " is a folder, and a file cannot take its place. "},
      {OsError::Kind::kNotAFile,
       " is a device or a pipe, not a file, and a file cannot take its place. "},
      {OsError::Kind::kAccessDenied, nullptr},
      {OsError::Kind::kNoSpace, nullptr},
  };
  for (const WriteCase& c : kWriteCases) {
    for (const Why& why : kWhys) {
      // The null check is needed: building a std::string from a null pointer is undefined
      // behaviour.
      SCOPED_TRACE(std::string(c.name) + " " + (why.is ? why.is : "system's words"));
      // The system's words are the same for each kind, even for a full disk, so a difference
      // between the messages can only come from the kind.
      const UserMessage message = c.describe(c.path, {why.kind, "Access is denied."});
      EXPECT_TRUE(Holds(message.text, c.says));
      if (why.is) {
        EXPECT_TRUE(Holds(message.text, c.path));
        // For the batch file and a folder this gives "It is a folder, and a file cannot take its
        // place. Choose another name for the batch file." The std::string in the middle is needed,
        // since two C strings cannot be joined with a plus sign.
        EXPECT_TRUE(Holds(message.text, c.subject + std::string(why.is) + c.remedy));
        EXPECT_FALSE(Holds(message.text, "Access is denied."));
      } else {
        EXPECT_TRUE(Holds(message.text, "Access is denied."));
        // Moving something away helps only when something stands in the way, so the remedy must
        // not appear beside the system's own reason.
        EXPECT_FALSE(Holds(message.text, c.remedy));
      }
    }
  }
}

// Yes takes the folder, No looks further: the player needs to know which
// install and which folder is meant before answering.
TEST(DescribeFoundGame, NamesTheEditionAndTheFolderAndAsksYesOrNo) {
  struct Case {
    Edition edition;
    const char* name;
    const char* folder;
  };
  const Case kCases[] = {
      {Edition::kGog, "the GOG.com edition", R"(C:\GOG Games\One Unit Whole Blood\)"},
      {Edition::kSteam, "the Steam edition",
       R"(C:\Program Files (x86)\Steam\steamapps\common\One Unit Whole Blood\)"},
      {Edition::kCdInstall, "the CD install", R"(C:\BLOOD\)"},
      {Edition::kFreshSupply, "the DOS game that comes with Blood: Fresh Supply",
       R"(C:\GOG Games\Blood Fresh Supply\DOS\C\BLOOD\)"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const UserMessage message = DescribeFoundGame(c.edition, c.folder);
    EXPECT_EQ(message.buttons, UserMessage::Buttons::kYesNo);
    EXPECT_EQ(message.icon, UserMessage::Icon::kInformation);
    EXPECT_TRUE(Holds(message.text, std::string("Blood, ") + c.name + ","));
    EXPECT_TRUE(Holds(message.text, std::string("\n\n") + c.folder + "\n\n"));
    EXPECT_TRUE(Holds(message.text, "Click Yes"));
  }
}

// Each part a port leaves out is named as the player chose it, after why:
// the switch the port lacks, a value it would read as a switch, or the
// add-on's own INI in place of a picked one.
TEST(DescribeLeftOut, NamesEachPartAndWhyAndAsksOkOrCancel) {
  using Why = LeftOutPart::Why;
  const std::vector<LeftOutPart> leftOut = {
      {{LineStep::kSkill, "4"}},
      {{LineStep::kNoCdAudio, ""}},
      {{LineStep::kPlayback, ""}},
      {{LineStep::kPlayback, "DEMO1.DEM"}},
      {{LineStep::kPlayerName, "-x"}, Why::kUnreadableValue},
      {{LineStep::kIni, "MY.INI"}, Why::kScriptSetByAddOn},
  };

  const UserMessage play = DescribeLeftOut(Engine::kRaze, leftOut, false);

  EXPECT_EQ(play.buttons, UserMessage::Buttons::kOkCancel);
  EXPECT_EQ(play.icon, UserMessage::Icon::kWarning);
  EXPECT_EQ(play.text,
            "Raze does not take everything chosen here:\n"
            "\n- Raze has no handicap: the skill \"4\" is left out.\n"
            "\n- Raze has no CD audio switch: \"Disable CD audio\" is left out.\n"
            "\n- Raze plays back no Blood demo: \"Play back a demo\" is left out.\n"
            "\n- Raze plays back no Blood demo: the demo file \"DEMO1.DEM\" to play back is left "
            "out.\n"
            "\n- Raze reads no value that begins with \"-\" or \"+\": the player name \"-x\" is "
            "left out.\n"
            "\n- Raze plays Cryptic Passage by the add-on's own INI: the INI file \"MY.INI\" is "
            "left out.\n"
            "\nClick OK to play without it, or Cancel to go back.");
  EXPECT_TRUE(Holds(DescribeLeftOut(Engine::kNotBlood, {{{LineStep::kRecordDemo, ""}}}, true).text,
                    "NotBlood records no demo from its command line: \"Record a demo\" is left "
                    "out.\n\nClick OK to write the batch file without it"));
}

// Raze in a multiplayer mode: nothing started or written, and the engines
// that do play over a network named.
TEST(DescribeNoNetworkGame, SaysNothingStartedAndWhichEnginesCan) {
  const UserMessage play = DescribeNoNetworkGame(Engine::kRaze, false);
  EXPECT_EQ(play.buttons, UserMessage::Buttons::kOk);
  EXPECT_EQ(play.text,
            "Raze has no network game for Blood, so it cannot play the multiplayer modes. Nothing "
            "was started.\n\nTo play over a network, choose the DOS game, NBlood or NotBlood under "
            "\"Start with\" in the window menu; to play with Raze, choose a single-player mode.");
  EXPECT_TRUE(Holds(DescribeNoNetworkGame(Engine::kRaze, true).text, "No batch file was written."));
}

// Fresh Supply found: the offer names it and the port that plays it, as
// the player may not know which of the two a folder is; with no port, the
// player learns which to put where.
TEST(DescribeFreshSupply, NamesItThePortThatPlaysItOrThePortsItNeeds) {
  const std::string folder = R"(D:\Steam\steamapps\common\Blood\)";
  const UserMessage offer = DescribeFoundFreshSupply(folder, Engine::kNotBlood);
  EXPECT_EQ(offer.buttons, UserMessage::Buttons::kYesNo);
  EXPECT_EQ(offer.icon, UserMessage::Icon::kInformation);
  EXPECT_EQ(offer.text,
            "Quenthra found Blood: Fresh Supply in\n\n" + folder +
                "\n\nIt holds the game's files without the DOS game; NotBlood plays them. Play it "
                "from there with NotBlood? Click Yes to use this folder from now on, or No to "
                "look elsewhere.");

  const UserMessage none = DescribeFreshSupplyNeedsPort(folder);
  EXPECT_EQ(none.buttons, UserMessage::Buttons::kOk);
  EXPECT_EQ(none.icon, UserMessage::Icon::kWarning);
  EXPECT_EQ(none.text,
            "Quenthra found Blood: Fresh Supply in\n\n" + folder +
                "\n\nbut cannot play it yet. Fresh Supply holds the game's files without the DOS "
                "game, and needs NBlood, NotBlood or Raze beside Quenthra to play them: put "
                "nblood.exe, notblood.exe or raze.exe beside quenthra.exe (or in that folder, or "
                "on the PATH) and start Quenthra again. Or locate the DOS game now.");
}

// The DOS game chosen where the folder holds only the game's files: which
// program, what is missing, what plays them, and how to choose another
// folder.
TEST(DescribeNoDosGame, SaysWhatIsMissingAndWhatPlaysTheGamesFiles) {
  LaunchSettings settings;
  settings.m_strGameDirectory = R"(D:\Steam\steamapps\common\Blood\)";
  RouteFacts facts;
  facts.lacksTheDosGame = true;
  const LaunchRoute route = DecideRoute(PlanLaunch(settings), facts);

  const UserMessage play = DescribeNoDosGame(route, false, R"(C:\Start)");

  EXPECT_EQ(play.icon, UserMessage::Icon::kStop);
  EXPECT_EQ(play.buttons, UserMessage::Buttons::kOk);
  EXPECT_EQ(play.text,
            "Quenthra did not start the game program\n"
            R"(D:\Steam\steamapps\common\Blood\blood.exe)"
            "\n\nThe game's folder holds the game's files but not the DOS game's BLOOD.EXE, as "
            "Blood: Fresh Supply's does. A source port plays them: put NBlood, NotBlood or Raze "
            "in the game's folder or beside Quenthra, and choose it under \"Start with\" in the "
            "window menu.\n\nTo choose another game folder, delete the file \"blood\" in "
            R"(C:\Start)"
            " (the folder Quenthra was started in), then start Quenthra again.");
  EXPECT_TRUE(Holds(DescribeNoDosGame(route, true, R"(C:\Start)").text,
                    "Quenthra wrote no batch file for the game program\n"));
}

}  // namespace
