// The repair of art an add-on play left swapped, against a fake file system
// and a journal in memory: with a journal, only what it names and only
// where the files are still the ones it moved; without one, only the layout
// a whole swap leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/ArtRepair.h"
#include "core/ArtSwap.h"
#include "core/SwapJournal.h"
#include "tests/unit/core/ArtLayouts.h"
#include "tests/unit/support/CaseName.h"
#include "tests/unit/support/EventLog.h"
#include "tests/unit/support/FakeOperatingSystem.h"
#include "tests/unit/support/FileHelpers.h"

namespace {

constexpr ProcessIdentity kGame{4242, 133512345678901234u};
// The game's folder, which is not the current one.
constexpr char kGameFolder[] = R"(C:\Games\Blood\)";

std::vector<std::string> RenamesOnly(const EventLog& log) {
  std::vector<std::string> renames;
  std::copy_if(log.begin(), log.end(), std::back_inserter(renames),
               [](const std::string& event) { return event.starts_with("rename "); });
  return renames;
}

// The journal a play writes before its first rename in this folder.
SwapJournal PlayedFrom(const FolderContents& folder, std::optional<ProcessIdentity> game = kGame) {
  EventLog unused;
  RecordingFileSystem files(unused, folder, kGameFolder);
  SwapJournal journal = JournalFor(SwapInHalf(), LookAtArt(files, kGameFolder));
  journal.game = game;
  return journal;
}

FoundJournal Found(SwapJournal journal) { return {FoundJournal::Kind::kRead, std::move(journal)}; }
const FoundJournal kNoJournal{};
const FoundJournal kUnreadableJournal{FoundJournal::Kind::kUnreadable, {}};

// The same journal, each file grown by a byte since.
SwapJournal Grown(SwapJournal journal) {
  for (JournalRename& entry : journal.renames) {
    ++entry.facts.size;
  }
  return journal;
}

// Each of the renames in the table's swap-back half, as events.
const std::string kBack07 = RenameEvent("tiles007.art", "CPART07.AR_");
const std::string kBack15 = RenameEvent("tiles015.art", "CPART15.AR_");
const std::string kRestore07 = RenameEvent("bart07.ar_", "tiles007.art");
const std::string kRestore15 = RenameEvent("bart15.ar_", "tiles015.art");

// What the repair leaves to tell, or to ask.
enum class Told { kNothing, kGameRuns, kUnreadable, kLeftAlone, kAsksFirst };

struct RepairCase {
  const char* name;
  FolderContents before;
  FoundJournal journal;
  bool gameRuns;
  FolderContents after;
  std::vector<std::string> renames;
  Told told;
  bool journalStays;
};

void PrintTo(const RepairCase& c, std::ostream* out) { *out << c.name; }

const FolderContents kOldCopy07 = {{"bart07.ar_", "an old copy of tiles 07"}};
const FolderContents kOldCopy15 = {{"bart15.ar_", "an old copy of tiles 15"}};
const FolderContents kFolderBart07 = {{"bart07.ar_", kDirectoryMark}};
const FolderContents kFolderTiles007 = {{"tiles007.art", kDirectoryMark}};

// A play from the rest layout, killed after its first two renames.
const FolderContents kTwoSetAside = {{"bart07.ar_", kGameArt07},
                                     {"bart15.ar_", kGameArt15},
                                     {"CPART07.AR_", kAddOnArt07},
                                     {"CPART15.AR_", kAddOnArt15}};
// The same play's swap-back, refused for the 07 pair.
const FolderContents kHalfBack = {{"tiles007.art", kAddOnArt07},
                                  {"bart07.ar_", kGameArt07},
                                  {"tiles015.art", kGameArt15},
                                  {"CPART15.AR_", kAddOnArt15}};
const FolderContents kWithoutAddOnArt07 = {
    {"bart07.ar_", kGameArt07}, {"bart15.ar_", kGameArt15}, {"tiles015.art", kAddOnArt15}};
// Swapped, and the add-on's 15 art changed under the game's name since.
const FolderContents kChanged15 = With(SwappedLayout(), {{"tiles015.art", "new tiles 15!"}});

const RepairCase kRepairCases[] = {
    // What names alone cannot tell from a swap: the player's files.
    {"Finding1StrayBackupAndNoAddOnArt07",
     With(Without(RestLayout(), "CPART07.AR_"), kOldCopy07),
     kNoJournal,
     false,
     With(Without(RestLayout(), "CPART07.AR_"), kOldCopy07),
     {},
     Told::kNothing,
     false},
    {"Finding2StrayBackup15AtRest",
     With(RestLayout(), kOldCopy15),
     kNoJournal,
     false,
     With(RestLayout(), kOldCopy15),
     {},
     Told::kNothing,
     false},
    {"Finding2StrayBackup07AtRest",
     With(RestLayout(), kOldCopy07),
     kNoJournal,
     false,
     With(RestLayout(), kOldCopy07),
     {},
     Told::kNothing,
     false},
    // A batch file stopped after its four renames, or an earlier version
    // ended during the game; or, by the same names, the player's own
    // backups beside the game's art, without the add-on: asked first.
    {"WholeSwapWithoutJournal",
     SwappedLayout(),
     kNoJournal,
     false,
     SwappedLayout(),
     {},
     Told::kAsksFirst,
     false},
    {"WholeSwapBesideOtherFiles",
     With(SwappedLayout(), {{"blood", "C:\\B\\"}}),
     kNoJournal,
     false,
     With(SwappedLayout(), {{"blood", "C:\\B\\"}}),
     {},
     Told::kAsksFirst,
     false},
    {"HalfSwapWithoutJournal", kHalfBack, kNoJournal, false, kHalfBack, {}, Told::kNothing, false},
    {"BatchWithoutAddOnArt07",
     kWithoutAddOnArt07,
     kNoJournal,
     false,
     kWithoutAddOnArt07,
     {},
     Told::kNothing,
     false},
    {"FolderUnderAGameName",
     With(Without(SwappedLayout(), "tiles007.art"), kFolderTiles007),
     kNoJournal,
     false,
     With(Without(SwappedLayout(), "tiles007.art"), kFolderTiles007),
     {},
     Told::kNothing,
     false},
    {"FolderUnderABackupName",
     With(RestLayout(), kFolderBart07),
     kNoJournal,
     false,
     With(RestLayout(), kFolderBart07),
     {},
     Told::kNothing,
     false},
    {"Rest", RestLayout(), kNoJournal, false, RestLayout(), {}, Told::kNothing, false},
    {"Empty", {}, kNoJournal, false, {}, {}, Told::kNothing, false},

    // With a journal: undone last first.
    {"Finding3GameEnded",
     SwappedLayout(),
     Found(PlayedFrom(RestLayout())),
     false,
     RestLayout(),
     {kBack15, kBack07, kRestore15, kRestore07},
     Told::kNothing,
     false},
    {"KilledBeforeTheGameStarted",
     SwappedLayout(),
     Found(PlayedFrom(RestLayout(), std::nullopt)),
     false,
     RestLayout(),
     {kBack15, kBack07, kRestore15, kRestore07},
     Told::kNothing,
     false},
    {"KilledAfterTwoRenames",
     kTwoSetAside,
     Found(PlayedFrom(RestLayout())),
     false,
     RestLayout(),
     {kRestore15, kRestore07},
     Told::kNothing,
     false},
    {"KilledBeforeTheFirstRename",
     RestLayout(),
     Found(PlayedFrom(RestLayout())),
     false,
     RestLayout(),
     {},
     Told::kNothing,
     false},
    {"SwapBackRefusedFor07",
     kHalfBack,
     Found(PlayedFrom(RestLayout())),
     false,
     RestLayout(),
     {kBack07, kRestore07},
     Told::kNothing,
     false},
    {"PlayWithoutAddOnArt07",
     kWithoutAddOnArt07,
     Found(PlayedFrom(Without(RestLayout(), "CPART07.AR_"))),
     false,
     Without(RestLayout(), "CPART07.AR_"),
     {kBack15, kRestore15, kRestore07},
     Told::kNothing,
     false},
    // A copy keeps the facts of its file: the file under its old name is
    // the one the journal names, so its rename was never made.
    {"StrayCopyOfTheGamesArt",
     With(RestLayout(), {{"bart07.ar_", kGameArt07}}),
     Found(PlayedFrom(RestLayout())),
     false,
     With(RestLayout(), {{"bart07.ar_", kGameArt07}}),
     {},
     Told::kNothing,
     false},

    // Not while the journal's game runs: its art is in use.
    {"Finding4GameStillRuns",
     SwappedLayout(),
     Found(PlayedFrom(RestLayout())),
     true,
     SwappedLayout(),
     {},
     Told::kGameRuns,
     true},
    {"GameStillRunsMidSwapIn",
     kTwoSetAside,
     Found(PlayedFrom(RestLayout())),
     true,
     kTwoSetAside,
     {},
     Told::kGameRuns,
     true},

    // Files that are no longer those it moved.
    {"AllStale",
     SwappedLayout(),
     Found(Grown(PlayedFrom(RestLayout()))),
     false,
     SwappedLayout(),
     {},
     Told::kLeftAlone,
     true},
    {"OneChanged",
     kChanged15,
     Found(PlayedFrom(RestLayout())),
     false,
     {{"tiles007.art", kGameArt07},
      {"CPART07.AR_", kAddOnArt07},
      {"tiles015.art", "new tiles 15!"},
      {"bart15.ar_", kGameArt15}},
     {kBack07, kRestore07},
     Told::kLeftAlone,
     true},
    {"UnreadableJournal",
     SwappedLayout(),
     kUnreadableJournal,
     false,
     SwappedLayout(),
     {},
     Told::kUnreadable,
     true},
    {"UnreadableJournalAtRest",
     RestLayout(),
     kUnreadableJournal,
     false,
     RestLayout(),
     {},
     Told::kUnreadable,
     true},
};

class RepairTest : public ::testing::TestWithParam<RepairCase> {
 protected:
  ArtRepair Repair() {
    files_.files = GetParam().before;
    journal_.found = GetParam().journal;
    if (GetParam().gameRuns) {
      runner_.running.push_back(kGame);
    }
    return RepairArt(files_, kGameFolder, journal_, runner_);
  }

