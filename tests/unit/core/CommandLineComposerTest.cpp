#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/CommandLineComposer.h"
#include "core/LaunchPlan.h"
#include "core/LaunchSettings.h"
#include "core/NetworkGame.h"
#include "core/PortLine.h"
#include "tests/unit/core/ComposeCases.h"
#include "tests/unit/support/CaseName.h"
#include "tests/unit/support/PortOracle.h"
#include "tests/unit/support/RazeOracle.h"
#include "tests/unit/support/SettingsDescription.h"

namespace {

using namespace compose_cases;

class ComposeTest : public ::testing::TestWithParam<ComposeCase> {};

TEST_P(ComposeTest, ComposesLine) {
  const LaunchSettings settings = Composed(GetParam().fields);

  EXPECT_EQ(settings.m_strCommandLine, GetParam().line);
  if (GetParam().mapFileAfter) {
    EXPECT_EQ(settings.m_strMapFile, *GetParam().mapFileAfter);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ComposeTest, ::testing::ValuesIn(kComposeCases), CaseName());

// Only the executable depends on the mode; the add-on's switch is the
// launch's business, not the composer's.
struct ModeCase {
  const char* name;
  std::int32_t mode;
  const char* line;
  const char* lineInBlankDirectory;
};

void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }

const ModeCase kModeCases[] = {
    {"Mode0", 0, R"(C:\GAMES\BLOOD\blood.exe)", R"("C:\Program Files\Blood\blood.exe" -nocd)"},
    {"Mode1", 1, R"(C:\GAMES\BLOOD\setup.exe)", R"("C:\Program Files\Blood\setup.exe" -nocd)"},
    {"Mode2", 2, R"(C:\GAMES\BLOOD\blood.exe)", R"("C:\Program Files\Blood\blood.exe" -nocd)"},
    {"Mode3", 3, R"(C:\GAMES\BLOOD\setup.exe)", R"("C:\Program Files\Blood\setup.exe" -nocd)"},
    {"Mode4", 4, R"(C:\GAMES\BLOOD\setup.exe)", R"("C:\Program Files\Blood\setup.exe" -nocd)"},
    {"ModeMinus1", -1, R"(C:\GAMES\BLOOD\setup.exe)",
     R"("C:\Program Files\Blood\setup.exe" -nocd)"},
};

class ComposeModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ComposeModeTest, StartsTheModesExecutable) {
  EXPECT_EQ(Composed({{&S::m_nGameMode, GetParam().mode}}).m_strCommandLine, GetParam().line);
}

// In every mode the quotes hold the program's path and close before the
// first switch.
TEST_P(ComposeModeTest, QuotesTheProgramInABlankDirectory) {
  EXPECT_EQ(Composed({{&S::m_strGameDirectory, kProgramFiles},
                      {&S::m_nGameMode, GetParam().mode},
                      {&S::m_bNoCdAudio, 1}})
                .m_strCommandLine,
            GetParam().lineInBlankDirectory);
}

INSTANTIATE_TEST_SUITE_P(Modes, ComposeModeTest, ::testing::ValuesIn(kModeCases), CaseName());

// The default skill and the values the game does not know add nothing.
struct SkillCase {
  const char* name;
  std::int32_t skill;
  const char* line;
};

void PrintTo(const SkillCase& c, std::ostream* out) { *out << c.name; }

const SkillCase kSkillCases[] = {
    {"Skill0", 0, R"(C:\GAMES\BLOOD\blood.exe -skill 0)"},
    {"Skill1", 1, R"(C:\GAMES\BLOOD\blood.exe -skill 1)"},
    {"Skill2", 2, R"(C:\GAMES\BLOOD\blood.exe)"},
    {"Skill3", 3, R"(C:\GAMES\BLOOD\blood.exe -skill 3)"},
    {"Skill4", 4, R"(C:\GAMES\BLOOD\blood.exe -skill 4)"},
    {"Skill5", 5, R"(C:\GAMES\BLOOD\blood.exe)"},
    {"SkillMinus1", -1, R"(C:\GAMES\BLOOD\blood.exe)"},
    {"Skill10", 10, R"(C:\GAMES\BLOOD\blood.exe)"},
};

class ComposeSkillTest : public ::testing::TestWithParam<SkillCase> {};

