// Plans a play from arbitrary settings. The line must always begin with the
// game's executable path, quoted when the directory holds a blank, the
// parts the composer reports must be exactly the rest, and the batch-file
// escaping must hand the interpreter back exactly that line.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "core/ArgumentQuoting.h"
#include "core/CommandLineComposer.h"
#include "core/LaunchPlan.h"
#include "core/LaunchSettings.h"

namespace {

using S = LaunchSettings;

constexpr std::string S::*kStrings[] = {
    &S::m_strCommandLine, &S::m_strBuiltInMapTitle, &S::m_strPlayerName, &S::m_strDemoFile,
    &S::m_strMapFile,     &S::m_strArtFile,         &S::m_strIniFile,    &S::m_strResourceFile,
    &S::m_strSoundFile,   &S::m_strGameDirectory,
};

// What the interpreter makes of a batch file's line: outside quotes a caret
// stands for the character after it, and %% stands for %.
std::string AsInterpreted(const std::string& escaped, bool batchFile) {
  std::string line;
  bool quoted = false;
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    const char c = escaped[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (batchFile && c == '%') {
      if (i + 1 >= escaped.size() || escaped[i + 1] != '%') {
        __builtin_trap();
      }
      ++i;
    } else if (!quoted && c == '^') {
      if (++i >= escaped.size()) {
        __builtin_trap();
      }
      line += escaped[i];
      continue;
    } else if (!quoted && std::string_view("&|<>").find(c) != std::string_view::npos) {
      __builtin_trap();  // an operator left unescaped
    }
    line += c;
  }
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  LaunchSettings settings;
  for (std::int32_t S::*flag : LaunchSettingsFlags) {
    settings.*flag = input.ConsumeBool() ? input.ConsumeIntegral<std::int32_t>() : 0;
  }
  settings.m_nGameMode = input.ConsumeIntegral<std::int32_t>();
  settings.m_nSkill = input.ConsumeIntegral<std::int32_t>();
  for (std::string S::*text : kStrings) {
    settings.*text = input.ConsumeRandomLengthString(48);
  }

  const LaunchPlan plan = PlanLaunch(settings);

  const std::string executable = settings.m_strGameDirectory + GameExecutable(settings.m_nGameMode);
  const std::string head = settings.m_strGameDirectory.find(' ') != std::string::npos
                               ? '"' + executable + '"'
                               : executable;
  // The plan splits its own line back into the program and the rest.
  if (plan.commandLine.compare(0, head.size(), head) != 0 || plan.program != executable ||
      head + plan.arguments != plan.commandLine) {
    __builtin_trap();
  }

  // What the composer says it put on the line is the line: the record's
  // text, then the add-on's INI in the add-on modes, and every file it
  // names stands on it after its switch.
  const std::string addOn = IsAddOnMode(settings.m_nGameMode) ? " -ini cryptic.ini" : "";
  if (settings.m_strCommandLine + addOn != plan.commandLine ||
      DosArguments(plan.parts) != plan.arguments) {
    __builtin_trap();
  }
  for (const NamedFile& file : plan.files) {
    if (file.name.empty() ||
        plan.arguments.find(file.switchText + (file.switchText.empty() ? "" : " ") + file.name) ==
            std::string::npos) {
      __builtin_trap();
    }
  }

  if (AsInterpreted(EscapeForBatchFile(plan.commandLine), true) != plan.commandLine) {
    __builtin_trap();
  }
  return 0;
}
