#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/ArtSwap.h"
#include "core/DosLaunch.h"
#include "core/LaunchSettings.h"
#include "tests/unit/core/ArtLayouts.h"
#include "tests/unit/core/FakeOperatingSystem.h"
#include "tests/unit/support/EventLog.h"

namespace {

using Wait = ProgramRunner::Wait;

constexpr char kDosBox[] = R"(C:\GAMES\BLOOD\DOSBox\dosbox.exe)";

LaunchPlan Plan(std::int32_t mode) {
  LaunchSettings settings;
  settings.m_strGameDirectory = R"(C:\GAMES\BLOOD\)";
  settings.m_nGameMode = mode;
  settings.m_nSkill = 4;
  return PreparePlay(settings);
}

struct ModeCase {
  std::int32_t mode;
  const char* gameCommand;
  Wait wait;
  Wait directWait;
};

// In every mode the game runs inside DOSBox with the plan's own arguments,
// and an add-on game is waited for as long as DOSBox runs.
TEST(StartInDosBox, CarriesEachModesGameAndWait) {
  const ModeCase kCases[] = {
      {kSinglePlayer, "BLOOD.EXE -skill 4", Wait::kNo, Wait::kBriefly},
      {kMultiPlayer, "SETUP.EXE -skill 4", Wait::kNo, Wait::kBriefly},
      {kCrypticSinglePlayer, "BLOOD.EXE -skill 4 -ini cryptic.ini", Wait::kUntilEnded,
       Wait::kUntilEnded},
      {kCrypticMultiPlayer, "SETUP.EXE -skill 4 -ini cryptic.ini", Wait::kUntilEnded,
       Wait::kUntilEnded},
  };
  for (const ModeCase& c : kCases) {
    SCOPED_TRACE(c.gameCommand);
    const LaunchPlan plan = Plan(c.mode);
    const DosBoxStart start = StartInDosBox(plan, kDosBox, std::nullopt);
    ASSERT_TRUE(start.start) << start.refusal.value_or("");
    EXPECT_EQ(start.start->wait, c.wait);
    EXPECT_TRUE(start.start->commandLine.starts_with(std::string("\"") + kDosBox + "\" "));
    EXPECT_NE(start.start->commandLine.find(std::string("-c \"") + c.gameCommand + "\""),
              std::string::npos)
        << start.start->commandLine;
    EXPECT_NE(start.start->commandLine.find(R"(-c "mount c \"C:\GAMES\BLOOD\"")"),
              std::string::npos)
        << start.start->commandLine;
    EXPECT_EQ(DirectDosStart(plan).wait, c.directWait);
    EXPECT_EQ(DirectDosStart(plan).commandLine, plan.commandLine);
  }
}

TEST(StartInDosBox, AShippedConfigurationIsTakenWithoutItsAutoexec) {
  const DosBoxStart start =
      StartInDosBox(Plan(kSinglePlayer), kDosBox, std::string(R"(C:\GAMES\BLOOD\dosbox.conf)"));
  ASSERT_TRUE(start.start);
  EXPECT_NE(start.start->commandLine.find(R"(-conf C:\GAMES\BLOOD\dosbox.conf -noautoexec)"),
            std::string::npos)
      << start.start->commandLine;
}

TEST(StartInDosBox, ALineDosBoxWouldReadAsItsOwnIsRefused) {
  LaunchSettings settings;
  settings.m_strGameDirectory = R"(C:\GAMES\BLOOD\)";
  settings.m_bCustomArt = 1;
  settings.m_strArtFile = "a|b.art";
  const DosBoxStart start = StartInDosBox(PreparePlay(settings), kDosBox, std::nullopt);
  EXPECT_FALSE(start.start);
  ASSERT_TRUE(start.refusal);
  EXPECT_FALSE(start.refusal->empty());
}

TEST(DosRunnerMissing, TellsASystemWithoutDosFromAGameThatFailed) {
  struct Case {
    const char* name;
    bool attempted;
    std::optional<std::uint32_t> startError;
    std::optional<std::uint32_t> exitCode;
    bool missing;
  };
  const Case kCases[] = {
      {"NotAttempted", false, std::nullopt, std::nullopt, false},
      {"BadExeFormat", true, 193, std::nullopt, true},
      {"MachineTypeMismatch", true, 216, std::nullopt, true},
      {"WineWithoutItsRunner", true, 126, std::nullopt, true},
      {"FileNotFound", true, 2, std::nullopt, false},
      {"WineWithoutDosBox", true, std::nullopt, 0xC0000034u, true},
      {"GameEndedAtOnce", true, std::nullopt, 1u, false},
      {"StillRunning", true, std::nullopt, std::nullopt, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    LaunchOutcome outcome;
    outcome.startAttempted = c.attempted;
    if (c.startError) {
      outcome.start = OsStatus::Failure({OsError::Kind::kOther, "refused", *c.startError});
    }
    outcome.exitCode = c.exitCode;
    EXPECT_EQ(DosRunnerMissing(outcome), c.missing);
  }
}

// The art is swapped around the DOSBox run as around the game's own.
TEST(StartInDosBox, AnAddOnPlaySwapsTheArtAroundDosBox) {
  EventLog log;
  RecordingProgramRunner runner(log);
  RecordingFileSystem files(log, RestLayout());
  RecordingFolderLock lock(log);
  FolderContents whileRunning;
  runner.WhileRunning([&] { whileRunning = files.files; });
  const LaunchPlan plan = Plan(kCrypticSinglePlayer);
  const DosBoxStart start = StartInDosBox(plan, kDosBox, std::nullopt);
  ASSERT_TRUE(start.start);

  const LaunchOutcome outcome = LaunchGame(plan, *start.start, runner, files, lock);

  EXPECT_TRUE(outcome.Started());
  EXPECT_EQ(whileRunning, SwappedLayout());
  EXPECT_EQ(files.files, RestLayout());
  EXPECT_NE(
      std::find(log.begin(), log.end(), RunEvent(start.start->commandLine, Wait::kUntilEnded)),
      log.end());
}

}  // namespace
