#include "core/DosLimits.h"

#include "core/DosBoxLine.h"
#include "core/LaunchPlan.h"

namespace {

constexpr std::size_t kBaseNameLimit = 8;
constexpr std::size_t kExtensionLimit = 3;

// What DOS refuses in a name besides control characters; the dot is
// allowed once, between the name and its extension.
constexpr std::string_view kRefusedInNames = "\"*+,/:;<=>?[\\]|";

DosLimitProblem NameProblem(DosLimitProblem::Kind kind, const NamedFile& file, char c = 0) {
  DosLimitProblem problem;
  problem.kind = kind;
  problem.file = file;
  problem.character = c;
  return problem;
}

}  // namespace

std::optional<DosLimitProblem> CommandTailProblem(const std::vector<LinePart>& parts) {
  // The tail as DOSBox hands it over: the blank after the program's name
  // is the first of its characters.
  const std::string arguments = DosArguments(parts);
  const std::string tail = DosGameCommand("", arguments);
  if (tail.size() <= kDosCommandTailLimit) {
    return std::nullopt;
  }
  DosLimitProblem problem;
  problem.kind = DosLimitProblem::Kind::kTailTooLong;
  problem.length = tail.size();
  problem.lost = tail.substr(kDosCommandTailLimit);
  // Where each part lies in the tail: after the blank DOSBox puts first,
  // should the line not begin with one.
  std::size_t start = tail.size() - arguments.size();
  for (const LinePart& part : parts) {
    const std::size_t end = start + DosText(part).size();
    if (end > kDosCommandTailLimit) {
      problem.cut.push_back(
          {part, start < kDosCommandTailLimit ? kDosCommandTailLimit - start : 0});
    }
    start = end;
  }
  return problem;
}

std::optional<DosLimitProblem> DosNameProblem(const NamedFile& file) {
  const std::string_view name = file.name;
  for (const char c : name) {
    if (c == ' ' || static_cast<unsigned char>(c) < 0x20 ||
        kRefusedInNames.find(c) != std::string_view::npos) {
      return NameProblem(DosLimitProblem::Kind::kNameCharacter, file, c);
    }
  }
  const std::size_t dot = name.find('.');
  const std::string_view base = name.substr(0, dot);
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  if (extension.find('.') != std::string_view::npos) {
    return NameProblem(DosLimitProblem::Kind::kNameDots, file);
  }
  if (base.empty() || base.size() > kBaseNameLimit || extension.size() > kExtensionLimit) {
    return NameProblem(DosLimitProblem::Kind::kNameLength, file);
  }
  return std::nullopt;
}

std::vector<DosLimitProblem> DosLimitProblems(const LaunchPlan& plan) {
  std::vector<DosLimitProblem> problems;
  if (std::optional<DosLimitProblem> problem = CommandTailProblem(plan.parts)) {
    problems.push_back(std::move(*problem));
  }
  for (const NamedFile& file : plan.files) {
    if (std::optional<DosLimitProblem> problem = DosNameProblem(file)) {
      problems.push_back(std::move(*problem));
    }
  }
  return problems;
}
