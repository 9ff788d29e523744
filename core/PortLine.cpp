#include "core/PortLine.h"

#include <algorithm>

#include "core/ArgumentQuoting.h"
#include "core/LaunchPlan.h"
#include "core/LaunchSettings.h"

namespace {

using L = LineStep;

bool IsMap(LineStep step) { return step == L::kCustomMap || step == L::kBuiltInMap; }

bool NamesTheScript(LineStep step) {
  return step == L::kIni || step == L::kMonsterIni || step == L::kAddOnIni;
}

class PortLineWriter {
 public:
  PortLineWriter(const EngineRow& row, const std::string& portPath) : row_(row) {
    line_.commandLine = LineHead(portPath);
  }

  void Write(std::string_view text) {
    line_.commandLine += ' ';
    line_.commandLine += text;
  }

  void LeaveOut(const LinePart& part, LeftOutPart::Why why) {
    line_.leftOut.push_back({part, why});
  }

  void Take(const LinePart& part) {
    const char* spelling = row_.steps[static_cast<std::size_t>(part.step)].spelling;
    if (spelling == nullptr) {
      LeaveOut(part, LeftOutPart::Why::kNotTaken);
      return;
    }
    if (part.value.empty()) {
      Write(spelling);
      return;
    }
    if (!WriteValue(spelling, part.value, StepRow(part.step).fileKind != nullptr)) {
      LeaveOut(part, LeftOutPart::Why::kUnreadableValue);
    }
  }

  // The switch and its value, written so that the port reads the value as
  // one. False, with nothing written, where it would read it as a switch of
  // its own and has no way to be told otherwise.
  bool WriteValue(const char* spelling, const std::string& value, bool namesAFile) {
    if (row_.valueAfterEquals) {
      // A word that begins like a switch would be read as one; after "="
      // it is the value whatever it begins with.
      if (BeginsLikeASwitch(value)) {
        Write(QuotedArgument(row_.splitter, std::string(spelling) + '=' + value));
        return true;
      }
    } else if (BeginsLikeASwitch(value)) {
      // A file is the same file with the folder it is named in before it.
      if (!namesAFile) {
        return false;
      }
      Write(spelling);
      Write(QuotedArgument(row_.splitter, ".\\" + value));
      return true;
    }
    Write(spelling);
    Write(QuotedArgument(row_.splitter, value));
    return true;
  }

  // Every number in decimal, without the leading zeros a player may have
  // typed: the ports read the port by strtoul with base 0, which takes
  // "08000" for octal and stops at the 8.
  void HostOrJoin(Engine port, const NetworkAnswers& answers) {
    const NetworkSwitches& network = row_.network;
    const NetworkQuestion question = PortNetworkQuestion(port);
    if (Joins(answers)) {
      Write(network.join);
      Write(QuotedArgument(row_.splitter, answers.m_strAddress));
    } else {
      Write(network.host);
      Write(std::to_string(NetworkPlayers(answers, question)));
    }
    // Written when the player left it empty too: the line then says which
    // port the others join and a router must let in, in the command box
    // and in a batch file alike.
    Write(network.port);
    Write(std::to_string(NetworkPort(answers, question)));
  }

  PortLine Finish() { return std::move(line_); }

 private:
  bool BeginsLikeASwitch(const std::string& value) const {
    return std::string_view(row_.switchStarts).find(value.front()) != std::string_view::npos;
  }

  const EngineRow& row_;
  PortLine line_;
};

}  // namespace

PortLine ComposePortLine(Engine port, const std::string& portPath, const LaunchPlan& plan,
                         const std::optional<NetworkAnswers>& network,
                         const std::optional<std::string>& addOnFolder) {
  const EngineRow& row = EngineRowOf(port);
  PortLineWriter line(row, portPath);
  const bool addOnLeads = row.addOnSwitchLeads && IsAddOnMode(plan.mode);
  // Beside the add-on's own switch, which then finds the add-on's files.
  const auto writeAddOnFolder = [&] {
    if (addOnFolder && row.addOnFolder != nullptr && IsAddOnMode(plan.mode)) {
      line.WriteValue(row.addOnFolder, *addOnFolder, true);
    }
  };
  if (addOnLeads) {
    line.Write(row.steps[static_cast<std::size_t>(L::kAddOnIni)].spelling);
    writeAddOnFolder();
  } else if (row.leading != nullptr) {
    line.Write(row.leading);
  }
  if (plan.executable == GameExecutable(kMultiPlayer)) {
    if (network && row.network.game) {
      line.HostOrJoin(port, *network);
    } else if (row.startUpWindow != nullptr) {
      line.Write(row.startUpWindow);
    }
  }
  // A built-in title that names no map leaves the DOS line a lone blank:
  // there is no map to name.
  const auto lastMap =
      std::find_if(plan.parts.rbegin(), plan.parts.rend(),
                   [](const LinePart& part) { return IsMap(part.step) && !part.value.empty(); });
  for (const LinePart& part : plan.parts) {
    if (IsMap(part.step) && (lastMap == plan.parts.rend() || &part != &*lastMap)) {
      continue;
    }
    if (addOnLeads && NamesTheScript(part.step)) {
      // The add-on's switch has named its INI; the game's own, which No
      // Monsters brings, goes with it unsaid. An INI the player picked is
      // told of.
      if (StepRow(part.step).fileKind != nullptr) {
        line.LeaveOut(part, LeftOutPart::Why::kScriptSetByAddOn);
      }
      continue;
    }
    if (part.step == L::kAddOnIni) {
      writeAddOnFolder();
    }
    line.Take(part);
  }
  return line.Finish();
}
