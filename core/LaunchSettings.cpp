#include "LaunchSettings.h"

void ClearLaunchSettings(LaunchSettings& settings) {
  settings.m_strCommandLine.clear();
  settings.m_strBuiltInMapTitle.clear();
  settings.m_strPlayerName.clear();

  for (std::int32_t LaunchSettings::*flag : {
           &LaunchSettings::m_bNoMonsters,  &LaunchSettings::m_bCustomResource,
           &LaunchSettings::m_bCustomSound, &LaunchSettings::m_bCustomArt,
           &LaunchSettings::m_bCustomIni,   &LaunchSettings::m_bCustomMap,
           &LaunchSettings::m_bBuiltInMap,  &LaunchSettings::m_bAutoNetStart,
           &LaunchSettings::m_bBroadcast,   &LaunchSettings::m_bNetOptionsFromFile,
           &LaunchSettings::m_bMasterSlave, &LaunchSettings::m_bNetMode,
           &LaunchSettings::m_bNoAutoAim,   &LaunchSettings::m_bNoCdAudio,
           &LaunchSettings::m_bNoDemos,     &LaunchSettings::m_bPlayback,
           &LaunchSettings::m_bQuickStart,  &LaunchSettings::m_bRecordDemo,
           &LaunchSettings::m_bRobustSync,  &LaunchSettings::m_bForceUart,
       }) {
    settings.*flag = 0;
  }

  settings.m_nSkill = kDefaultSkill;
  settings.m_nGameMode = kSinglePlayer;
}
