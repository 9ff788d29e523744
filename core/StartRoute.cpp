#include "core/StartRoute.h"

#include "core/DosBoxSearch.h"

namespace {

// An add-on game keeps its art swapped until it ends, so Quenthra waits for
// whatever runs it: the game itself, or DOSBox, which ends with it.
Wait Waiting(const LaunchPlan& plan, Wait otherwise) {
  return plan.waitForGame ? Wait::kUntilEnded : otherwise;
}

StartRoute Route(StartRoute::Way way, const LaunchPlan& plan, bool dosGame) {
  StartRoute route;
  route.way = way;
  route.shownLine = plan.commandLine;
  route.dosGame = dosGame;
  return route;
}

StartRoute InDosBox(const LaunchPlan& plan, const RouteFacts& facts) {
  const DosBoxLine line = ComposeDosBoxLine(
      {*facts.dosBox, plan.gameFolder, facts.dosBoxConfiguration, plan.executable, plan.arguments});
  if (line.refusal) {
    StartRoute route = Route(StartRoute::Way::kRefused, plan, true);
    route.refusal = line.refusal;
    return route;
  }
  StartRoute route = Route(StartRoute::Way::kInDosBox, plan, true);
  route.start = {line.commandLine, Waiting(plan, Wait::kNo), {}};
  return route;
}

}  // namespace

StartRoute DecideRoute(const LaunchPlan& plan, const RouteFacts& facts) {
  // A program that cannot be read is started all the same: the system then
  // says why it cannot be, in its own words.
  if (facts.kind != ProgramKind::kDos) {
    StartRoute route = Route(StartRoute::Way::kDirect, plan, false);
    route.start = {plan.commandLine, Waiting(plan, Wait::kNo), {}};
    return route;
  }
  if (facts.dosBox) {
    return InDosBox(plan, facts);
  }
  if (facts.directStartFailed || !facts.systemRunsDosPrograms) {
    StartRoute route = Route(StartRoute::Way::kAskForDosBox, plan, true);
    route.afterFailedStart = facts.directStartFailed;
    return route;
  }
  // A base-mode start is given a moment, so that a program that ends at
  // once for want of a DOS runner is seen.
  StartRoute route = Route(StartRoute::Way::kDirectWatching, plan, true);
  route.start = {plan.commandLine, Waiting(plan, Wait::kBriefly), {}};
  return route;
}

bool MustAskAgain(const StartRoute& route, const LaunchOutcome& outcome) {
  return route.way == StartRoute::Way::kDirectWatching && outcome.CannotRunHere();
}

RouteFacts LookAround(const LaunchPlan& plan, FileSystem& files, SystemFacts& system,
                      std::optional<std::string> storedDosBox) {
  RouteFacts facts;
  facts.kind = ReadProgramKind(files, plan.program);
  if (facts.kind != ProgramKind::kDos) {
    return facts;
  }
  facts.systemRunsDosPrograms = system.RunsDosPrograms();
  if (std::optional<FoundDosBox> found =
          FindDosBox(DosBoxPlacesOf(system, std::move(storedDosBox), plan.gameFolder), files)) {
    UseDosBox(facts, plan, std::move(found->path), files);
  }
  return facts;
}

void UseDosBox(RouteFacts& facts, const LaunchPlan& plan, std::string dosBox, FileSystem& files) {
  facts.dosBoxConfiguration = FindGameConfiguration(plan.gameFolder, dosBox, files);
  facts.dosBox = std::move(dosBox);
}
