#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "core/CommandLineComposer.h"
#include "core/LaunchSettings.h"
#include "tests/unit/support/CaseName.h"

namespace {

constexpr const char kGames[] = R"(C:\GAMES\BLOOD\)";
constexpr const char kProgramFiles[] = R"(C:\Program Files\Blood\)";

struct ComposeCase {
  const char* name;
  void (*setUp)(LaunchSettings&);
  std::string line;
  // Checked only where the built-in map step may have touched it.
  std::optional<std::string> mapFileAfter = std::nullopt;
};

void PrintTo(const ComposeCase& c, std::ostream* out) { *out << c.name; }

void InGames(LaunchSettings& s) { s.m_strGameDirectory = kGames; }

const ComposeCase kComposeCases[] = {
    {"WorkedExampleSinglePlayer",
     [](LaunchSettings& s) {
       s.m_strGameDirectory = kGames;
       s.m_nGameMode = 0;
       s.m_bNoMonsters = 1;
       s.m_bCustomArt = 1;
       s.m_strArtFile = "MYART.ART";
       s.m_strPlayerName = "Zed";
       s.m_nSkill = 4;
       s.m_bNoCdAudio = 1;
       s.m_bQuickStart = 1;
     },
     R"(C:\GAMES\BLOOD\blood.exe -nodudes -art MYART.ART -pname Zed -skill 4)"
     R"( -ini blood.ini -nocd -quick)"},
    {"WorkedExampleAddOnMultiPlayer",
     [](LaunchSettings& s) {
       s.m_strGameDirectory = R"(C:\BLOOD\)";
       s.m_nGameMode = 3;
       s.m_bNoMonsters = 1;
       s.m_bCustomMap = 1;
       s.m_strMapFile = "MYMAP.MAP";
       s.m_nSkill = 2;
       s.m_bBroadcast = 1;
     },
     R"(C:\BLOOD\setup.exe -nodudes MYMAP.MAP -broadcast)"},

    {"Defaults", InGames, R"(C:\GAMES\BLOOD\blood.exe)"},
    {"EmptyDirectory", [](LaunchSettings&) {}, "blood.exe"},
    {"EmptyDirectoryMultiPlayer", [](LaunchSettings& s) { s.m_nGameMode = 1; }, "setup.exe"},

    // Only the executable depends on the mode; the add-on's switch is the
    // launch's business, not the composer's.
    {"Mode0",
     [](LaunchSettings& s) {
       InGames(s);
       s.m_nGameMode = 0;
     },
     R"(C:\GAMES\BLOOD\blood.exe)"},
    {"Mode1",
     [](LaunchSettings& s) {
       InGames(s);
       s.m_nGameMode = 1;
     },
     R"(C:\GAMES\BLOOD\setup.exe)"},
    {"Mode2",
     [](LaunchSettings& s) {
       InGames(s);
       s.m_nGameMode = 2;
     },
     R"(C:\GAMES\BLOOD\blood.exe)"},
    {"Mode3",
     [](LaunchSettings& s) {
       InGames(s);
       s.m_nGameMode = 3;
     },
     R"(C:\GAMES\BLOOD\setup.exe)"},
    {"Mode4",
     [](LaunchSettings& s) {
       InGames(s);
       s.m_nGameMode = 4;
     },
     R"(C:\GAMES\BLOOD\setup.exe)"},
    {"ModeMinus1",
     [](LaunchSettings& s) {
       InGames(s);
       s.m_nGameMode = -1;
     },
     R"(C:\GAMES\BLOOD\setup.exe)"},

    {"Skill0",
     [](LaunchSettings& s) {
       InGames(s);
       s.m_nSkill = 0;
     },
     R"(C:\GAMES\BLOOD\blood.exe -skill 0)"},
    {"Skill1",
     [](LaunchSettings& s) {
       InGames(s);
       s.m_nSkill = 1;
     },
     R"(C:\GAMES\BLOOD\blood.exe -skill 1)"},
    {"Skill2",
     [](LaunchSettings& s) {
       InGames(s);
       s.m_nSkill = 2;
     },
     R"(C:\GAMES\BLOOD\blood.exe)"},
    {"Skill3",
     [](LaunchSettings& s) {
       InGames(s);
       s.m_nSkill = 3;
     },
     R"(C:\GAMES\BLOOD\blood.exe -skill 3)"},
    {"Skill4",
     [](LaunchSettings& s) {
       InGames(s);
       s.m_nSkill = 4;
     },
     R"(C:\GAMES\BLOOD\blood.exe -skill 4)"},
    {"Skill5",
     [](LaunchSettings& s) {
       InGames(s);
       s.m_nSkill = 5;
     },
     R"(C:\GAMES\BLOOD\blood.exe)"},
    {"SkillMinus1",
     [](LaunchSettings& s) {
       InGames(s);
       s.m_nSkill = -1;
     },
     R"(C:\GAMES\BLOOD\blood.exe)"},
    {"Skill10",
     [](LaunchSettings& s) {
       InGames(s);
       s.m_nSkill = 10;
     },
     R"(C:\GAMES\BLOOD\blood.exe)"},

    {"FileFlagsWithoutFiles",
     [](LaunchSettings& s) {
       InGames(s);
       s.m_bCustomArt = 1;
       s.m_bCustomSound = 1;
       s.m_bCustomMap = 1;
       s.m_bCustomIni = 1;
       s.m_bCustomResource = 1;
     },
     R"(C:\GAMES\BLOOD\blood.exe)"},
    {"FilesWithoutFlags",
     [](LaunchSettings& s) {
       InGames(s);
       s.m_strArtFile = "A.ART";
       s.m_strSoundFile = "S.SND";
       s.m_strMapFile = "M.MAP";
       s.m_strIniFile = "I.INI";
       s.m_strResourceFile = "R.RFF";
       s.m_strDemoFile = "D.DEM";
     },
     R"(C:\GAMES\BLOOD\blood.exe)"},
    {"PlaybackWithoutDemo",
     [](LaunchSettings& s) {
       InGames(s);
       s.m_bPlayback = 1;
     },
     R"(C:\GAMES\BLOOD\blood.exe -playback )"},
    {"PlaybackWithDemo",
     [](LaunchSettings& s) {
       InGames(s);
       s.m_bPlayback = 1;
       s.m_strDemoFile = "DEMO1.DEM";
     },
     R"(C:\GAMES\BLOOD\blood.exe -playback DEMO1.DEM)"},

    // Every step at once shows the order of the whole table.
    {"EverythingOn",
     [](LaunchSettings& s) {
       InGames(s);
       for (std::int32_t LaunchSettings::*flag :
            {&LaunchSettings::m_bNoMonsters,  &LaunchSettings::m_bCustomResource,
             &LaunchSettings::m_bCustomSound, &LaunchSettings::m_bCustomArt,
             &LaunchSettings::m_bCustomIni,   &LaunchSettings::m_bCustomMap,
             &LaunchSettings::m_bBuiltInMap,  &LaunchSettings::m_bAutoNetStart,
             &LaunchSettings::m_bBroadcast,   &LaunchSettings::m_bNetOptionsFromFile,
             &LaunchSettings::m_bMasterSlave, &LaunchSettings::m_bNetMode,
             &LaunchSettings::m_bNoAutoAim,   &LaunchSettings::m_bNoCdAudio,
             &LaunchSettings::m_bNoDemos,     &LaunchSettings::m_bPlayback,
             &LaunchSettings::m_bQuickStart,  &LaunchSettings::m_bRecordDemo,
             &LaunchSettings::m_bRobustSync,  &LaunchSettings::m_bForceUart}) {
         s.*flag = 1;
       }
       s.m_strArtFile = "A.ART";
       s.m_strSoundFile = "S.SND";
       s.m_strMapFile = "M.MAP";
       s.m_strBuiltInMapTitle = "Deathmatch - Area 15";
       s.m_strIniFile = "X.INI";
       s.m_strResourceFile = "R.RFF";
       s.m_strPlayerName = "Zed";
       s.m_nSkill = 0;
       s.m_strDemoFile = "D.DEM";
     },
     R"(C:\GAMES\BLOOD\blood.exe -nodudes -art A.ART -snd S.SND M.MAP DM3.map -ini X.INI)"
     R"( -rff R.RFF -pname Zed -skill 0 -auto -broadcast -getopt -masterslave -net -noaim)"
     R"( -nocd -nodemo -playback D.DEM -quick -record -robust -8250)",
     "DM3.map"},
    // Without a map or an INI file the game's own INI comes right after the
    // skill and before the network switches.
    {"EverythingButMapAndIni",
     [](LaunchSettings& s) {
       InGames(s);
       for (std::int32_t LaunchSettings::*flag :
            {&LaunchSettings::m_bNoMonsters, &LaunchSettings::m_bCustomResource,
             &LaunchSettings::m_bCustomSound, &LaunchSettings::m_bCustomArt,
             &LaunchSettings::m_bAutoNetStart, &LaunchSettings::m_bBroadcast,
             &LaunchSettings::m_bNetOptionsFromFile, &LaunchSettings::m_bMasterSlave,
             &LaunchSettings::m_bNetMode, &LaunchSettings::m_bNoAutoAim,
             &LaunchSettings::m_bNoCdAudio, &LaunchSettings::m_bNoDemos,
             &LaunchSettings::m_bPlayback, &LaunchSettings::m_bQuickStart,
             &LaunchSettings::m_bRecordDemo, &LaunchSettings::m_bRobustSync,
             &LaunchSettings::m_bForceUart}) {
         s.*flag = 1;
       }
       s.m_strArtFile = "A.ART";
       s.m_strSoundFile = "S.SND";
       s.m_strResourceFile = "R.RFF";
       s.m_strPlayerName = "Zed";
       s.m_nSkill = 0;
       s.m_strDemoFile = "D.DEM";
     },
     R"(C:\GAMES\BLOOD\blood.exe -nodudes -art A.ART -snd S.SND -rff R.RFF -pname Zed -skill 0)"
     R"( -ini blood.ini -auto -broadcast -getopt -masterslave -net -noaim -nocd -nodemo)"
     R"( -playback D.DEM -quick -record -robust -8250)"},

    // The game's own INI for a game without monsters, unless the line
    // already names a map or an INI in exactly these cases.
    {"NoMonstersAlone",
     [](LaunchSettings& s) {
       InGames(s);
       s.m_bNoMonsters = 1;
     },
     R"(C:\GAMES\BLOOD\blood.exe -nodudes -ini blood.ini)"},
    {"NoMonstersPlayerGemini",
     [](LaunchSettings& s) {
       InGames(s);
       s.m_bNoMonsters = 1;
       s.m_strPlayerName = "Gemini";
     },
     R"(C:\GAMES\BLOOD\blood.exe -nodudes -pname Gemini)"},
    {"NoMonstersMixedCaseMapFile",
     [](LaunchSettings& s) {
       InGames(s);
       s.m_bNoMonsters = 1;
       s.m_bCustomMap = 1;
       s.m_strMapFile = "level.Map";
     },
     R"(C:\GAMES\BLOOD\blood.exe -nodudes level.Map -ini blood.ini)"},
    {"NoMonstersUpperCaseMapFile",
     [](LaunchSettings& s) {
       InGames(s);
       s.m_bNoMonsters = 1;
       s.m_bCustomMap = 1;
       s.m_strMapFile = "MYMAP.MAP";
     },
     R"(C:\GAMES\BLOOD\blood.exe -nodudes MYMAP.MAP)"},
    {"NoMonstersLowerCaseMapFile",
     [](LaunchSettings& s) {
       InGames(s);
       s.m_bNoMonsters = 1;
       s.m_bCustomMap = 1;
       s.m_strMapFile = "e1m1.map";
     },
     R"(C:\GAMES\BLOOD\blood.exe -nodudes e1m1.map)"},
    {"NoMonstersCustomIni",
     [](LaunchSettings& s) {
       InGames(s);
       s.m_bNoMonsters = 1;
       s.m_bCustomIni = 1;
       s.m_strIniFile = "my.cfg";
     },
     R"(C:\GAMES\BLOOD\blood.exe -nodudes -ini my.cfg)"},
    {"NoMonstersArtFileHoldsIni",
     [](LaunchSettings& s) {
       InGames(s);
       s.m_bNoMonsters = 1;
       s.m_bCustomArt = 1;
       s.m_strArtFile = "mini.art";
     },
     R"(C:\GAMES\BLOOD\blood.exe -nodudes -art mini.art)"},
    {"NoMonstersDirectoryHoldsIni",
     [](LaunchSettings& s) {
       s.m_strGameDirectory = R"(C:\Mini\)";
       s.m_bNoMonsters = 1;
     },
     R"(C:\Mini\blood.exe -nodudes)"},
    {"NoMonstersDirectoryHoldsUpperCaseIni",
     [](LaunchSettings& s) {
       s.m_strGameDirectory = R"(C:\INI\)";
       s.m_bNoMonsters = 1;
     },
     R"(C:\INI\blood.exe -nodudes)"},
    {"NoMonstersDirectoryHoldsMap",
     [](LaunchSettings& s) {
       s.m_strGameDirectory = R"(C:\bitmap\)";
       s.m_bNoMonsters = 1;
     },
     R"(C:\bitmap\blood.exe -nodudes)"},
    {"NoMonstersDirectoryHoldsMixedCaseIni",
     [](LaunchSettings& s) {
       s.m_strGameDirectory = R"(C:\Ini\)";
       s.m_bNoMonsters = 1;
     },
     R"(C:\Ini\blood.exe -nodudes -ini blood.ini)"},
    {"NoMonstersLaterSwitchesNotSearched",
     [](LaunchSettings& s) {
       InGames(s);
       s.m_bNoMonsters = 1;
       s.m_bPlayback = 1;
       s.m_strDemoFile = "INI.map";
     },
     R"(C:\GAMES\BLOOD\blood.exe -nodudes -ini blood.ini -playback INI.map)"},
    {"NoMonstersOff",
     [](LaunchSettings& s) {
       InGames(s);
       s.m_bNoCdAudio = 1;
     },
     R"(C:\GAMES\BLOOD\blood.exe -nocd)"},
    // Any value but 0 sets the flag, but the INI rule asks for exactly 1.
    {"NoMonstersTwo",
     [](LaunchSettings& s) {
       InGames(s);
       s.m_bNoMonsters = 2;
     },
     R"(C:\GAMES\BLOOD\blood.exe -nodudes)"},

    {"BuiltInMapWithoutMapFile",
     [](LaunchSettings& s) {
       InGames(s);
       s.m_bBuiltInMap = 1;
       s.m_strBuiltInMapTitle = "Deathmatch - Area 15";
     },
     R"(C:\GAMES\BLOOD\blood.exe)", ""},
    {"BuiltInMapValidTitle",
     [](LaunchSettings& s) {
       InGames(s);
       s.m_bBuiltInMap = 1;
       s.m_strMapFile = "old.map";
       s.m_strBuiltInMapTitle = "Blood Bath - Click!";
     },
     R"(C:\GAMES\BLOOD\blood.exe bb5.map)", "bb5.map"},
    {"BuiltInMapUnknownTitle",
     [](LaunchSettings& s) {
       InGames(s);
       s.m_bBuiltInMap = 1;
       s.m_strMapFile = "old.map";
       s.m_strBuiltInMapTitle = "Blood Bath - click!";
     },
     R"(C:\GAMES\BLOOD\blood.exe )", ""},
    {"BuiltInMapFlagOff",
     [](LaunchSettings& s) {
       InGames(s);
       s.m_strMapFile = "PICK.MAP";
       s.m_strBuiltInMapTitle = "Blood Bath - Click!";
     },
     R"(C:\GAMES\BLOOD\blood.exe)", "PICK.MAP"},
    {"BothMapFlags",
     [](LaunchSettings& s) {
       InGames(s);
       s.m_bCustomMap = 1;
       s.m_bBuiltInMap = 1;
       s.m_strMapFile = "PICK.MAP";
       s.m_strBuiltInMapTitle = "Deathmatch - Area 15";
     },
     R"(C:\GAMES\BLOOD\blood.exe PICK.MAP DM3.map)", "DM3.map"},
    {"BothMapFlagsUnknownTitle",
     [](LaunchSettings& s) {
       InGames(s);
       s.m_bCustomMap = 1;
       s.m_bBuiltInMap = 1;
       s.m_strMapFile = "PICK.MAP";
       s.m_strBuiltInMapTitle = "Area 15";
     },
     R"(C:\GAMES\BLOOD\blood.exe PICK.MAP )", ""},

    // A directory with a blank quotes the program's path, in every mode,
    // and nothing else.
    {"BlankDirectoryMode0",
     [](LaunchSettings& s) {
       s.m_strGameDirectory = kProgramFiles;
       s.m_bNoCdAudio = 1;
     },
     R"("C:\Program Files\Blood\blood.exe" -nocd)"},
    {"BlankDirectoryMode1",
     [](LaunchSettings& s) {
       s.m_strGameDirectory = kProgramFiles;
       s.m_nGameMode = 1;
       s.m_bNoCdAudio = 1;
     },
     R"("C:\Program Files\Blood\setup.exe" -nocd)"},
    {"BlankDirectoryMode2",
     [](LaunchSettings& s) {
       s.m_strGameDirectory = kProgramFiles;
       s.m_nGameMode = 2;
       s.m_bNoCdAudio = 1;
     },
     R"("C:\Program Files\Blood\blood.exe" -nocd)"},
    {"BlankDirectoryMode3",
     [](LaunchSettings& s) {
       s.m_strGameDirectory = kProgramFiles;
       s.m_nGameMode = 3;
       s.m_bNoCdAudio = 1;
     },
     R"("C:\Program Files\Blood\setup.exe" -nocd)"},
    {"BlankDirectoryNoMonsters",
     [](LaunchSettings& s) {
       s.m_strGameDirectory = kProgramFiles;
       s.m_bNoMonsters = 1;
     },
     R"("C:\Program Files\Blood\blood.exe" -nodudes -ini blood.ini)"},
    {"BlankRelativeDirectory", [](LaunchSettings& s) { s.m_strGameDirectory = R"(My Games\)"; },
     R"("My Games\blood.exe")"},
    {"BlankOnlyInValues",
     [](LaunchSettings& s) {
       InGames(s);
       s.m_bCustomArt = 1;
       s.m_strArtFile = "MY ART.ART";
       s.m_strPlayerName = "Al Bo";
     },
     R"(C:\GAMES\BLOOD\blood.exe -art MY ART.ART -pname Al Bo)"},
    // Escaping belongs to the command interpreter's side; the line itself
    // carries the record's values as they are.
    {"OperatorsInValuesVerbatim",
     [](LaunchSettings& s) {
       InGames(s);
       s.m_bCustomArt = 1;
       s.m_strArtFile = "a&b%1.art";
     },
     R"(C:\GAMES\BLOOD\blood.exe -art a&b%1.art)"},
};

class ComposeTest : public ::testing::TestWithParam<ComposeCase> {};

// Every case starts from a stale line, which must leave no trace.
TEST_P(ComposeTest, ComposesLine) {
  LaunchSettings settings;
  settings.m_strCommandLine = R"(C:\OLD\setup.exe -net -ini INI.INI)";
  GetParam().setUp(settings);

  ComposeCommandLine(settings);

  EXPECT_EQ(settings.m_strCommandLine, GetParam().line);
  if (GetParam().mapFileAfter) {
    EXPECT_EQ(settings.m_strMapFile, *GetParam().mapFileAfter);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ComposeTest, ::testing::ValuesIn(kComposeCases), CaseName());

// Each switch that hangs on one flag alone, so that two switches swapped
// between their flags cannot pass as a correct order.
TEST(ComposeSwitches, EachFlagAddsItsOwnSwitch) {
  struct FlagSwitch {
    std::int32_t LaunchSettings::*flag;
    const char* text;
  };
  const FlagSwitch kSwitches[] = {
      {&LaunchSettings::m_bAutoNetStart, " -auto"},
      {&LaunchSettings::m_bBroadcast, " -broadcast"},
      {&LaunchSettings::m_bNetOptionsFromFile, " -getopt"},
      {&LaunchSettings::m_bMasterSlave, " -masterslave"},
      {&LaunchSettings::m_bNetMode, " -net"},
      {&LaunchSettings::m_bNoAutoAim, " -noaim"},
      {&LaunchSettings::m_bNoCdAudio, " -nocd"},
      {&LaunchSettings::m_bNoDemos, " -nodemo"},
      {&LaunchSettings::m_bQuickStart, " -quick"},
      {&LaunchSettings::m_bRecordDemo, " -record"},
      {&LaunchSettings::m_bRobustSync, " -robust"},
      {&LaunchSettings::m_bForceUart, " -8250"},
      // Not a map or an INI: the line stays as it is.
      {&LaunchSettings::m_bCustomMap, ""},
      {&LaunchSettings::m_bBuiltInMap, ""},
      {&LaunchSettings::m_bCustomIni, ""},
  };
  for (const FlagSwitch& entry : kSwitches) {
    SCOPED_TRACE(entry.text);
    LaunchSettings settings;
    settings.m_strGameDirectory = kGames;
    settings.*entry.flag = 1;
    ComposeCommandLine(settings);
    EXPECT_EQ(settings.m_strCommandLine, std::string(R"(C:\GAMES\BLOOD\blood.exe)") + entry.text);
  }
}

TEST(ComposeSwitches, EachFileFlagAddsItsSwitchAndFile) {
  struct FileSwitch {
    std::int32_t LaunchSettings::*flag;
    std::string LaunchSettings::*file;
    const char* expected;
  };
  const FileSwitch kSwitches[] = {
      {&LaunchSettings::m_bCustomArt, &LaunchSettings::m_strArtFile, " -art F.X"},
      {&LaunchSettings::m_bCustomSound, &LaunchSettings::m_strSoundFile, " -snd F.X"},
      {&LaunchSettings::m_bCustomMap, &LaunchSettings::m_strMapFile, " F.X"},
      {&LaunchSettings::m_bCustomIni, &LaunchSettings::m_strIniFile, " -ini F.X"},
      {&LaunchSettings::m_bCustomResource, &LaunchSettings::m_strResourceFile, " -rff F.X"},
      {&LaunchSettings::m_bPlayback, &LaunchSettings::m_strDemoFile, " -playback F.X"},
  };
  for (const FileSwitch& entry : kSwitches) {
    SCOPED_TRACE(entry.expected);
    LaunchSettings settings;
    settings.m_strGameDirectory = kGames;
    settings.*entry.flag = 1;
    settings.*entry.file = "F.X";
    ComposeCommandLine(settings);
    EXPECT_EQ(settings.m_strCommandLine,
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
