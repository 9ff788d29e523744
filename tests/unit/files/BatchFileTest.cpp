#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/LaunchPlan.h"
#include "core/LaunchSettings.h"
#include "core/StartRoute.h"
#include "files/BatchFile.h"
#include "tests/unit/support/BatchLines.h"

namespace {

std::string TextFor(std::int32_t mode, const std::string& directory = R"(C:\GAMES\BLOOD\)") {
  LaunchSettings settings;
  settings.m_strGameDirectory = directory;
  settings.m_nGameMode = mode;
  settings.m_bCustomArt = 1;
  settings.m_strArtFile = "a&b%1.art";
  const LaunchPlan plan = PrepareBatchFile(settings);
  return BatchFileText(DecideRoute(plan, RouteFacts{}));
}

// One line in the base modes, the renames around it in the add-on modes;
// every line ends in a blank and CR LF, and the interpreter's characters
// are escaped so that the game gets the names as they are.
TEST(BatchFileText, HoldsThePlansLinesForEachMode) {
  EXPECT_EQ(TextFor(kSinglePlayer), "C:\\GAMES\\BLOOD\\blood.exe -art a^&b%%1.art \r\n");
  EXPECT_EQ(TextFor(kMultiPlayer), "C:\\GAMES\\BLOOD\\setup.exe -art a^&b%%1.art \r\n");
  EXPECT_EQ(TextFor(kCrypticSinglePlayer),
            std::string(kSwapIn) +
                "C:\\GAMES\\BLOOD\\blood.exe -art a^&b%%1.art -ini cryptic.ini \r\n" + kSwapBack);
  EXPECT_EQ(TextFor(kCrypticMultiPlayer),
            std::string(kSwapIn) +
                "C:\\GAMES\\BLOOD\\setup.exe -art a^&b%%1.art -ini cryptic.ini \r\n" + kSwapBack);
  // Quoted stretches are the interpreter's literal text, but % is expanded
  // everywhere.
  EXPECT_EQ(TextFor(kSinglePlayer, R"(C:\100% & Co\)"),
            "\"C:\\100%% & Co\\blood.exe\" -art a^&b%%1.art \r\n");
}

}  // namespace

namespace {

// Where Play would run the game in DOSBox, the file runs the same DOSBox
// line in the same folder, with the renames around it and the interpreter
// back in its own folder before it renames the art back.
TEST(BatchFileText, RunsDosBoxAsPlayWould) {
  LaunchSettings settings;
  settings.m_strGameDirectory = R"(C:\GAMES\BLOOD\)";
  settings.m_nGameMode = kCrypticSinglePlayer;
  settings.m_strPlayerName = "100%";
  const LaunchPlan plan = PrepareBatchFile(settings);
  RouteFacts facts;
  facts.kind = ProgramKind::kDos;
  facts.dosBox = R"(C:\DOSBox\dosbox.exe)";
  facts.ownFolder = R"(C:\Users\Caleb\AppData\Local\Quenthra)";
  const StartRoute route = DecideRoute(plan, facts);
  ASSERT_EQ(route.way, StartRoute::Way::kInDosBox);

  const std::string expected =
      std::string(kSwapIn) + "pushd \"C:\\Users\\Caleb\\AppData\\Local\\Quenthra\" \r\n" +
      // DOSBox's own doubling of % is doubled again for the interpreter.
      "\"C:\\DOSBox\\dosbox.exe\" -userconf -conf "
      "C:\\Users\\Caleb\\AppData\\Local\\Quenthra\\dosbox-blood.conf -c \"mount -u c\" "
      "-c \"mount c \\\"C:\\GAMES\\BLOOD\\\"\" -c c: "
      "-c \"BLOOD.EXE -pname 100%%%% -ini cryptic.ini\" -c exit -noconsole \r\n"
      "popd \r\n" +
      kSwapBack;
  EXPECT_EQ(BatchFileText(route), expected);
}

}  // namespace
