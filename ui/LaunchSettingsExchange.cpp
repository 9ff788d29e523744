#include "ui/LaunchSettingsExchange.h"

#include "core/LaunchSettings.h"
#include "res/resource.h"

using namespace frame;

// The chosen files and the game directory are bound to no control: they
// reach the user only as part of a composed command line.
void ExchangeLaunchSettings(DataExchange& dx, LaunchSettings& s) {
  DDX_Text(dx, IDC_COMMAND_LINE, s.m_strCommandLine);
  DDX_Check(dx, IDC_NO_MONSTERS, s.m_bNoMonsters);
  DDX_Check(dx, IDC_CUSTOM_RESOURCE, s.m_bCustomResource);
  DDX_Check(dx, IDC_CUSTOM_SOUND, s.m_bCustomSound);
  DDX_Check(dx, IDC_CUSTOM_ART, s.m_bCustomArt);
  DDX_Check(dx, IDC_CUSTOM_INI, s.m_bCustomIni);
  DDX_Check(dx, IDC_CUSTOM_MAP, s.m_bCustomMap);
  DDX_CBString(dx, IDC_BUILT_IN_MAP_TITLE, s.m_strBuiltInMapTitle);
  DDX_Text(dx, IDC_PLAYER_NAME, s.m_strPlayerName);
  DDV_MaxChars(dx, s.m_strPlayerName, kMaxPlayerNameLength);
  DDX_Check(dx, IDC_BUILT_IN_MAP, s.m_bBuiltInMap);
  DDX_Check(dx, IDC_AUTO_NET_START, s.m_bAutoNetStart);
  DDX_Check(dx, IDC_BROADCAST, s.m_bBroadcast);
  DDX_Check(dx, IDC_NET_OPTIONS_FROM_FILE, s.m_bNetOptionsFromFile);
  DDX_Check(dx, IDC_MASTER_SLAVE, s.m_bMasterSlave);
  DDX_Check(dx, IDC_NET_MODE, s.m_bNetMode);
  DDX_Check(dx, IDC_NO_AUTO_AIM, s.m_bNoAutoAim);
  DDX_Check(dx, IDC_NO_CD_AUDIO, s.m_bNoCdAudio);
  DDX_Check(dx, IDC_NO_DEMOS, s.m_bNoDemos);
  DDX_Check(dx, IDC_PLAYBACK, s.m_bPlayback);
  DDX_Check(dx, IDC_QUICK_START, s.m_bQuickStart);
  DDX_Check(dx, IDC_RECORD_DEMO, s.m_bRecordDemo);
  DDX_Check(dx, IDC_ROBUST_SYNC, s.m_bRobustSync);
  DDX_Check(dx, IDC_FORCE_UART, s.m_bForceUart);
  DDX_Radio(dx, IDC_MODE_SINGLE, s.m_nGameMode);
  DDX_Radio(dx, IDC_SKILL_0, s.m_nSkill);
}
