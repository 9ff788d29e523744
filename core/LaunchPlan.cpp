#include "core/LaunchPlan.h"

#include "core/ArgumentQuoting.h"
#include "core/BuiltInMapCatalogue.h"
#include "core/LaunchSettings.h"

LaunchPlan PlanFromLine(const ComposedLine& line, std::int32_t mode,
                        const std::string& gameFolder) {
  LaunchPlan plan;
  plan.mode = mode;
  plan.program = line.program;
  plan.gameFolder = gameFolder;
  plan.executable = GameExecutable(mode);
  plan.parts = line.parts;
  plan.files = line.files;
  if (IsAddOnMode(mode)) {
    plan.parts.push_back({LineStep::kAddOnIni, kAddOnIni});
    plan.before = SwapInHalf();
    plan.waitForGame = true;
    plan.after = SwapBackHalf();
  }
  plan.arguments = DosArguments(plan.parts);
  plan.commandLine = LineHead(plan.program) + plan.arguments;
  return plan;
}

LaunchPlan PlanBatchFile(LaunchSettings& settings) {
  const ComposedLine line = ComposeCommandLine(settings);
  return PlanFromLine(line, settings.m_nGameMode, settings.m_strGameDirectory);
}

LaunchPlan PlanLaunch(LaunchSettings& settings) {
  LaunchPlan plan = PlanBatchFile(settings);
  ResolveBuiltInMap(settings);
  return plan;
}
