#include "tests/unit/support/SettingsDescription.h"

#include <sstream>

namespace {

using S = LaunchSettings;

constexpr FlagField kFlags[] = {
    {"m_bNoMonsters", &S::m_bNoMonsters},   {"m_bCustomResource", &S::m_bCustomResource},
    {"m_bCustomSound", &S::m_bCustomSound}, {"m_bCustomArt", &S::m_bCustomArt},
    {"m_bCustomIni", &S::m_bCustomIni},     {"m_bCustomMap", &S::m_bCustomMap},
    {"m_bBuiltInMap", &S::m_bBuiltInMap},   {"m_bAutoNetStart", &S::m_bAutoNetStart},
    {"m_bBroadcast", &S::m_bBroadcast},     {"m_bNetOptionsFromFile", &S::m_bNetOptionsFromFile},
    {"m_bMasterSlave", &S::m_bMasterSlave}, {"m_bNetMode", &S::m_bNetMode},
    {"m_bNoAutoAim", &S::m_bNoAutoAim},     {"m_bNoCdAudio", &S::m_bNoCdAudio},
    {"m_bNoDemos", &S::m_bNoDemos},         {"m_bPlayback", &S::m_bPlayback},
    {"m_bQuickStart", &S::m_bQuickStart},   {"m_bRecordDemo", &S::m_bRecordDemo},
    {"m_bRobustSync", &S::m_bRobustSync},   {"m_bForceUart", &S::m_bForceUart},
};

constexpr TextField kTexts[] = {
    {"m_strCommandLine", &S::m_strCommandLine}, {"m_strBuiltInMapTitle", &S::m_strBuiltInMapTitle},
    {"m_strPlayerName", &S::m_strPlayerName},   {"m_strDemoFile", &S::m_strDemoFile},
    {"m_strMapFile", &S::m_strMapFile},         {"m_strArtFile", &S::m_strArtFile},
    {"m_strIniFile", &S::m_strIniFile},         {"m_strResourceFile", &S::m_strResourceFile},
    {"m_strSoundFile", &S::m_strSoundFile},     {"m_strGameDirectory", &S::m_strGameDirectory},
};

}  // namespace

const std::span<const FlagField> kFlagFields{kFlags};
const std::span<const TextField> kTextFields{kTexts};

std::string DescribeSettings(const LaunchSettings& settings) {
  std::ostringstream out;
  for (const FlagField& flag : kFlagFields) {
    out << flag.name << '=' << settings.*flag.member << '\n';
  }
  out << "m_nGameMode=" << settings.m_nGameMode << '\n';
  out << "m_nSkill=" << settings.m_nSkill << '\n';
  for (const TextField& text : kTextFields) {
    out << text.name << "=[" << settings.*text.member << "]\n";
  }
  return out.str();
}
