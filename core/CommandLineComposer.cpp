#include "core/CommandLineComposer.h"

#include <cstdint>
#include <string>

#include "core/ArgumentQuoting.h"
#include "core/BuiltInMapCatalogue.h"
#include "core/LaunchSettings.h"
#include "core/Paths.h"

namespace {

constexpr char kGameIni[] = "blood.ini";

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

  void Take(const LineStepRow& step) {
    const bool flagged = step.flag != nullptr && settings_.*step.flag != 0;
    switch (step.rule) {
      case StepRule::kFlag:
        if (flagged) {
          Append(step, {});
        }
        break;
      case StepRule::kFlagAndFile:
        if (flagged && !(settings_.*step.value).empty()) {
          Append(step, settings_.*step.value);
        }
        break;
      case StepRule::kFlagAnyFile:
        if (flagged) {
          Append(step, settings_.*step.value);
        }
        break;
      case StepRule::kBuiltInMap:
        // Only a line that already holds a map file looks the title up; the
        // lookup replaces that file, with nothing when the title is unknown.
        if (flagged && !(settings_.*step.value).empty()) {
          ResolveBuiltInMap(settings_);
          Append(step, settings_.*step.value);
        }
        break;
      case StepRule::kPlayerName:
        if (!(settings_.*step.value).empty()) {
          Append(step, settings_.*step.value);
        }
        break;
      case StepRule::kSkill:
        if (settings_.m_nSkill >= 0 && settings_.m_nSkill <= 4 &&
            settings_.m_nSkill != kDefaultSkill) {
          Append(step, std::string(1, static_cast<char>('0' + settings_.m_nSkill)));
        }
        break;
      case StepRule::kDefaultMonsterIni:
        if (settings_.*step.flag == 1 && !MentionsMapOrIni(line_.text)) {
          Append(step, kGameIni);
        }
        break;
      case StepRule::kAddOn:
        break;
    }
  }

  ComposedLine Finish() { return std::move(line_); }

 private:
  void Append(const LineStepRow& step, std::string value) {
    line_.text += step.dosText;
    line_.text += value;
    if (step.fileKind != nullptr && !value.empty()) {
      line_.files.push_back({step.fileKind, std::string(Trimmed(step.dosText)), value});
    }
    line_.parts.push_back({step.step, std::move(value)});
  }

  LaunchSettings& settings_;
  ComposedLine line_;
};

}  // namespace

ComposedLine ComposeCommandLine(LaunchSettings& settings) {
  Composition composition(settings);
  for (const LineStepRow& step : kLineSteps) {
    composition.Take(step);
  }
  ComposedLine line = composition.Finish();
  settings.m_strCommandLine = line.text;
  return line;
}

std::string_view DosSwitch(LineStep step) { return StepRow(step).dosText; }

std::string DosText(const LinePart& part) { return std::string(DosSwitch(part.step)) + part.value; }

std::string DosArguments(const std::vector<LinePart>& parts) {
  std::string arguments;
  for (const LinePart& part : parts) {
    arguments += DosText(part);
  }
  return arguments;
}
