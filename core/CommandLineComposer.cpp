#include "core/CommandLineComposer.h"

#include <cstdint>
#include <iterator>
#include <string>

#include "core/BuiltInMapCatalogue.h"
#include "core/LaunchSettings.h"

namespace {

enum class Rule {
  Flag,               // the switch when the flag is set
  FlagAndFile,        // the switch and the file when the flag is set and the file named
  FlagAnyFile,        // the switch and the file, even an empty one, when the flag is set
  BuiltInMap,         // a blank and the map file that the built-in title resolves to
  PlayerName,         // the switch and the name when there is one
  Skill,              // the switch and the digit unless the skill is the default
  DefaultMonsterIni,  // the game's own INI for a game without monsters
  AddOn,              // the add-on's INI, which the launch plan appends
};

struct SwitchStep {
  LineStep step;
  Rule rule;
  const char* text;
  std::int32_t LaunchSettings::*flag;
  std::string LaunchSettings::*value;
  // The file it names, in the player's words; none for a step that names
  // no file the player picked.
  const char* what;
};

using S = LaunchSettings;
using L = LineStep;

// Everything after the executable, in the order the game expects to see it,
// one row per LineStep in the enumeration's order.
constexpr SwitchStep kSwitchSteps[] = {
    {L::kNoMonsters, Rule::Flag, " -nodudes", &S::m_bNoMonsters, nullptr, nullptr},
    {L::kArt, Rule::FlagAndFile, " -art ", &S::m_bCustomArt, &S::m_strArtFile, "art file"},
    {L::kSound, Rule::FlagAndFile, " -snd ", &S::m_bCustomSound, &S::m_strSoundFile, "sound file"},
    {L::kCustomMap, Rule::FlagAndFile, " ", &S::m_bCustomMap, &S::m_strMapFile, "map file"},
    {L::kBuiltInMap, Rule::BuiltInMap, " ", &S::m_bBuiltInMap, &S::m_strMapFile, "map file"},
    {L::kIni, Rule::FlagAndFile, " -ini ", &S::m_bCustomIni, &S::m_strIniFile, "INI file"},
    {L::kResource, Rule::FlagAndFile, " -rff ", &S::m_bCustomResource, &S::m_strResourceFile,
     "resource file"},
    {L::kPlayerName, Rule::PlayerName, " -pname ", nullptr, &S::m_strPlayerName, nullptr},
    {L::kSkill, Rule::Skill, " -skill ", nullptr, nullptr, nullptr},
    {L::kMonsterIni, Rule::DefaultMonsterIni, " -ini ", &S::m_bNoMonsters, nullptr, nullptr},
    {L::kAutoNetStart, Rule::Flag, " -auto", &S::m_bAutoNetStart, nullptr, nullptr},
    {L::kBroadcast, Rule::Flag, " -broadcast", &S::m_bBroadcast, nullptr, nullptr},
    {L::kNetOptionsFromFile, Rule::Flag, " -getopt", &S::m_bNetOptionsFromFile, nullptr, nullptr},
    {L::kMasterSlave, Rule::Flag, " -masterslave", &S::m_bMasterSlave, nullptr, nullptr},
    {L::kNetMode, Rule::Flag, " -net", &S::m_bNetMode, nullptr, nullptr},
    {L::kNoAutoAim, Rule::Flag, " -noaim", &S::m_bNoAutoAim, nullptr, nullptr},
    {L::kNoCdAudio, Rule::Flag, " -nocd", &S::m_bNoCdAudio, nullptr, nullptr},
    {L::kNoDemos, Rule::Flag, " -nodemo", &S::m_bNoDemos, nullptr, nullptr},
    {L::kPlayback, Rule::FlagAnyFile, " -playback ", &S::m_bPlayback, &S::m_strDemoFile,
     "demo file"},
    {L::kQuickStart, Rule::Flag, " -quick", &S::m_bQuickStart, nullptr, nullptr},
    {L::kRecordDemo, Rule::Flag, " -record", &S::m_bRecordDemo, nullptr, nullptr},
    {L::kRobustSync, Rule::Flag, " -robust", &S::m_bRobustSync, nullptr, nullptr},
    {L::kForceUart, Rule::Flag, " -8250", &S::m_bForceUart, nullptr, nullptr},
    {L::kAddOnIni, Rule::AddOn, " -ini ", nullptr, nullptr, nullptr},
};

constexpr bool RowsFollowTheSteps() {
  for (std::size_t i = 0; i < std::size(kSwitchSteps); ++i) {
    if (static_cast<std::size_t>(kSwitchSteps[i].step) != i) {
      return false;
    }
  }
  return true;
}
static_assert(RowsFollowTheSteps(), "one row per LineStep, in its order");

constexpr char kGameIni[] = "blood.ini";

const SwitchStep& StepOf(LineStep step) { return kSwitchSteps[static_cast<std::size_t>(step)]; }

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

class Composition {
 public:
  explicit Composition(LaunchSettings& settings) : settings_(settings) {
    line_.program = settings.m_strGameDirectory + GameExecutable(settings.m_nGameMode);
    line_.text = LineHead(line_.program);
  }

