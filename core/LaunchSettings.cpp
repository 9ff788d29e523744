#include "core/LaunchSettings.h"

namespace {

using S = LaunchSettings;

constexpr std::int32_t S::*kFlags[] = {
    &S::m_bNoMonsters, &S::m_bCustomResource,     &S::m_bCustomSound, &S::m_bCustomArt,
    &S::m_bCustomIni,  &S::m_bCustomMap,          &S::m_bBuiltInMap,  &S::m_bAutoNetStart,
    &S::m_bBroadcast,  &S::m_bNetOptionsFromFile, &S::m_bMasterSlave, &S::m_bNetMode,
    &S::m_bNoAutoAim,  &S::m_bNoCdAudio,          &S::m_bNoDemos,     &S::m_bPlayback,
    &S::m_bQuickStart, &S::m_bRecordDemo,         &S::m_bRobustSync,  &S::m_bForceUart,
};

}  // namespace

const std::span<std::int32_t LaunchSettings::*const> LaunchSettingsFlags{kFlags};

void ClearLaunchSettings(LaunchSettings& settings) {
  settings.m_strCommandLine.clear();
  settings.m_strBuiltInMapTitle.clear();
  settings.m_strPlayerName.clear();

  for (std::int32_t LaunchSettings::*flag : LaunchSettingsFlags) {
    settings.*flag = 0;
  }

  settings.m_nSkill = kDefaultSkill;
  settings.m_nGameMode = kSinglePlayer;
}