  EventLog log_;
  RecordingFileSystem files_{log_, {}, kGameFolder};
  RecordingJournal journal_{log_};
  RecordingProgramRunner runner_{log_};
};

TEST_P(RepairTest, UndoesOnlyWhatItKnowsASwapDid) {
  const RepairCase& c = GetParam();

  const ArtRepair repair = Repair();

  EXPECT_EQ(files_.files, c.after);
  EXPECT_EQ(RenamesOnly(log_), c.renames);
  EXPECT_TRUE(repair.failures.empty());
  EXPECT_EQ(repair.earlierGameRuns, c.told == Told::kGameRuns);
  EXPECT_EQ(repair.journal == FoundJournal::Kind::kUnreadable, c.told == Told::kUnreadable);
  EXPECT_EQ(!repair.leftAlone.empty(), c.told == Told::kLeftAlone);
  EXPECT_EQ(repair.awaitsAgreement, c.told == Told::kAsksFirst);
  EXPECT_EQ(repair.Quiet(), c.told == Told::kNothing);
  EXPECT_EQ(repair.folder, kGameFolder);
  const bool dropped = std::ranges::count(log_, "drop journal") > 0;
  EXPECT_EQ(dropped, c.journal.kind != FoundJournal::Kind::kNone && !c.journalStays);
}

INSTANTIATE_TEST_SUITE_P(Layouts, RepairTest, ::testing::ValuesIn(kRepairCases), CaseName());

// The journal says why each rename was left: the file changed, or it did
// not and another has taken its old name.
TEST(RepairPlan, TellsWhyEachRenameWasLeft) {
  EventLog log;
  RecordingFileSystem files(log, kChanged15, kGameFolder);

  const RepairPlan plan = PlanRepair(Found(PlayedFrom(RestLayout())), LookAtArt(files, kGameFolder),
                                     /*gameRuns=*/false);

  const std::vector<LeftAlone> expected = {
      {&SwapInHalf()[3], LeftAlone::Why::kChanged},
      {&SwapInHalf()[1], LeftAlone::Why::kNameTaken},
  };
  EXPECT_EQ(plan.leftAlone, expected);
  EXPECT_EQ(plan.renames, (std::vector<const ArtRename*>{&SwapBackHalf()[0], &SwapBackHalf()[2]}));
  EXPECT_FALSE(plan.dropJournal);
}

// A rename the system refuses keeps the journal for the next try, which
// finishes the work once nothing holds the file.
TEST(RepairRefused, KeepsTheJournalUntilTheArtIsBack) {
  EventLog log;
  RecordingFileSystem files(log, SwappedLayout(), kGameFolder);
  RecordingJournal journal(log);
  RecordingProgramRunner runner(log);
  journal.found = Found(PlayedFrom(RestLayout()));
  files.Refuse([](const std::string& from, const std::string&) -> std::optional<OsError> {
    if (from == "tiles007.art") {
      return OsError{OsError::Kind::kInUse, "in use"};
    }
    return std::nullopt;
  });

  const ArtRepair first = RepairArt(files, kGameFolder, journal, runner);

  // The game's 07 file cannot come back either: the add-on's still has its
  // name.
  ASSERT_EQ(first.failures.size(), 2u);
  EXPECT_EQ(first.failures[0].rename, &SwapBackHalf()[0]);
  EXPECT_EQ(first.failures[0].error.kind, OsError::Kind::kInUse);
  EXPECT_EQ(first.failures[1].rename, &SwapBackHalf()[2]);
  EXPECT_EQ(first.failures[1].error.kind, OsError::Kind::kNameTaken);
  EXPECT_FALSE(first.Quiet());
  EXPECT_EQ(journal.found.kind, FoundJournal::Kind::kRead);
  EXPECT_EQ(files.files.at("bart07.ar_"), kGameArt07);
  EXPECT_EQ(files.files.at("tiles015.art"), kGameArt15);

  files.Refuse({});
  const ArtRepair second = RepairArt(files, kGameFolder, journal, runner);

  EXPECT_TRUE(second.Quiet());
  EXPECT_EQ(files.files, RestLayout());
  EXPECT_EQ(journal.found.kind, FoundJournal::Kind::kNone);
}

// The system hands an id out again: a program under the journal's id that
// started at another time is not its game.
TEST(RepairGame, AnotherProgramUnderTheGamesIdIsNotTheGame) {
  EventLog log;
  RecordingFileSystem files(log, SwappedLayout(), kGameFolder);
  RecordingJournal journal(log);
  journal.found = Found(PlayedFrom(RestLayout()));
  RecordingProgramRunner runner(log);
  runner.running.push_back({kGame.id, kGame.startTime + 1});

  EXPECT_TRUE(RepairArt(files, kGameFolder, journal, runner).Quiet());
  EXPECT_EQ(files.files, RestLayout());
}

// Names alone cannot tell a swap a batch file left from the player's own
// files that bear the backups' names: the repair proposes, and renames only
// what the player agreed to. Refused, it leaves the files quietly.
TEST(RepairByNamesAlone, RenamesOnlyOnceThePlayerAgrees) {
  struct Case {
    RepairByNames byNames;
    FolderContents after;
    std::vector<std::string> renames;
    bool quiet;
  };
  const Case kCases[] = {
      {RepairByNames::kAsk, SwappedLayout(), {}, false},
      {RepairByNames::kAgreed, RestLayout(), {kBack07, kBack15, kRestore07, kRestore15}, true},
      {RepairByNames::kRefused, SwappedLayout(), {}, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.byNames));
    EventLog log;
    RecordingFileSystem files(log, SwappedLayout(), kGameFolder);
    RecordingJournal journal(log);
    RecordingProgramRunner runner(log);

    const ArtRepair repair = RepairArt(files, kGameFolder, journal, runner, c.byNames);

    EXPECT_EQ(files.files, c.after);
    EXPECT_EQ(RenamesOnly(log), c.renames);
    EXPECT_EQ(repair.Quiet(), c.quiet);
    EXPECT_EQ(repair.awaitsAgreement, c.byNames == RepairByNames::kAsk);
    EXPECT_EQ(repair.proposed.size(), c.byNames == RepairByNames::kAsk ? 4u : 0u);
    EXPECT_EQ(repair.artUnchanged.has_value(), c.after == SwappedLayout());
  }
  // An agreement is no licence where a journal tells otherwise.
  EventLog log;
  RecordingFileSystem files(log, SwappedLayout(), kGameFolder);
  RecordingJournal journal(log);
  journal.found = Found(PlayedFrom(RestLayout()));
  RecordingProgramRunner runner(log);
  runner.running.push_back(kGame);
  EXPECT_TRUE(
      RepairArt(files, kGameFolder, journal, runner, RepairByNames::kAgreed).earlierGameRuns);
  EXPECT_EQ(files.files, SwappedLayout());
}

// By its journal every file goes back under the name the folder had for it,
// not the table's.
TEST(RepairSpelling, PutsBackTheNamesAsTheJournalSpellsThem) {
  const FolderContents spelled = {{"TILES007.ART", kGameArt07},
                                  {"tiles015.art", kGameArt15},
                                  {"cpart07.ar_", kAddOnArt07},
                                  {"CPART15.AR_", kAddOnArt15}};
  EventLog log;
  RecordingFileSystem files(log, spelled, kGameFolder);
  files.anyCase = true;
  ArtFacts art = LookAtArt(files, kGameFolder);
  NoteStoredNames(art, SwapInHalf(), files, kGameFolder);
  RecordingJournal journal(log);
  journal.found = Found(JournalFor(SwapInHalf(), art));
  ASSERT_TRUE(SwapIn(files, kGameFolder, SwapInHalf(), art).Swapped());
  RecordingProgramRunner runner(log);

  EXPECT_TRUE(RepairArt(files, kGameFolder, journal, runner).Quiet());
  EXPECT_EQ(files.files, spelled);
}

}  // namespace
