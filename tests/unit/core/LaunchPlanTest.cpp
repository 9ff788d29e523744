#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "core/ArtSwap.h"
#include "core/LaunchPlan.h"
#include "core/LaunchSettings.h"
#include "tests/unit/support/CaseName.h"
#include "tests/unit/support/EventLog.h"
#include "tests/unit/support/FakeOperatingSystem.h"

namespace {

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// The plan: one decision per mode, for Play and the batch file alike.

struct PlanCase {
  const char* name;
  std::int32_t mode;
  const char* directory;
  const char* program;
  const char* commandLine;
  bool addOn;
};

const PlanCase kPlanCases[] = {
    {"SinglePlayer", kSinglePlayer, R"(C:\GAMES\BLOOD\)", R"(C:\GAMES\BLOOD\blood.exe)",
     R"(C:\GAMES\BLOOD\blood.exe -nocd)", false},
    {"MultiPlayer", kMultiPlayer, R"(C:\GAMES\BLOOD\)", R"(C:\GAMES\BLOOD\setup.exe)",
     R"(C:\GAMES\BLOOD\setup.exe -nocd)", false},
    {"CrypticSinglePlayer", kCrypticSinglePlayer, R"(C:\GAMES\BLOOD\)",
     R"(C:\GAMES\BLOOD\blood.exe)", R"(C:\GAMES\BLOOD\blood.exe -nocd -ini cryptic.ini)", true},
    {"CrypticMultiPlayer", kCrypticMultiPlayer, R"(C:\GAMES\BLOOD\)", R"(C:\GAMES\BLOOD\setup.exe)",
     R"(C:\GAMES\BLOOD\setup.exe -nocd -ini cryptic.ini)", true},
    // The program in quotes on the line, bare in the plan.
    {"FolderWithBlank", kCrypticSinglePlayer, R"(C:\My Games\Blood\)",
     R"(C:\My Games\Blood\blood.exe)", R"("C:\My Games\Blood\blood.exe" -nocd -ini cryptic.ini)",
     true},
    // The composer names setup.exe for any other mode, and nothing but the
    // add-on modes touches the art.
    {"BelowTheModes", -1, R"(C:\GAMES\BLOOD\)", R"(C:\GAMES\BLOOD\setup.exe)",
     R"(C:\GAMES\BLOOD\setup.exe -nocd)", false},
    {"AboveTheModes", 4, R"(C:\GAMES\BLOOD\)", R"(C:\GAMES\BLOOD\setup.exe)",
     R"(C:\GAMES\BLOOD\setup.exe -nocd)", false},
};

void PrintTo(const PlanCase& c, std::ostream* out) { *out << c.name; }

class LaunchPlanTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(LaunchPlanTest, PlansTheLineTheRenamesAndTheWait) {
  const PlanCase& c = GetParam();
  LaunchSettings settings;
  settings.m_nGameMode = c.mode;
  settings.m_strGameDirectory = c.directory;
  settings.m_bNoCdAudio = 1;

  const LaunchPlan plan = PlanLaunch(settings);

  EXPECT_EQ(plan.program, c.program);
  EXPECT_EQ(plan.commandLine, c.commandLine);
  EXPECT_EQ(plan.arguments, c.addOn ? " -nocd -ini cryptic.ini" : " -nocd");
  EXPECT_EQ(plan.waitForGame, c.addOn);
  EXPECT_EQ(SwapEvents(plan.before), c.addOn ? SwapEvents(SwapInHalf()) : EventLog{});
  EXPECT_EQ(SwapEvents(plan.after), c.addOn ? SwapEvents(SwapBackHalf()) : EventLog{});
  // The record keeps the line as composed; the dialog shows the plan's
  // line once the game has run.
  EXPECT_EQ(Occurrences(settings.m_strCommandLine, "cryptic"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Modes, LaunchPlanTest, ::testing::ValuesIn(kPlanCases), CaseName());

TEST(LaunchPlan, TwoAddOnPlaysCarryTheAddOnSwitchOnceEach) {
  LaunchSettings settings;
  settings.m_nGameMode = kCrypticSinglePlayer;
  for (int play = 0; play < 2; ++play) {
    LaunchPlan plan = PlanLaunch(settings);
    EXPECT_EQ(plan.commandLine, "blood.exe -ini cryptic.ini");
    settings.m_strCommandLine = plan.commandLine;  // as the dialog shows it
  }
}

// The add-on's switch comes after every " -ini " the composer wrote.
TEST(LaunchPlan, AddOnSwitchComesLast) {
  struct IniCase {
    void (*choose)(LaunchSettings&);
    const char* line;
  };
  const IniCase kCases[] = {
      {[](LaunchSettings& s) {
         s.m_bCustomIni = 1;
         s.m_strIniFile = "my.ini";
         s.m_bQuickStart = 1;
       },
       R"(C:\GAMES\BLOOD\setup.exe -ini my.ini -quick -ini cryptic.ini)"},
      {[](LaunchSettings& s) {
         s.m_bNoMonsters = 1;
         s.m_bQuickStart = 1;
       },
       R"(C:\GAMES\BLOOD\setup.exe -nodudes -ini blood.ini -quick -ini cryptic.ini)"},
  };
  for (const IniCase& c : kCases) {
    SCOPED_TRACE(c.line);
    LaunchSettings settings;
    settings.m_strGameDirectory = R"(C:\GAMES\BLOOD\)";
    settings.m_nGameMode = kCrypticMultiPlayer;
    c.choose(settings);
    EXPECT_EQ(PlanLaunch(settings).commandLine, c.line);
  }
}

// The lookup after composing decides what later plays carry: a picked map
// lasts for one play, unless the built-in title names a map of its own.
TEST(LaunchPlan, PickedMapIsCarriedByThisPlayOnly) {
  struct MapCase {
    const char* title;
    const char* mapFileAfter;
    const char* secondPlay;
  };
  const MapCase kCases[] = {
      {"", "", R"(C:\GAMES\BLOOD\blood.exe)"},
      {"Not a built-in map", "", R"(C:\GAMES\BLOOD\blood.exe)"},
      {"Blood Bath - Bodies", "bb3.map", R"(C:\GAMES\BLOOD\blood.exe bb3.map)"},
  };
  for (const MapCase& c : kCases) {
    SCOPED_TRACE(c.title);
    LaunchSettings settings;
    settings.m_strGameDirectory = R"(C:\GAMES\BLOOD\)";
    settings.m_strMapFile = "PICK.MAP";
    settings.m_bCustomMap = 1;
    settings.m_strBuiltInMapTitle = c.title;

    EXPECT_EQ(PlanLaunch(settings).commandLine, R"(C:\GAMES\BLOOD\blood.exe PICK.MAP)");
    EXPECT_EQ(settings.m_strMapFile, c.mapFileAfter);
    EXPECT_EQ(PlanLaunch(settings).commandLine, c.secondPlay);
  }
}

}  // namespace
