// What Play and Generate Batch File do when the game folder names no place
// a program can be found in: none chosen, as when the first run's picker
// was cancelled, or one whose name the system could not hand Quenthra.
// Nothing is looked at, started or written; the player is told why. A
// first-run pick of such a folder is not kept.
#include <gtest/gtest.h>

#include <string>

#include "actions/LaunchActions.h"
#include "actions/StartUp.h"
#include "core/LaunchSettings.h"
#include "tests/unit/actions/ActionTest.h"
#include "tests/unit/support/FileHelpers.h"

namespace {

constexpr char kLostFolder[] = R"(C:\g\?????\)";

class GameFolderCheckTest : public ActionTest {
 protected:
  GameFolderCheckTest() { system_.currentFolder = R"(C:\Launcher)"; }

  void Play() { LaunchGame(settings_, engine_, history_, view_, Os()); }
  void Generate() {
    view_.picks = {(folder_.path() / "game.bat").string()};
    WriteBatchFile(settings_, engine_, history_, view_, Os());
  }
};

TEST_F(GameFolderCheckTest, WithNoGameFolderNothingStartsOrIsWritten) {
  // A blood.exe beside Quenthra or on the PATH would be what the system
  // starts for a bare name.
  for (const char* folder : {"", "games"}) {
    SCOPED_TRACE(folder);
    settings_.m_strGameDirectory = folder;
    for (const Engine engine : {Engine::kDosGame, Engine::kNBlood}) {
      engine_ = EngineChoice(engine);
      log_.clear();
      Play();
      Generate();
      const std::string told =
          "\n\nAt its next start Quenthra looks for the game again, and asks where it is if it "
          "does not find it: start Quenthra again and choose the game's blood.exe.";
      EXPECT_EQ(log_, (EventLog{"read", "write",
                                TellEvent(Message(UserMessage::Icon::kStop,
                                                  "Quenthra started nothing: no game folder is "
                                                  "chosen." +
                                                      std::string(told))),
                                "read", "write",
                                TellEvent(Message(UserMessage::Icon::kStop,
                                                  "Quenthra wrote no batch file: no game folder "
                                                  "is chosen." +
                                                      std::string(told)))}));
    }
  }
  EXPECT_TRUE(runner_.starts.empty());
  EXPECT_EQ(ReadFolder(), FolderContents{});
}

TEST_F(GameFolderCheckTest, AFolderLostInTheCodePageIsShownAsWindowsGivesIt) {
  settings_.m_strGameDirectory = kLostFolder;

  Play();
  Generate();

  ASSERT_EQ(view_.told.size(), 2u);
  for (const UserMessage& message : view_.told) {
    EXPECT_EQ(message.icon, UserMessage::Icon::kStop);
    EXPECT_NE(message.text.find("holds letters that this Windows cannot pass to Quenthra, and "
                                "Windows gives it as\n\nC:\\g\\?????\\\n\nwith a question mark"),
              std::string::npos)
        << message.text;
    EXPECT_NE(message.text.find(R"(delete the file "blood" in C:\Launcher)"), std::string::npos);
  }
  EXPECT_EQ(view_.told[0].text.rfind("Quenthra started nothing: ", 0), 0u);
  EXPECT_EQ(view_.told[1].text.rfind("Quenthra wrote no batch file: ", 0), 0u);
  EXPECT_TRUE(runner_.starts.empty());
  EXPECT_EQ(ReadFolder(), FolderContents{});
  // The command box shows the line all the same.
  EXPECT_EQ(settings_.m_strCommandLine, std::string(kLostFolder) + "blood.exe");
}

TEST_F(GameFolderCheckTest, AFirstRunPickLostInTheCodePageIsNotKept) {
  view_.picks = {std::string(kLostFolder) + "blood.exe"};

  const LocateResult located = LoadGameDirectory(settings_, view_, Os());

  EXPECT_EQ(located.outcome, LocateResult::Outcome::kCancelled);
  EXPECT_EQ(settings_.m_strGameDirectory, "");
  ASSERT_EQ(view_.told.size(), 2u);
  EXPECT_EQ(view_.told[1].text.rfind("Quenthra cannot use this game folder: the name of the "
                                     "game's folder holds letters",
                                     0),
            0u)
      << view_.told[1].text;
  EXPECT_NE(view_.told[1].text.find(kLostFolder), std::string::npos);
  EXPECT_EQ(ReadFolder(), FolderContents{});
}

}  // namespace
