#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "actions/LaunchActions.h"
#include "actions/StartUp.h"
#include "tests/unit/actions/ActionTest.h"
#include "tests/unit/support/FileHelpers.h"

namespace {

// The engines of a game folder that is also the current directory, where
// "engine" is kept.
class EngineChoiceTest : public ActionTest {
 protected:
  EngineChoice Start() { return FindEngines(folder_.path().string() + "/", view_, Os()); }
};

struct StartCase {
  const char* name;
  std::vector<std::string> files;
  std::optional<std::string> kept;
  std::vector<Engine> offered;
  Engine engine;
};

// What is offered is what is found; what starts is the choice kept while it
// is there, and with none kept, a port only where the folder has no game
// program of its own.
TEST_F(EngineChoiceTest, OffersWhatIsFoundAndStartsWithTheChoiceKept) {
  const StartCase kCases[] = {
      {"NothingButTheGame", {"blood.exe"}, std::nullopt, {Engine::kDosGame}, Engine::kDosGame},
      {"BothPortsBesideTheGame",
       {"blood.exe", "nblood.exe", "notblood.exe"},
       std::nullopt,
       {Engine::kDosGame, Engine::kNBlood, Engine::kNotBlood},
       Engine::kDosGame},
      {"KeptPort",
       {"blood.exe", "nblood.exe", "notblood.exe"},
       "notblood",
       {Engine::kDosGame, Engine::kNBlood, Engine::kNotBlood},
       Engine::kNotBlood},
      {"KeptDosGame",
       {"blood.exe", "nblood.exe"},
       "dos",
       {Engine::kDosGame, Engine::kNBlood},
       Engine::kDosGame},
      {"APortAndNoGameProgram",
       {"notblood.exe"},
       std::nullopt,
       {Engine::kDosGame, Engine::kNotBlood},
       Engine::kNotBlood},
      {"AKeptWordOfNoEngine",
       {"nblood.exe"},
       "eduke32",
       {Engine::kDosGame, Engine::kNBlood},
       Engine::kNBlood},
  };
  for (const StartCase& c : kCases) {
    SCOPED_TRACE(c.name);
    for (const char* name : {"blood.exe", "nblood.exe", "notblood.exe", "engine"}) {
      std::filesystem::remove(name);
    }
    for (const std::string& file : c.files) {
      WriteFileBytes(file, "MZ");
    }
    if (c.kept) {
      WriteFileBytes("engine", *c.kept);
    }
    view_.told.clear();

    const EngineChoice result = Start();

    EXPECT_EQ(result.offered, c.offered);
    EXPECT_EQ(result.engine, c.engine);
    EXPECT_TRUE(view_.told.empty()) << view_.told.front().text;
    EXPECT_EQ(ReadFileBytes("engine"), c.kept);
  }
}

// Once, when it is found gone: the DOS game becomes the choice kept, and
// the next start has nothing to say.
TEST_F(EngineChoiceTest, AKeptPortThatIsGoneIsToldOnceAndTheDosGameKept) {
  WriteFileBytes("blood.exe", "MZ");
  WriteFileBytes("engine", "nblood");

  const EngineChoice first = Start();

  EXPECT_EQ(first.engine, Engine::kDosGame);
  EXPECT_EQ(first.offered, std::vector<Engine>{Engine::kDosGame});
  ASSERT_EQ(view_.told.size(), 1u);
  EXPECT_NE(view_.told[0].text.find("NBlood was chosen"), std::string::npos);
  EXPECT_NE(view_.told[0].text.find("Start with"), std::string::npos);
  EXPECT_EQ(ReadFileBytes("engine"), "dos");

  view_.told.clear();
  EXPECT_EQ(Start().engine, Engine::kDosGame);
  EXPECT_TRUE(view_.told.empty());
}

TEST_F(EngineChoiceTest, AChoiceIsKeptForTheNextStart) {
  WriteFileBytes("blood.exe", "MZ");
  WriteFileBytes("nblood.exe", "MZ");
  Engine engine = Engine::kDosGame;

  ChooseEngine(Engine::kNBlood, engine, view_, Os());

  EXPECT_EQ(engine, Engine::kNBlood);
  EXPECT_EQ(ReadFileBytes("engine"), "nblood");
  EXPECT_EQ(Start().engine, Engine::kNBlood);
}

TEST_F(EngineChoiceTest, AChoiceThatCannotBeKeptHoldsAndIsTold) {
  std::filesystem::create_directory("engine");
  Engine engine = Engine::kDosGame;

  ChooseEngine(Engine::kNotBlood, engine, view_, Os());

  EXPECT_EQ(engine, Engine::kNotBlood);
  ASSERT_EQ(view_.told.size(), 1u);
  EXPECT_NE(view_.told[0].text.find("could not remember this choice"), std::string::npos);
}

}  // namespace
