#include <gtest/gtest.h>

#include "core/CommandLineComposer.h"
#include "core/LaunchSettings.h"
#include "tests/unit/support/SettingsDescription.h"

namespace {

// Every field away from its default, each text telling which field it is.
LaunchSettings EverythingChosen() {
  LaunchSettings settings;
  for (const FlagField& flag : kFlagFields) {
    settings.*flag.member = 1;
  }
  for (const TextField& text : kTextFields) {
    settings.*text.member = std::string(text.name) + " value";
  }
  settings.m_nGameMode = kCrypticMultiPlayer;
  settings.m_nSkill = 4;
  return settings;
}

TEST(LaunchSettings, NewRecordHoldsTheDefaults) {
  const LaunchSettings settings;
  for (const FlagField& flag : kFlagFields) {
    EXPECT_EQ(settings.*flag.member, 0) << flag.name;
  }
  for (const TextField& text : kTextFields) {
    EXPECT_EQ(settings.*text.member, "") << text.name;
  }
  EXPECT_EQ(settings.m_nGameMode, 0);
  EXPECT_EQ(settings.m_nSkill, 2);
}

TEST(ClearLaunchSettings, ResetsTheChoicesAndKeepsTheFilesAndTheDirectory) {
  LaunchSettings settings = EverythingChosen();
  const LaunchSettings before = settings;

  ClearLaunchSettings(settings);

  LaunchSettings expected;
  for (std::string LaunchSettings::*kept :
       {&LaunchSettings::m_strDemoFile, &LaunchSettings::m_strMapFile,
        &LaunchSettings::m_strArtFile, &LaunchSettings::m_strIniFile,
        &LaunchSettings::m_strResourceFile, &LaunchSettings::m_strSoundFile,
        &LaunchSettings::m_strGameDirectory}) {
    expected.*kept = before.*kept;
  }
  EXPECT_EQ(DescribeSettings(settings), DescribeSettings(expected));
}

// The files kept through a clear come back as soon as their boxes are
// ticked again, behind the game directory that survived as well.
TEST(ClearLaunchSettings, RetickedBoxesBringTheirFilesBack) {
  LaunchSettings settings;
  settings.m_strGameDirectory = R"(C:\GAMES\BLOOD\)";
  settings.m_strArtFile = "A.ART";
  settings.m_strSoundFile = "S.SND";
  settings.m_strMapFile = "M.MAP";
  settings.m_strIniFile = "I.INI";
  settings.m_strResourceFile = "R.RFF";
  settings.m_strDemoFile = "D.DEM";
  settings.m_bNoCdAudio = 1;
  settings.m_nSkill = 0;
  ClearLaunchSettings(settings);

  ComposeCommandLine(settings);
  EXPECT_EQ(settings.m_strCommandLine, R"(C:\GAMES\BLOOD\blood.exe)");

  settings.m_bCustomArt = 1;
  settings.m_bCustomSound = 1;
  settings.m_bCustomMap = 1;
  settings.m_bCustomIni = 1;
  settings.m_bCustomResource = 1;
  settings.m_bPlayback = 1;
  ComposeCommandLine(settings);
  EXPECT_EQ(settings.m_strCommandLine,
            R"(C:\GAMES\BLOOD\blood.exe -art A.ART -snd S.SND M.MAP -ini I.INI -rff R.RFF)"
            R"( -playback D.DEM)");
}

}  // namespace
