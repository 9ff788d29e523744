#include "core/DosLimits.h"

#include "core/DosBox.h"
#include "core/LaunchSettings.h"

namespace {

constexpr std::size_t kBaseNameLimit = 8;
constexpr std::size_t kExtensionLimit = 3;

// What DOS refuses in a name besides control characters; the dot is
// allowed once, between the name and its extension.
constexpr std::string_view kRefusedInNames = "\"*+,/:;<=>?[\\]|";

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

std::string CannotOpen(const PickedName& picked, std::string_view why) {
  return "DOS cannot open the " + picked.what + " " + Quoted(picked.name) + ": " + std::string(why);
}

std::string Described(char c) {
  if (c == ' ') {
    return "a blank";
  }
  if (static_cast<unsigned char>(c) < 0x20) {
    return "a control character";
  }
  return std::string("the character ") + c;
}

}  // namespace

std::optional<std::string> CommandTailProblem(std::string_view arguments) {
  // The tail as DOSBox hands it over: the blank after the program's name
  // is the first of its characters.
  const std::string tail = DosGameCommand("", arguments);
  if (tail.size() <= kDosCommandTailLimit) {
    return std::nullopt;
  }
  return "The game's command line is " + std::to_string(tail.size()) +
         " characters long after the program's name, but DOS passes on only the first " +
         std::to_string(kDosCommandTailLimit) + ". The game would never see " +
         Quoted(tail.substr(kDosCommandTailLimit)) + ".";
}

std::optional<std::string> DosNameProblem(const PickedName& picked) {
  const std::string_view name = picked.name;
  for (const char c : name) {
    if (c == ' ' || static_cast<unsigned char>(c) < 0x20 ||
        kRefusedInNames.find(c) != std::string_view::npos) {
      return CannotOpen(picked, "its name holds " + Described(c) + ".");
    }
  }
  const std::size_t dot = name.find('.');
  const std::string_view base = name.substr(0, dot);
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  if (extension.find('.') != std::string_view::npos) {
    return CannotOpen(picked, "a DOS name has only one dot.");
  }
  if (base.empty() || base.size() > kBaseNameLimit || extension.size() > kExtensionLimit) {
    return CannotOpen(picked,
                      "a DOS name has one to eight characters, then a dot and at most three.");
  }
  return std::nullopt;
}

std::vector<PickedName> PickedNames(const LaunchSettings& s) {
  struct Pick {
    const char* what;
    bool used;
    const std::string& name;
  };
  const Pick picks[] = {
      {"art file", s.m_bCustomArt != 0, s.m_strArtFile},
      {"sound file", s.m_bCustomSound != 0, s.m_strSoundFile},
      {"map file", s.m_bCustomMap != 0 || s.m_bBuiltInMap != 0, s.m_strMapFile},
      {"INI file", s.m_bCustomIni != 0, s.m_strIniFile},
      {"resource file", s.m_bCustomResource != 0, s.m_strResourceFile},
      {"demo file", s.m_bPlayback != 0, s.m_strDemoFile},
  };
  std::vector<PickedName> names;
  for (const Pick& pick : picks) {
    if (pick.used && !pick.name.empty()) {
      names.push_back({pick.what, pick.name});
    }
  }
  return names;
}

std::vector<std::string> DosLimitProblems(std::string_view arguments,
                                          std::span<const PickedName> picked) {
  std::vector<std::string> problems;
  if (std::optional<std::string> problem = CommandTailProblem(arguments)) {
    problems.push_back(std::move(*problem));
  }
  for (const PickedName& name : picked) {
    if (std::optional<std::string> problem = DosNameProblem(name)) {
      problems.push_back(std::move(*problem));
    }
  }
  return problems;
}
