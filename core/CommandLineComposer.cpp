#include "core/CommandLineComposer.h"

#include <cstdint>
#include <string>

#include "core/BuiltInMapCatalogue.h"
#include "core/LaunchSettings.h"

namespace {

enum class Rule {
  Flag,               // the text when the flag is set
  FlagAndFile,        // the text and the file when the flag is set and the file named
  FlagAnyFile,        // the text and the file, even an empty one, when the flag is set
  BuiltInMap,         // a blank and the map file that the built-in title resolves to
  PlayerName,         // the text and the name when there is one
  Skill,              // the text and the digit unless the skill is the default
  DefaultMonsterIni,  // the game's own INI for a game without monsters
};

struct SwitchStep {
  Rule rule;
  const char* text;
  std::int32_t LaunchSettings::*flag;
  std::string LaunchSettings::*value;
};

using S = LaunchSettings;

// Everything after the executable, in the order the game expects to see it.
constexpr SwitchStep kSwitchSteps[] = {
    {Rule::Flag, " -nodudes", &S::m_bNoMonsters, nullptr},
    {Rule::FlagAndFile, " -art ", &S::m_bCustomArt, &S::m_strArtFile},
    {Rule::FlagAndFile, " -snd ", &S::m_bCustomSound, &S::m_strSoundFile},
    {Rule::FlagAndFile, " ", &S::m_bCustomMap, &S::m_strMapFile},
    {Rule::BuiltInMap, " ", &S::m_bBuiltInMap, &S::m_strMapFile},
    {Rule::FlagAndFile, " -ini ", &S::m_bCustomIni, &S::m_strIniFile},
    {Rule::FlagAndFile, " -rff ", &S::m_bCustomResource, &S::m_strResourceFile},
    {Rule::PlayerName, " -pname ", nullptr, &S::m_strPlayerName},
    {Rule::Skill, " -skill ", nullptr, nullptr},
    {Rule::DefaultMonsterIni, " -ini blood.ini", &S::m_bNoMonsters, nullptr},
    {Rule::Flag, " -auto", &S::m_bAutoNetStart, nullptr},
    {Rule::Flag, " -broadcast", &S::m_bBroadcast, nullptr},
    {Rule::Flag, " -getopt", &S::m_bNetOptionsFromFile, nullptr},
    {Rule::Flag, " -masterslave", &S::m_bMasterSlave, nullptr},
    {Rule::Flag, " -net", &S::m_bNetMode, nullptr},
    {Rule::Flag, " -noaim", &S::m_bNoAutoAim, nullptr},
    {Rule::Flag, " -nocd", &S::m_bNoCdAudio, nullptr},
    {Rule::Flag, " -nodemo", &S::m_bNoDemos, nullptr},
    {Rule::FlagAnyFile, " -playback ", &S::m_bPlayback, &S::m_strDemoFile},
    {Rule::Flag, " -quick", &S::m_bQuickStart, nullptr},
    {Rule::Flag, " -record", &S::m_bRecordDemo, nullptr},
    {Rule::Flag, " -robust", &S::m_bRobustSync, nullptr},
    {Rule::Flag, " -8250", &S::m_bForceUart, nullptr},
};

// The game reads its own INI only when told; a line that already names a
// map or an INI of any kind leaves the choice to that.
bool MentionsMapOrIni(const std::string& line) {
  for (const char* text : {"map", "ini", "MAP", "INI"}) {
    if (line.find(text) != std::string::npos) {
      return true;
    }
  }
  return false;
}

void AppendStep(const SwitchStep& step, LaunchSettings& settings) {
  std::string& line = settings.m_strCommandLine;
  const bool flagged = step.flag != nullptr && settings.*step.flag != 0;
  switch (step.rule) {
    case Rule::Flag:
      if (flagged) {
        line += step.text;
      }
      break;
    case Rule::FlagAndFile:
      if (flagged && !(settings.*step.value).empty()) {
        line += step.text;
        line += settings.*step.value;
      }
      break;
    case Rule::FlagAnyFile:
      if (flagged) {
        line += step.text;
        line += settings.*step.value;
      }
      break;
    case Rule::BuiltInMap:
      // Only a line that already holds a map file looks the title up; the
      // lookup replaces that file, with nothing when the title is unknown.
      if (flagged && !(settings.*step.value).empty()) {
        ResolveBuiltInMap(settings);
        line += step.text;
        line += settings.*step.value;
      }
      break;
    case Rule::PlayerName:
      if (!(settings.*step.value).empty()) {
        line += step.text;
        line += settings.*step.value;
      }
      break;
    case Rule::Skill:
      if (settings.m_nSkill >= 0 && settings.m_nSkill <= 4 && settings.m_nSkill != kDefaultSkill) {
        line += step.text;
        line += static_cast<char>('0' + settings.m_nSkill);
      }
      break;
    case Rule::DefaultMonsterIni:
      if (settings.*step.flag == 1 && !MentionsMapOrIni(line)) {
        line += step.text;
      }
      break;
  }
}

}  // namespace

std::string GameProgram(const LaunchSettings& settings) {
  return settings.m_strGameDirectory + GameExecutable(settings.m_nGameMode);
}

std::string ProgramHead(const LaunchSettings& settings) {
  std::string path = GameProgram(settings);
  if (settings.m_strGameDirectory.find(' ') != std::string::npos) {
    return '"' + path + '"';
  }
  return path;
}

void ComposeCommandLine(LaunchSettings& settings) {
  settings.m_strCommandLine.clear();
  settings.m_strCommandLine += ProgramHead(settings);
  for (const SwitchStep& step : kSwitchSteps) {
    AppendStep(step, settings);
  }
}
