// Play and Generate Batch File with a game folder as Blood: Fresh Supply
// installs it, on a machine in memory: the DOS game's files, the add-on's
// in a folder of their own below them, and no DOS game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/LaunchActions.h"
#include "core/LaunchSettings.h"
#include "tests/unit/actions/ActionTest.h"

namespace {

constexpr char kFreshSupply[] = R"(D:\Steam\steamapps\common\Blood\)";
constexpr char kAddOnFolder[] = R"(D:\Steam\steamapps\common\Blood\addons\Cryptic Passage)";

class FreshSupplyTest : public ActionTest {
 protected:
  FreshSupplyTest() {
    for (const char* file :
         {"BLOOD.RFF", "GUI.RFF", "SOUNDS.RFF", "TILES000.ART",
          R"(addons\Cryptic Passage\CRYPTIC.INI)", R"(addons\Cryptic Passage\CP01.MAP)",
          R"(addons\Cryptic Passage\TILES015.ART)", "nblood.exe", "notblood.exe", "raze.exe"}) {
      machine_.Add(kFreshSupply + std::string(file), "MZ");
    }
    settings_.m_strGameDirectory = kFreshSupply;
    system_.currentFolder = R"(C:\Games\Quenthra)";
  }

  OperatingSystem Machine() { return {machine_, store_, runner_, lock_, system_}; }
  void InMode(std::int32_t mode) {
    view_.OnRead([mode](LaunchSettings& s) { s.m_nGameMode = mode; });
  }

  FakeFolderTree machine_;
};

// The DOS game chosen (kept from before, or as the only engine where no
// port is found): nothing runs, nothing is written, nothing renamed, and
// the player learns what is missing and what plays the files.
TEST_F(FreshSupplyTest, TheDosGameStartsAndWritesNothingAndSaysWhatIsMissing) {
  view_.picks = {R"(C:\Games\Quenthra\game.bat)"};
  for (const std::int32_t mode :
       {kSinglePlayer, kMultiPlayer, kCrypticSinglePlayer, kCrypticMultiPlayer}) {
    for (const bool batchFile : {false, true}) {
      SCOPED_TRACE(std::to_string(mode) + (batchFile ? " batch file" : " Play"));
      InMode(mode);
      view_.told.clear();
      view_.requests.clear();
      engine_ = EngineChoice(Engine::kDosGame);

      if (batchFile) {
        WriteBatchFile(settings_, engine_, history_, view_, Machine());
      } else {
        LaunchGame(settings_, engine_, history_, view_, Machine());
      }

      ASSERT_EQ(view_.told.size(), 1u);
      EXPECT_EQ(view_.told[0].icon, UserMessage::Icon::kStop);
      EXPECT_NE(view_.told[0].text.find(std::string(kFreshSupply) + GameExecutable(mode) +
                                        "\n\nThe game's folder holds the game's files but not "
                                        "the DOS game's BLOOD.EXE"),
                std::string::npos)
          << view_.told[0].text;
      EXPECT_NE(view_.told[0].text.find(R"(delete the file "blood" in C:\Games\Quenthra)"),
                std::string::npos);
      EXPECT_TRUE(view_.asked.empty());
      EXPECT_TRUE(view_.requests.empty());
      EXPECT_TRUE(runner_.starts.empty());
      EXPECT_EQ(engine_.Known(), Engine::kDosGame);
    }
  }
  EXPECT_EQ(ReadFolder(), FolderContents{});
}

// A port plays it in the game folder; in the add-on modes the Build ports
// are told the add-on's folder, which Raze finds itself.
TEST_F(FreshSupplyTest, APortPlaysItWithTheAddOnsFolderWhereThePortIsToBeTold) {
  struct Case {
    Engine engine;
    std::int32_t mode;
    std::string arguments;
  };
  const std::string toldTheFolder = std::string(" -j \"") + kAddOnFolder + "\" -ini cryptic.ini";
  const Case kCases[] = {
      {Engine::kNotBlood, kCrypticSinglePlayer, toldTheFolder},
      // The network game's question answered with what it offers: host two.
      {Engine::kNotBlood, kCrypticMultiPlayer, " -server 2 -port 23513" + toldTheFolder},
      {Engine::kNBlood, kCrypticSinglePlayer, toldTheFolder},
      {Engine::kNotBlood, kSinglePlayer, ""},
      {Engine::kRaze, kCrypticSinglePlayer, " -cryptic"},
      {Engine::kRaze, kSinglePlayer, " -iwad BLOOD.RFF"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(EngineName(c.engine)) + " in mode " + std::to_string(c.mode));
    runner_.starts.clear();
    InMode(c.mode);
    engine_ = EngineChoice(c.engine);

    LaunchGame(settings_, engine_, history_, view_, Machine());

    ASSERT_EQ(runner_.starts.size(), 1u);
    EXPECT_EQ(runner_.starts[0],
              (ProgramStart{kFreshSupply + std::string(PortProgram(c.engine)) + c.arguments,
                            Wait::kBriefly, R"(D:\Steam\steamapps\common\Blood)"}));
    EXPECT_TRUE(view_.told.empty());
  }
}

}  // namespace