  void Take(const SwitchStep& step) {
    const bool flagged = step.flag != nullptr && settings_.*step.flag != 0;
    switch (step.rule) {
      case Rule::Flag:
        if (flagged) {
          Append(step, {});
        }
        break;
      case Rule::FlagAndFile:
        if (flagged && !(settings_.*step.value).empty()) {
          Append(step, settings_.*step.value);
        }
        break;
      case Rule::FlagAnyFile:
        if (flagged) {
          Append(step, settings_.*step.value);
        }
        break;
      case Rule::BuiltInMap:
        // Only a line that already holds a map file looks the title up; the
        // lookup replaces that file, with nothing when the title is unknown.
        if (flagged && !(settings_.*step.value).empty()) {
          ResolveBuiltInMap(settings_);
          Append(step, settings_.*step.value);
        }
        break;
      case Rule::PlayerName:
        if (!(settings_.*step.value).empty()) {
          Append(step, settings_.*step.value);
        }
        break;
      case Rule::Skill:
        if (settings_.m_nSkill >= 0 && settings_.m_nSkill <= 4 &&
            settings_.m_nSkill != kDefaultSkill) {
          Append(step, std::string(1, static_cast<char>('0' + settings_.m_nSkill)));
        }
        break;
      case Rule::DefaultMonsterIni:
        if (settings_.*step.flag == 1 && !MentionsMapOrIni(line_.text)) {
          Append(step, kGameIni);
        }
        break;
      case Rule::AddOn:
        break;
    }
  }

  ComposedLine Finish() { return std::move(line_); }

 private:
  void Append(const SwitchStep& step, std::string value) {
    line_.text += step.text;
    line_.text += value;
    if (step.what != nullptr && !value.empty()) {
      line_.files.push_back({step.what, std::string(Trimmed(step.text)), value});
    }
    line_.parts.push_back({step.step, std::move(value)});
  }

  static std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
      text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
      text.remove_suffix(1);
    }
    return text;
  }

  LaunchSettings& settings_;
  ComposedLine line_;
};

}  // namespace

ComposedLine ComposeCommandLine(LaunchSettings& settings) {
  Composition composition(settings);
  for (const SwitchStep& step : kSwitchSteps) {
    composition.Take(step);
  }
  ComposedLine line = composition.Finish();
  settings.m_strCommandLine = line.text;
  return line;
}

std::string_view DosSwitch(LineStep step) { return StepOf(step).text; }

std::string DosText(const LinePart& part) { return std::string(DosSwitch(part.step)) + part.value; }

std::string DosArguments(const std::vector<LinePart>& parts) {
  std::string arguments;
  for (const LinePart& part : parts) {
    arguments += DosText(part);
  }
  return arguments;
}

std::string LineHead(std::string_view program) {
  if (program.find(' ') != std::string_view::npos) {
    return '"' + std::string(program) + '"';
  }
  return std::string(program);
}
