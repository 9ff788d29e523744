#include "core/LaunchPlan.h"

#include "core/BuiltInMapCatalogue.h"
#include "core/CommandLineComposer.h"
#include "core/LaunchSettings.h"

LaunchPlan PlanLaunch(const LaunchSettings& settings) {
  LaunchPlan plan;
  plan.program = GameProgram(settings);
  plan.gameFolder = settings.m_strGameDirectory;
  plan.executable = GameExecutable(settings.m_nGameMode);
  plan.commandLine = settings.m_strCommandLine;
  if (IsAddOnMode(settings.m_nGameMode)) {
    plan.commandLine += kAddOnIniSwitch;
    plan.before = SwapInHalf();
    plan.waitForGame = true;
    plan.after = SwapBackHalf();
  }
  const std::string head = ProgramHead(settings);
  if (plan.commandLine.starts_with(head)) {
    plan.arguments = plan.commandLine.substr(head.size());
  }
  return plan;
}

LaunchPlan PreparePlay(LaunchSettings& settings) {
  ComposeCommandLine(settings);
  LaunchPlan plan = PlanLaunch(settings);
  ResolveBuiltInMap(settings);
  return plan;
}
