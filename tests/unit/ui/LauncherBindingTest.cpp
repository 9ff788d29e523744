#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/LaunchSettings.h"
#include "res/resource.h"
#include "tests/unit/frame/FakeControls.h"
#include "ui/LaunchSettingsExchange.h"
#include "ui/MinimizedIcon.h"

namespace {

using S = LaunchSettings;

struct CheckBinding {
  int control;
  std::int32_t LaunchSettings::*field;
};

// The check boxes in the order the dialog binds them; the order is not the
// numeric one (1023 before 1022, 1028 before 1027, 1013 last).
const std::vector<CheckBinding> kChecks = {
    {IDC_NO_MONSTERS, &S::m_bNoMonsters},   {IDC_CUSTOM_RESOURCE, &S::m_bCustomResource},
    {IDC_CUSTOM_SOUND, &S::m_bCustomSound}, {IDC_CUSTOM_ART, &S::m_bCustomArt},
    {IDC_CUSTOM_INI, &S::m_bCustomIni},     {IDC_CUSTOM_MAP, &S::m_bCustomMap},
    {IDC_BUILT_IN_MAP, &S::m_bBuiltInMap},  {IDC_AUTO_NET_START, &S::m_bAutoNetStart},
    {IDC_BROADCAST, &S::m_bBroadcast},      {IDC_NET_OPTIONS_FROM_FILE, &S::m_bNetOptionsFromFile},
    {IDC_MASTER_SLAVE, &S::m_bMasterSlave}, {IDC_NET_MODE, &S::m_bNetMode},
    {IDC_NO_AUTO_AIM, &S::m_bNoAutoAim},    {IDC_NO_CD_AUDIO, &S::m_bNoCdAudio},
    {IDC_NO_DEMOS, &S::m_bNoDemos},         {IDC_PLAYBACK, &S::m_bPlayback},
    {IDC_QUICK_START, &S::m_bQuickStart},   {IDC_RECORD_DEMO, &S::m_bRecordDemo},
    {IDC_ROBUST_SYNC, &S::m_bRobustSync},   {IDC_FORCE_UART, &S::m_bForceUart},
};

const std::vector<int> kModeButtons = {IDC_MODE_SINGLE, IDC_MODE_MULTI, IDC_MODE_CRYPTIC_SINGLE,
                                       IDC_MODE_CRYPTIC_MULTI};
const std::vector<int> kSkillButtons = {IDC_SKILL_0, IDC_SKILL_1, IDC_SKILL_2, IDC_SKILL_3,
                                        IDC_SKILL_4};

FakeControls MainDialogControls() {
  FakeControls controls;
  controls.radioGroups[IDC_MODE_SINGLE] = kModeButtons;
  controls.radioGroups[IDC_SKILL_0] = kSkillButtons;
  return controls;
}

TEST(LauncherBinding, AWriteVisitsEveryControlInBindingOrder) {
  FakeControls controls = MainDialogControls();
  LaunchSettings settings;
  frame::DataExchange dx(controls, false);
  ExchangeLaunchSettings(dx, settings);

  const std::vector<int> expected = {IDC_COMMAND_LINE,
                                     IDC_NO_MONSTERS,
                                     IDC_CUSTOM_RESOURCE,
                                     IDC_CUSTOM_SOUND,
                                     IDC_CUSTOM_ART,
                                     IDC_CUSTOM_INI,
                                     IDC_CUSTOM_MAP,
                                     IDC_BUILT_IN_MAP_TITLE,
                                     IDC_PLAYER_NAME,
                                     IDC_BUILT_IN_MAP,
                                     IDC_AUTO_NET_START,
                                     IDC_BROADCAST,
                                     IDC_NET_OPTIONS_FROM_FILE,
                                     IDC_MASTER_SLAVE,
                                     IDC_NET_MODE,
                                     IDC_NO_AUTO_AIM,
                                     IDC_NO_CD_AUDIO,
                                     IDC_NO_DEMOS,
                                     IDC_PLAYBACK,
                                     IDC_QUICK_START,
                                     IDC_RECORD_DEMO,
                                     IDC_ROBUST_SYNC,
                                     IDC_FORCE_UART,
                                     IDC_MODE_SINGLE,
                                     IDC_MODE_MULTI,
                                     IDC_MODE_CRYPTIC_SINGLE,
                                     IDC_MODE_CRYPTIC_MULTI,
                                     IDC_SKILL_0,
                                     IDC_SKILL_1,
                                     IDC_SKILL_2,
                                     IDC_SKILL_3,
                                     IDC_SKILL_4};
  EXPECT_EQ(controls.Visited(), expected);
  EXPECT_EQ(controls[IDC_PLAYER_NAME].limit, kMaxPlayerNameLength);
}

TEST(LauncherBinding, TheDefaultsWriteSinglePlayerSkillTwoAndNothingElse) {
  FakeControls controls = MainDialogControls();
  for (const CheckBinding& check : kChecks) {
    controls[check.control].checked = true;
  }
  controls[IDC_COMMAND_LINE].text = "left over";
  LaunchSettings settings;
  frame::DataExchange dx(controls, false);
  ExchangeLaunchSettings(dx, settings);

  for (const CheckBinding& check : kChecks) {
    EXPECT_FALSE(controls[check.control].checked) << check.control;
  }
  EXPECT_EQ(controls[IDC_COMMAND_LINE].text, "");
  for (std::size_t i = 0; i < kModeButtons.size(); ++i) {
    EXPECT_EQ(controls[kModeButtons[i]].checked, i == 0);
  }
  for (std::size_t i = 0; i < kSkillButtons.size(); ++i) {
    EXPECT_EQ(controls[kSkillButtons[i]].checked, i == 2);
  }
}

TEST(LauncherBinding, EachCheckBoxReadsIntoItsOwnField) {
  for (std::size_t ticked = 0; ticked < kChecks.size(); ++ticked) {
    SCOPED_TRACE(kChecks[ticked].control);
    FakeControls controls = MainDialogControls();
    controls[kChecks[ticked].control].checked = true;
    LaunchSettings settings;
    frame::DataExchange dx(controls, true);
    ExchangeLaunchSettings(dx, settings);
    for (std::size_t i = 0; i < kChecks.size(); ++i) {
      EXPECT_EQ(settings.*kChecks[i].field, i == ticked ? 1 : 0) << kChecks[i].control;
    }
  }
}

TEST(LauncherBinding, AReadTakesTextsComboAndBothRadioGroups) {
  FakeControls controls = MainDialogControls();
  controls[IDC_COMMAND_LINE].text = "C:\\BLOOD\\blood.exe -quick";
  controls[IDC_BUILT_IN_MAP_TITLE].text = "Deathmatch - Area 15";
  controls[IDC_PLAYER_NAME].text = "0123456789";
  controls[IDC_MODE_CRYPTIC_MULTI].checked = true;
  controls[IDC_SKILL_4].checked = true;
  LaunchSettings settings;
  settings.m_strMapFile = "kept.map";
  frame::DataExchange dx(controls, true);
  ExchangeLaunchSettings(dx, settings);

  EXPECT_FALSE(dx.Failed());
  EXPECT_EQ(settings.m_strCommandLine, "C:\\BLOOD\\blood.exe -quick");
  EXPECT_EQ(settings.m_strBuiltInMapTitle, "Deathmatch - Area 15");
  EXPECT_EQ(settings.m_strPlayerName, "0123456789");
  EXPECT_EQ(settings.m_nGameMode, kCrypticMultiPlayer);
  EXPECT_EQ(settings.m_nSkill, 4);
  // Bound to no control.
  EXPECT_EQ(settings.m_strMapFile, "kept.map");
}

TEST(LauncherBinding, ATooLongNameLeavesEverythingAfterItUnread) {
  FakeControls controls = MainDialogControls();
  controls[IDC_NO_MONSTERS].checked = true;
  controls[IDC_PLAYER_NAME].text = "ElevenChars";
  controls[IDC_BROADCAST].checked = true;
  controls[IDC_MODE_MULTI].checked = true;
  controls[IDC_SKILL_0].checked = true;
  LaunchSettings settings;
  frame::DataExchange dx(controls, true);
  ExchangeLaunchSettings(dx, settings);

  EXPECT_TRUE(dx.Failed());
  EXPECT_EQ(settings.m_bNoMonsters, 1);
  EXPECT_EQ(settings.m_strPlayerName, "ElevenChars");
  EXPECT_EQ(settings.m_bBroadcast, 0);
  EXPECT_EQ(settings.m_nGameMode, kSinglePlayer);
  EXPECT_EQ(settings.m_nSkill, kDefaultSkill);
  EXPECT_TRUE(controls[IDC_PLAYER_NAME].focused);
  EXPECT_EQ(controls.warnings.size(), 1u);
}

TEST(MinimizedIcon, IsCentredWithDivisionTruncatingTowardZero) {
  struct Case {
    int width, height, iconWidth, iconHeight, x, y;
  };
  const Case cases[] = {
      {32, 32, 32, 32, 0, 0},
      {0, 0, 32, 32, -15, -15},
      {160, 27, 32, 32, 64, -2},
      {33, 33, 32, 32, 1, 1},
  };
  for (const Case& c : cases) {
    const IconOrigin origin = MinimizedIconOrigin(c.width, c.height, c.iconWidth, c.iconHeight);
    EXPECT_EQ(origin.x, c.x) << c.width;
    EXPECT_EQ(origin.y, c.y) << c.height;
  }
}

}  // namespace
