// Composes from arbitrary settings. The line must always begin with the
// game's executable path, quoted when the directory holds a blank, and the
// interpreter escaping must hand the interpreter back exactly that line.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "core/CommandLineComposer.h"
#include "core/InterpreterCommand.h"
#include "core/LaunchSettings.h"
#include "core/SettingsView.h"

namespace {

using S = LaunchSettings;

constexpr std::string S::*kStrings[] = {
    &S::m_strCommandLine, &S::m_strBuiltInMapTitle, &S::m_strPlayerName, &S::m_strDemoFile,
    &S::m_strMapFile,     &S::m_strArtFile,         &S::m_strIniFile,    &S::m_strResourceFile,
    &S::m_strSoundFile,   &S::m_strGameDirectory,
};

// What the interpreter makes of an escaped line: outside quotes a caret
// stands for the character after it; in a batch file %% stands for %.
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

  NoSettingsView view;
  ComposeCommandLine(settings, view);

  const std::string executable = settings.m_strGameDirectory + GameExecutable(settings.m_nGameMode);
  const std::string head = settings.m_strGameDirectory.find(' ') != std::string::npos
                               ? '"' + executable + '"'
                               : executable;
  if (settings.m_strCommandLine.compare(0, head.size(), head) != 0) {
    __builtin_trap();
  }

  const std::string& line = settings.m_strCommandLine;
  if (AsInterpreted(EscapeForInterpreter(line), false) != line ||
      AsInterpreted(EscapeForBatchFile(line), true) != line) {
    __builtin_trap();
  }
  return 0;
}
