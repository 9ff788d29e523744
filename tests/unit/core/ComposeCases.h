// The composer's cases: choices in the record, each with the line the DOS
// game is to be given for them. The composer's tests check that line; the
// source ports' tests read every case back through each port.
#ifndef QUENTHRA_TESTS_UNIT_CORE_COMPOSECASES_H
#define QUENTHRA_TESTS_UNIT_CORE_COMPOSECASES_H

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/CommandLineComposer.h"
#include "core/LaunchSettings.h"

namespace compose_cases {

using S = LaunchSettings;

inline constexpr const char kGames[] = R"(C:\GAMES\BLOOD\)";
inline constexpr const char kProgramFiles[] = R"(C:\Program Files\Blood\)";

// One field of the record and the value a case gives it.
class Field {
 public:
  Field(std::int32_t S::*number, std::int32_t value) : number_(number), numberValue_(value) {}
  Field(std::string S::*text, std::string value) : text_(text), textValue_(std::move(value)) {}

  void ApplyTo(LaunchSettings& settings) const {
    if (number_ != nullptr) {
      settings.*number_ = numberValue_;
    } else {
      settings.*text_ = textValue_;
    }
  }

 private:
  std::int32_t S::*number_ = nullptr;
  std::int32_t numberValue_ = 0;
  std::string S::*text_ = nullptr;
  std::string textValue_;
};

using Fields = std::vector<Field>;

// Every composition starts from a stale line, which must leave no trace, in
// the game directory unless the fields name another.
inline LaunchSettings Composed(const Fields& fields) {
  LaunchSettings settings;
  settings.m_strCommandLine = R"(C:\OLD\setup.exe -net -ini INI.INI)";
  settings.m_strGameDirectory = kGames;
  for (const Field& field : fields) {
    field.ApplyTo(settings);
  }
  ComposeCommandLine(settings);
  return settings;
}

// Every flag set, then the fields given, which may clear some again.
inline Fields EveryFlagAnd(const Fields& fields) {
  Fields all;
  for (std::int32_t S::*flag : LaunchSettingsFlags) {
    all.emplace_back(flag, 1);
  }
  all.insert(all.end(), fields.begin(), fields.end());
  return all;
}

struct ComposeCase {
  const char* name;
  Fields fields;
  std::string line;
  // Checked only where the built-in map step may have touched it.
  std::optional<std::string> mapFileAfter = std::nullopt;
};

inline void PrintTo(const ComposeCase& c, std::ostream* out) { *out << c.name; }

inline const ComposeCase kComposeCases[] = {
    {"WorkedExampleSinglePlayer",
     {{&S::m_nGameMode, 0},
      {&S::m_bNoMonsters, 1},
      {&S::m_bCustomArt, 1},
      {&S::m_strArtFile, "MYART.ART"},
      {&S::m_strPlayerName, "Zed"},
      {&S::m_nSkill, 4},
      {&S::m_bNoCdAudio, 1},
      {&S::m_bQuickStart, 1}},
     R"(C:\GAMES\BLOOD\blood.exe -nodudes -art MYART.ART -pname Zed -skill 4)"
     R"( -ini blood.ini -nocd -quick)"},
    {"WorkedExampleAddOnMultiPlayer",
     {{&S::m_strGameDirectory, R"(C:\BLOOD\)"},
      {&S::m_nGameMode, 3},
      {&S::m_bNoMonsters, 1},
      {&S::m_bCustomMap, 1},
      {&S::m_strMapFile, "MYMAP.MAP"},
      {&S::m_nSkill, 2},
      {&S::m_bBroadcast, 1}},
     R"(C:\BLOOD\setup.exe -nodudes MYMAP.MAP -broadcast)"},

    {"Defaults", {}, R"(C:\GAMES\BLOOD\blood.exe)"},
    {"EmptyDirectory", {{&S::m_strGameDirectory, ""}}, "blood.exe"},
    {"EmptyDirectoryMultiPlayer",
     {{&S::m_strGameDirectory, ""}, {&S::m_nGameMode, 1}},
     "setup.exe"},

    {"FileFlagsWithoutFiles",
     {{&S::m_bCustomArt, 1},
      {&S::m_bCustomSound, 1},
      {&S::m_bCustomMap, 1},
      {&S::m_bCustomIni, 1},
      {&S::m_bCustomResource, 1}},
     R"(C:\GAMES\BLOOD\blood.exe)"},
    {"FilesWithoutFlags",
     {{&S::m_strArtFile, "A.ART"},
      {&S::m_strSoundFile, "S.SND"},
      {&S::m_strMapFile, "M.MAP"},
      {&S::m_strIniFile, "I.INI"},
      {&S::m_strResourceFile, "R.RFF"},
      {&S::m_strDemoFile, "D.DEM"}},
     R"(C:\GAMES\BLOOD\blood.exe)"},
    {"PlaybackWithoutDemo", {{&S::m_bPlayback, 1}}, R"(C:\GAMES\BLOOD\blood.exe -playback )"},
    {"PlaybackWithDemo",
     {{&S::m_bPlayback, 1}, {&S::m_strDemoFile, "DEMO1.DEM"}},
     R"(C:\GAMES\BLOOD\blood.exe -playback DEMO1.DEM)"},

    // Every step at once shows the order of the whole table.
    {"EverythingOn",
     EveryFlagAnd({{&S::m_strArtFile, "A.ART"},
                   {&S::m_strSoundFile, "S.SND"},
                   {&S::m_strMapFile, "M.MAP"},
                   {&S::m_strBuiltInMapTitle, "Deathmatch - Area 15"},
                   {&S::m_strIniFile, "X.INI"},
                   {&S::m_strResourceFile, "R.RFF"},
                   {&S::m_strPlayerName, "Zed"},
                   {&S::m_nSkill, 0},
                   {&S::m_strDemoFile, "D.DEM"}}),
     R"(C:\GAMES\BLOOD\blood.exe -nodudes -art A.ART -snd S.SND M.MAP DM3.map -ini X.INI)"
     R"( -rff R.RFF -pname Zed -skill 0 -auto -broadcast -getopt -masterslave -net -noaim)"
     R"( -nocd -nodemo -playback D.DEM -quick -record -robust -8250)",
     "DM3.map"},
    // Without a map or an INI file the game's own INI comes right after the
    // skill and before the network switches.
    {"EverythingButMapAndIni",
     EveryFlagAnd({{&S::m_bCustomIni, 0},
                   {&S::m_bCustomMap, 0},
                   {&S::m_bBuiltInMap, 0},
                   {&S::m_strArtFile, "A.ART"},
                   {&S::m_strSoundFile, "S.SND"},
                   {&S::m_strResourceFile, "R.RFF"},
                   {&S::m_strPlayerName, "Zed"},
                   {&S::m_nSkill, 0},
                   {&S::m_strDemoFile, "D.DEM"}}),
     R"(C:\GAMES\BLOOD\blood.exe -nodudes -art A.ART -snd S.SND -rff R.RFF -pname Zed -skill 0)"
     R"( -ini blood.ini -auto -broadcast -getopt -masterslave -net -noaim -nocd -nodemo)"
     R"( -playback D.DEM -quick -record -robust -8250)"},

    // The game's own INI for a game without monsters, unless the line
    // already names a map or an INI in exactly these cases.
    {"NoMonstersAlone",
     {{&S::m_bNoMonsters, 1}},
     R"(C:\GAMES\BLOOD\blood.exe -nodudes -ini blood.ini)"},
    {"NoMonstersPlayerGemini",
     {{&S::m_bNoMonsters, 1}, {&S::m_strPlayerName, "Gemini"}},
     R"(C:\GAMES\BLOOD\blood.exe -nodudes -pname Gemini)"},
    {"NoMonstersMixedCaseMapFile",
     {{&S::m_bNoMonsters, 1}, {&S::m_bCustomMap, 1}, {&S::m_strMapFile, "level.Map"}},
     R"(C:\GAMES\BLOOD\blood.exe -nodudes level.Map -ini blood.ini)"},
    {"NoMonstersUpperCaseMapFile",
     {{&S::m_bNoMonsters, 1}, {&S::m_bCustomMap, 1}, {&S::m_strMapFile, "MYMAP.MAP"}},
     R"(C:\GAMES\BLOOD\blood.exe -nodudes MYMAP.MAP)"},
    {"NoMonstersLowerCaseMapFile",
     {{&S::m_bNoMonsters, 1}, {&S::m_bCustomMap, 1}, {&S::m_strMapFile, "e1m1.map"}},
     R"(C:\GAMES\BLOOD\blood.exe -nodudes e1m1.map)"},
    {"NoMonstersCustomIni",
     {{&S::m_bNoMonsters, 1}, {&S::m_bCustomIni, 1}, {&S::m_strIniFile, "my.cfg"}},
     R"(C:\GAMES\BLOOD\blood.exe -nodudes -ini my.cfg)"},
    {"NoMonstersArtFileHoldsIni",
     {{&S::m_bNoMonsters, 1}, {&S::m_bCustomArt, 1}, {&S::m_strArtFile, "mini.art"}},
     R"(C:\GAMES\BLOOD\blood.exe -nodudes -art mini.art)"},
    {"NoMonstersDirectoryHoldsIni",
     {{&S::m_strGameDirectory, R"(C:\Mini\)"}, {&S::m_bNoMonsters, 1}},
     R"(C:\Mini\blood.exe -nodudes)"},
    {"NoMonstersDirectoryHoldsUpperCaseIni",
     {{&S::m_strGameDirectory, R"(C:\INI\)"}, {&S::m_bNoMonsters, 1}},
     R"(C:\INI\blood.exe -nodudes)"},
    {"NoMonstersDirectoryHoldsMap",
     {{&S::m_strGameDirectory, R"(C:\bitmap\)"}, {&S::m_bNoMonsters, 1}},
     R"(C:\bitmap\blood.exe -nodudes)"},
    {"NoMonstersDirectoryHoldsMixedCaseIni",
     {{&S::m_strGameDirectory, R"(C:\Ini\)"}, {&S::m_bNoMonsters, 1}},
     R"(C:\Ini\blood.exe -nodudes -ini blood.ini)"},
    {"NoMonstersLaterSwitchesNotSearched",
     {{&S::m_bNoMonsters, 1}, {&S::m_bPlayback, 1}, {&S::m_strDemoFile, "INI.map"}},
     R"(C:\GAMES\BLOOD\blood.exe -nodudes -ini blood.ini -playback INI.map)"},
    {"NoMonstersOff", {{&S::m_bNoCdAudio, 1}}, R"(C:\GAMES\BLOOD\blood.exe -nocd)"},
    // Any value but 0 sets the flag, but the INI rule asks for exactly 1.
    {"NoMonstersTwo", {{&S::m_bNoMonsters, 2}}, R"(C:\GAMES\BLOOD\blood.exe -nodudes)"},

    {"BuiltInMapWithoutMapFile",
     {{&S::m_bBuiltInMap, 1}, {&S::m_strBuiltInMapTitle, "Deathmatch - Area 15"}},
     R"(C:\GAMES\BLOOD\blood.exe)",
     ""},
    {"BuiltInMapValidTitle",
     {{&S::m_bBuiltInMap, 1},
      {&S::m_strMapFile, "old.map"},
      {&S::m_strBuiltInMapTitle, "Blood Bath - Click!"}},
     R"(C:\GAMES\BLOOD\blood.exe bb5.map)",
     "bb5.map"},
    {"BuiltInMapUnknownTitle",
     {{&S::m_bBuiltInMap, 1},
      {&S::m_strMapFile, "old.map"},
      {&S::m_strBuiltInMapTitle, "Blood Bath - click!"}},
     R"(C:\GAMES\BLOOD\blood.exe )",
     ""},
    {"BuiltInMapFlagOff",
     {{&S::m_strMapFile, "PICK.MAP"}, {&S::m_strBuiltInMapTitle, "Blood Bath - Click!"}},
     R"(C:\GAMES\BLOOD\blood.exe)",
     "PICK.MAP"},
    {"BothMapFlags",
     {{&S::m_bCustomMap, 1},
      {&S::m_bBuiltInMap, 1},
      {&S::m_strMapFile, "PICK.MAP"},
      {&S::m_strBuiltInMapTitle, "Deathmatch - Area 15"}},
     R"(C:\GAMES\BLOOD\blood.exe PICK.MAP DM3.map)",
     "DM3.map"},
    {"BothMapFlagsUnknownTitle",
     {{&S::m_bCustomMap, 1},
      {&S::m_bBuiltInMap, 1},
      {&S::m_strMapFile, "PICK.MAP"},
      {&S::m_strBuiltInMapTitle, "Area 15"}},
     R"(C:\GAMES\BLOOD\blood.exe PICK.MAP )",
     ""},

    // A directory with a blank quotes the program's path and nothing else.
    {"BlankDirectoryNoMonsters",
     {{&S::m_strGameDirectory, kProgramFiles}, {&S::m_bNoMonsters, 1}},
     R"("C:\Program Files\Blood\blood.exe" -nodudes -ini blood.ini)"},
    {"BlankRelativeDirectory",
     {{&S::m_strGameDirectory, R"(My Games\)"}},
     R"("My Games\blood.exe")"},
    {"BlankOnlyInValues",
     {{&S::m_bCustomArt, 1}, {&S::m_strArtFile, "MY ART.ART"}, {&S::m_strPlayerName, "Al Bo"}},
     R"(C:\GAMES\BLOOD\blood.exe -art MY ART.ART -pname Al Bo)"},
    {"BlanksInEveryValue",
     {{&S::m_bCustomArt, 1},
      {&S::m_strArtFile, "MY ART.ART"},
      {&S::m_bCustomSound, 1},
      {&S::m_strSoundFile, "my sounds.rff"},
      {&S::m_bCustomMap, 1},
      {&S::m_strMapFile, "my map.map"},
      {&S::m_bCustomIni, 1},
      {&S::m_strIniFile, "my game.ini"},
      {&S::m_bCustomResource, 1},
      {&S::m_strResourceFile, "my res.rff"},
      {&S::m_strPlayerName, "Caleb Jr"},
      {&S::m_bNoMonsters, 1}},
     R"(C:\GAMES\BLOOD\blood.exe -nodudes -art MY ART.ART -snd my sounds.rff my map.map)"
     R"( -ini my game.ini -rff my res.rff -pname Caleb Jr)"},
    // Values that another reader would take for switches of their own, or
    // for the end of a quoted stretch.
    {"ValuesLikeSwitchesAndQuotes",
     {{&S::m_bCustomMap, 1},
      {&S::m_strMapFile, "-e1m1.map"},
      {&S::m_strPlayerName, "/Zed \"Z\""},
      {&S::m_bCustomArt, 1},
      {&S::m_strArtFile, R"(ends\)"}},
     R"(C:\GAMES\BLOOD\blood.exe -art ends\ -e1m1.map -pname /Zed "Z")"},
    // Escaping belongs to the command interpreter's side; the line itself
    // carries the record's values as they are.
    {"OperatorsInValuesVerbatim",
     {{&S::m_bCustomArt, 1}, {&S::m_strArtFile, "a&b%1.art"}},
     R"(C:\GAMES\BLOOD\blood.exe -art a&b%1.art)"},
    // Every value holding what a splitter of some engine reads otherwise:
    // blanks, quotes, backslashes before a quote and at the end, a tab.
    {"QuotesAndBackslashesInEveryValue",
     {{&S::m_bCustomArt, 1},
      {&S::m_strArtFile, R"(my "art".art)"},
      {&S::m_bCustomSound, 1},
      {&S::m_strSoundFile, R"(s\"x y.rff)"},
      {&S::m_bCustomMap, 1},
      {&S::m_strMapFile, R"(My Maps\e1 m1.map\)"},
      {&S::m_bCustomIni, 1},
      {&S::m_strIniFile, "tab\there.ini"},
      {&S::m_bCustomResource, 1},
      {&S::m_strResourceFile, R"(r\\"q\.rff)"},
      {&S::m_strPlayerName, R"(Cal eb\)"},
      {&S::m_nSkill, 4}},
     "C:\\GAMES\\BLOOD\\blood.exe -art my \"art\".art -snd s\\\"x y.rff My Maps\\e1 m1.map\\"
     " -ini tab\there.ini -rff r\\\\\"q\\.rff -pname Cal eb\\ -skill 4"},
    // Values that begin as a switch does for some engine: '-', '/', '+'.
    {"ValuesThatBeginLikeSwitches",
     {{&S::m_bNoMonsters, 1},
      {&S::m_bCustomArt, 1},
      {&S::m_strArtFile, "-a.art"},
      {&S::m_bCustomSound, 1},
      {&S::m_strSoundFile, "/s.rff"},
      {&S::m_bCustomMap, 1},
      {&S::m_strMapFile, "+m m.map"},
      {&S::m_bCustomResource, 1},
      {&S::m_strResourceFile, "-r \"r\\"},
      {&S::m_strPlayerName, "-x y"},
      {&S::m_bPlayback, 1},
      {&S::m_strDemoFile, "+d\"\\.dem"}},
     R"(C:\GAMES\BLOOD\blood.exe -nodudes -art -a.art -snd /s.rff +m m.map -rff -r "r\)"
     R"( -pname -x y -playback +d"\.dem)"},
    {"NameLikeACommandAndIniLikeASwitch",
     {{&S::m_bCustomIni, 1},
      {&S::m_strIniFile, "-i.ini"},
      {&S::m_strPlayerName, "+quit"},
      {&S::m_bQuickStart, 1}},
     R"(C:\GAMES\BLOOD\blood.exe -ini -i.ini -pname +quit -quick)"},
};

}  // namespace compose_cases

#endif
