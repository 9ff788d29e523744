#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/LaunchPlan.h"
#include "core/LaunchRoute.h"
#include "core/LaunchSettings.h"
#include "files/BatchFile.h"
#include "tests/unit/support/BatchLines.h"

namespace {

std::string TextFor(std::int32_t mode, const std::string& directory = R"(C:\GAMES\BLOOD\)") {
  LaunchSettings settings;
  settings.m_strGameDirectory = directory;
  settings.m_nGameMode = mode;
  settings.m_bCustomArt = 1;
  settings.m_strArtFile = "a&b%1.art";
  const LaunchPlan plan = PlanBatchFile(settings);
  return BatchFileText(DecideRoute(plan, RouteFacts{}));
}

// One line in the base modes, the renames around it in the add-on modes,
// all in the game's folder wherever the file is run from, as Play starts
// the game there; every line ends in a blank and CR LF, and the
// interpreter's characters are escaped so that the game gets the names as
// they are.
TEST(BatchFileText, HoldsThePlansLinesForEachMode) {
  constexpr char kIn[] = R"(C:\GAMES\BLOOD)";
  EXPECT_EQ(TextFor(kSinglePlayer),
            InFolder(kIn, "C:\\GAMES\\BLOOD\\blood.exe -art a^&b%%1.art \r\n"));
  EXPECT_EQ(TextFor(kMultiPlayer),
            InFolder(kIn, "C:\\GAMES\\BLOOD\\setup.exe -art a^&b%%1.art \r\n"));
  EXPECT_EQ(TextFor(kCrypticSinglePlayer),
            InFolder(kIn, std::string(kSwapIn) +
                              "C:\\GAMES\\BLOOD\\blood.exe -art a^&b%%1.art -ini cryptic.ini \r\n" +
                              kSwapBack));
  EXPECT_EQ(TextFor(kCrypticMultiPlayer),
            InFolder(kIn, std::string(kSwapIn) +
                              "C:\\GAMES\\BLOOD\\setup.exe -art a^&b%%1.art -ini cryptic.ini \r\n" +
                              kSwapBack));
  // Quoted stretches are the interpreter's literal text, but % is expanded
  // everywhere.
  EXPECT_EQ(TextFor(kSinglePlayer, R"(C:\100% & Co\)"),
            "pushd \"C:\\100%% & Co\" \r\n\"C:\\100%% & Co\\blood.exe\" -art a^&b%%1.art \r\n"
            "popd \r\n");
  // With no game folder, the names are the interpreter's folder's, as ever.
  EXPECT_EQ(TextFor(kCrypticSinglePlayer, ""),
            std::string(kSwapIn) + "blood.exe -art a^&b%%1.art -ini cryptic.ini \r\n" + kSwapBack);
}

}  // namespace

namespace {

// Where Play would run the game in DOSBox, the file runs the same DOSBox
// line in the same folder, with the renames around it in the game's folder
// and the interpreter back there before it renames the art back.
TEST(BatchFileText, RunsDosBoxAsPlayWould) {
  LaunchSettings settings;
  settings.m_strGameDirectory = R"(C:\GAMES\BLOOD\)";
  settings.m_nGameMode = kCrypticSinglePlayer;
  settings.m_strPlayerName = "100%";
  const LaunchPlan plan = PlanBatchFile(settings);
  RouteFacts facts;
  facts.kind = ProgramKind::kDos;
  facts.dosBox = R"(C:\DOSBox\dosbox.exe)";
  facts.ownFolder = R"(C:\Users\Caleb\AppData\Local\Quenthra)";
  const LaunchRoute route = DecideRoute(plan, facts);
  ASSERT_TRUE(route.Is<LaunchRoute::InDosBox>());

  const std::string expected = InFolder(
      R"(C:\GAMES\BLOOD)",
      std::string(kSwapIn) +
          InFolder(
              R"(C:\Users\Caleb\AppData\Local\Quenthra)",
              // DOSBox's own doubling of % is doubled again for the interpreter.
              "\"C:\\DOSBox\\dosbox.exe\" -userconf -conf "
              "C:\\Users\\Caleb\\AppData\\Local\\Quenthra\\dosbox-blood.conf -c \"mount -u c\" "
              "-c \"mount c \\\"C:\\GAMES\\BLOOD\\\"\" -c c: "
              "-c \"BLOOD.EXE -pname 100%%%% -ini cryptic.ini\" -c exit -noconsole \r\n") +
          kSwapBack);
  EXPECT_EQ(BatchFileText(route), expected);

  // A base mode renames nothing: DOSBox's folder alone.
  settings.m_nGameMode = kSinglePlayer;
  const std::string base = BatchFileText(DecideRoute(PlanBatchFile(settings), facts));
  EXPECT_TRUE(base.starts_with("pushd \"C:\\Users\\Caleb\\AppData\\Local\\Quenthra\" \r\n"))
      << base;
  EXPECT_EQ(base.find("pushd", 1), std::string::npos) << base;
}

}  // namespace