TEST_P(ComposeSkillTest, AddsTheSkillTheGameKnows) {
  EXPECT_EQ(Composed({{&S::m_nSkill, GetParam().skill}}).m_strCommandLine, GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Skills, ComposeSkillTest, ::testing::ValuesIn(kSkillCases), CaseName());

// What each flag adds when it is set alone, written from what the game
// expects rather than from the composer's own table, so that two switches
// swapped between their flags cannot pass as a correct order. A file flag
// without its file adds nothing; a playback without a demo keeps its blank.
struct FlagAlone {
  std::int32_t S::*flag;
  const char* added;
};

const FlagAlone kFlagsAlone[] = {
    {&S::m_bNoMonsters, " -nodudes -ini blood.ini"},
    {&S::m_bCustomResource, ""},
    {&S::m_bCustomSound, ""},
    {&S::m_bCustomArt, ""},
    {&S::m_bCustomIni, ""},
    {&S::m_bCustomMap, ""},
    {&S::m_bBuiltInMap, ""},
    {&S::m_bAutoNetStart, " -auto"},
    {&S::m_bBroadcast, " -broadcast"},
    {&S::m_bNetOptionsFromFile, " -getopt"},
    {&S::m_bMasterSlave, " -masterslave"},
    {&S::m_bNetMode, " -net"},
    {&S::m_bNoAutoAim, " -noaim"},
    {&S::m_bNoCdAudio, " -nocd"},
    {&S::m_bNoDemos, " -nodemo"},
    {&S::m_bPlayback, " -playback "},
    {&S::m_bQuickStart, " -quick"},
    {&S::m_bRecordDemo, " -record"},
    {&S::m_bRobustSync, " -robust"},
    {&S::m_bForceUart, " -8250"},
};

std::string FlagName(std::int32_t S::*flag) {
  for (const FlagField& field : kFlagFields) {
    if (field.member == flag) {
      return field.name;
    }
  }
  return "a flag the record does not declare";
}

// The flags come from the record's own list: a flag added to the record
// fails here until the table says what it adds, and the table may name no
// flag that the list lacks.
TEST(ComposeSwitches, EachFlagAddsItsOwnSwitch) {
  for (std::int32_t S::*flag : LaunchSettingsFlags) {
    SCOPED_TRACE(FlagName(flag));
    const auto isFlag = [flag](const FlagAlone& row) { return row.flag == flag; };
    const auto rows = std::count_if(std::begin(kFlagsAlone), std::end(kFlagsAlone), isFlag);
    EXPECT_EQ(rows, 1) << "rows for this flag";
    if (rows == 0) {
      continue;
    }
    const FlagAlone& row = *std::find_if(std::begin(kFlagsAlone), std::end(kFlagsAlone), isFlag);
    EXPECT_EQ(Composed({{flag, 1}}).m_strCommandLine,
              std::string(R"(C:\GAMES\BLOOD\blood.exe)") + row.added);
  }
  for (const FlagAlone& row : kFlagsAlone) {
    EXPECT_EQ(std::count(LaunchSettingsFlags.begin(), LaunchSettingsFlags.end(), row.flag), 1)
        << FlagName(row.flag) << " in the record's list of flags";
  }
}

TEST(ComposeSwitches, EachFileFlagAddsItsSwitchAndFile) {
  struct FileSwitch {
    std::int32_t S::*flag;
    std::string S::*file;
    const char* expected;
  };
  const FileSwitch kSwitches[] = {
      {&S::m_bCustomArt, &S::m_strArtFile, " -art F.X"},
      {&S::m_bCustomSound, &S::m_strSoundFile, " -snd F.X"},
      {&S::m_bCustomMap, &S::m_strMapFile, " F.X"},
      {&S::m_bCustomIni, &S::m_strIniFile, " -ini F.X"},
      {&S::m_bCustomResource, &S::m_strResourceFile, " -rff F.X"},
      {&S::m_bPlayback, &S::m_strDemoFile, " -playback F.X"},
  };
  for (const FileSwitch& entry : kSwitches) {
    SCOPED_TRACE(entry.expected);
    EXPECT_EQ(Composed({{entry.flag, 1}, {entry.file, "F.X"}}).m_strCommandLine,
              std::string(R"(C:\GAMES\BLOOD\blood.exe)") + entry.expected);
  }
}

TEST(ComposeLifecycle, AddOnSwitchOfAPreviousPlayDoesNotSurvive) {
  LaunchSettings settings;
  settings.m_strGameDirectory = kGames;
  settings.m_nGameMode = 2;
  settings.m_bNoCdAudio = 1;
  ComposeCommandLine(settings);
  const std::string first = settings.m_strCommandLine;
  settings.m_strCommandLine += " -ini cryptic.ini";

  ComposeCommandLine(settings);

  EXPECT_EQ(settings.m_strCommandLine, first);
  EXPECT_EQ(settings.m_strCommandLine, R"(C:\GAMES\BLOOD\blood.exe -nocd)");
}

// The lookup of the first composition emptied the map file, so the second
// one no longer runs it and drops the lone blank.
TEST(ComposeLifecycle, UnknownBuiltInTitleChangesTheNextComposition) {
  LaunchSettings settings;
  settings.m_strGameDirectory = kGames;
  settings.m_bBuiltInMap = 1;
  settings.m_strMapFile = "PICK.MAP";
  settings.m_strBuiltInMapTitle = "not a title";

  ComposeCommandLine(settings);
  EXPECT_EQ(settings.m_strCommandLine, R"(C:\GAMES\BLOOD\blood.exe )");
  ComposeCommandLine(settings);
  EXPECT_EQ(settings.m_strCommandLine, R"(C:\GAMES\BLOOD\blood.exe)");
}

// The lookup replaces the picked map in the middle of the composition, and
// the line carries the built-in map's file.
TEST(ComposeLifecycle, BuiltInMapReplacesThePickedMap) {
  LaunchSettings settings;
  settings.m_strGameDirectory = kGames;
  settings.m_bBuiltInMap = 1;
  settings.m_bNoCdAudio = 1;
  settings.m_strMapFile = "PICK.MAP";
  settings.m_strBuiltInMapTitle = "Deathmatch - Power!";

  ComposeCommandLine(settings);

  EXPECT_EQ(settings.m_strCommandLine, R"(C:\GAMES\BLOOD\blood.exe DM2.map -nocd)");
  EXPECT_EQ(settings.m_strMapFile, "DM2.map");
}

}  // namespace
