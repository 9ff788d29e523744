#include "core/GameLauncher.h"

#include "core/ArtSwap.h"
#include "core/BuiltInMapCatalogue.h"
#include "core/CommandLineComposer.h"
#include "core/LaunchSettings.h"
#include "core/OperatingSystem.h"
#include "core/SettingsView.h"

void LaunchGame(LaunchSettings& settings, SettingsView& view, ProgramRunner& runner,
                FileSystem& files) {
  view.Read();
  ComposeCommandLine(settings, view);
  // The line is already composed: the lookup only decides what later
  // compositions carry, so a picked map file lasts for this one play.
  ResolveBuiltInMap(settings, view);

  if (settings.m_nGameMode == kSinglePlayer || settings.m_nGameMode == kMultiPlayer) {
    runner.Start(settings.m_strCommandLine);
  } else {
    RunSwapIn(files);
    settings.m_strCommandLine += kAddOnIniSwitch;
    // The art must stay swapped until the game has ended, so this waits.
    runner.RunAndWait(settings.m_strCommandLine);
    RunSwapBack(files);
  }

  view.Write();
}
