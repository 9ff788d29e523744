#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "actions/EngineChoice.h"
#include "core/LaunchSettings.h"
#include "tests/unit/actions/ActionTest.h"
#include "tests/unit/support/FileHelpers.h"

namespace {

// The engines of a game folder that is also the current directory, where
// "engine" is kept: the one that starts the game, and those the window
// menu offers when it opens.
struct StartedEngines {
  std::vector<Engine> offered;
  Engine engine;
};

// The file system as the tests' folder has it, noting every file asked
// about.
class AskedFileSystem final : public FileSystem {
 public:
  explicit AskedFileSystem(FileSystem& real) : real_(real) {}
  bool IsFile(const std::string& path) override {
    asked.push_back(path);
    return real_.IsFile(path);
  }
  std::vector<std::string> SubFolders(const std::string& folder) override {
    return real_.SubFolders(folder);
  }
  std::optional<std::string> ReadBytes(const std::string& path, std::uint64_t offset,
                                       std::size_t count) override {
    return real_.ReadBytes(path, offset, count);
  }
  std::optional<FileFacts> Facts(const std::string& path) override { return real_.Facts(path); }
  std::optional<std::string> StoredName(const std::string& path) override {
    return real_.StoredName(path);
  }
  OsStatus RenameNoReplace(const std::string& from, const std::string& to) override {
    return real_.RenameNoReplace(from, to);
  }

  std::vector<std::string> asked;

 private:
  FileSystem& real_;
};

class EngineChoiceTest : public ActionTest {
 protected:
  std::string GameFolder() const { return folder_.path().string() + "/"; }
  // The current folder holds the given programs, and "engine" the choice
  // kept, if any; nothing else of an earlier case.
  static void LayOut(const std::vector<std::string>& files,
                     const std::optional<std::string>& kept) {
    for (const char* name : {"blood.exe", "nblood.exe", "notblood.exe", "raze.exe", "engine"}) {
      std::filesystem::remove(name);
    }
    for (const std::string& file : files) {
      WriteFileBytes(file, "MZ");
    }
    if (kept) {
      WriteFileBytes("engine", *kept);
    }
  }

  StartedEngines Start() {
    EngineChoice engine;
    engine.Load(GameFolder(), view_, Os());
    return {OfferedEngines(GameFolder(), Os()), engine.Current(GameFolder(), Os())};
  }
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
      {"EveryPort",
       {"blood.exe", "nblood.exe", "notblood.exe", "raze.exe"},
       std::nullopt,
       {Engine::kDosGame, Engine::kNBlood, Engine::kNotBlood, Engine::kRaze},
       Engine::kDosGame},
      {"KeptRaze",
       {"blood.exe", "nblood.exe", "raze.exe"},
       "raze",
       {Engine::kDosGame, Engine::kNBlood, Engine::kRaze},
       Engine::kRaze},
      {"RazeAloneAndNoGameProgram",
       {"raze.exe"},
       std::nullopt,
       {Engine::kDosGame, Engine::kRaze},
       Engine::kRaze},
      // The first port found, in the table's order.
      {"RazeAndNotBloodAndNoGameProgram",
       {"raze.exe", "notblood.exe"},
       std::nullopt,
       {Engine::kDosGame, Engine::kNotBlood, Engine::kRaze},
       Engine::kNotBlood},
  };
  for (const StartCase& c : kCases) {
    SCOPED_TRACE(c.name);
    LayOut(c.files, c.kept);
    view_.told.clear();

    const StartedEngines result = Start();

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

  const StartedEngines first = Start();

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

// The search for the ports reaches along the PATH; the start makes it only
// for a port kept, and leaves it for later where the first port found
// would decide.
TEST_F(EngineChoiceTest, TheStartLooksOnlyForAPortKept) {
  struct Case {
    const char* name;
    std::vector<std::string> files;
    std::optional<std::string> kept;
    std::vector<std::string> looked;
    std::optional<Engine> known;
  };
  const Case kCases[] = {
      {"TheGameAndNoChoice", {"blood.exe", "nblood.exe"}, std::nullopt, {}, Engine::kDosGame},
      {"TheDosGameKept", {"nblood.exe"}, "dos", {}, Engine::kDosGame},
      {"APortKept",
       {"blood.exe", "nblood.exe", "notblood.exe"},
       "notblood",
       {"notblood.exe"},
       Engine::kNotBlood},
      {"NoGameAndNoChoice", {"notblood.exe"}, std::nullopt, {}, std::nullopt},
  };
  system_.environment["PATH"] = (folder_.path() / "bin").string();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    LayOut(c.files, c.kept);
    AskedFileSystem files(files_);

    EngineChoice engine;
    engine.Load(GameFolder(), view_, {files, store_, runner_, lock_, system_});

    EXPECT_EQ(engine.Known(), c.known);
    std::vector<std::string> looked;
    for (const std::string& path : files.asked) {
      const std::string name = std::filesystem::path(path).filename().string();
      if (name != "blood.exe" && std::find(looked.begin(), looked.end(), name) == looked.end()) {
        looked.push_back(name);
      }
    }
    EXPECT_EQ(looked, c.looked);
  }
}

TEST_F(EngineChoiceTest, AChoiceIsKeptForTheNextStart) {
  WriteFileBytes("blood.exe", "MZ");
  WriteFileBytes("nblood.exe", "MZ");
  EngineChoice engine(Engine::kDosGame);

  engine.Choose(Engine::kNBlood, settings_, view_, Os());

  EXPECT_EQ(engine.Known(), Engine::kNBlood);
  EXPECT_EQ(ReadFileBytes("engine"), "nblood");
  EXPECT_EQ(Start().engine, Engine::kNBlood);
}

TEST_F(EngineChoiceTest, AChoiceThatCannotBeKeptHoldsAndIsTold) {
  std::filesystem::create_directory("engine");
  EngineChoice engine(Engine::kDosGame);

  engine.Choose(Engine::kNotBlood, settings_, view_, Os());

  EXPECT_EQ(engine.Known(), Engine::kNotBlood);
  ASSERT_EQ(view_.told.size(), 1u);
  EXPECT_NE(view_.told[0].text.find("could not remember this choice"), std::string::npos);
}

// ---------------------------------------------------------------------------
// What each engine plays from a game folder of its own, on a machine in
// memory: Fresh Supply's, with the game's files and the add-on's folder
// but no DOS game, or the DOS game's, with the add-on's art beside it.

class EngineFolderTest : public ActionTest {
 protected:
  static constexpr const char kFreshSupply[] = R"(D:\Games\Blood\)";

  EngineFolderTest() {
    machine_.Add(R"(D:\Games\Blood\BLOOD.RFF)");
    machine_.Add(R"(D:\Games\Blood\notblood.exe)");
    machine_.Add(R"(D:\Games\Blood\raze.exe)");
    settings_.m_strGameDirectory = kFreshSupply;
  }

  OperatingSystem Machine() { return {machine_, store_, runner_, lock_, system_}; }

  FakeFolderTree machine_;
};

// The DOS game is offered always, and grayed where the folder holds the
// game's files without it; a port offered is one found, and plays.
TEST_F(EngineFolderTest, TheDosGameCannotPlayWhereTheFolderHoldsOnlyTheGamesFiles) {
  EXPECT_EQ(OfferedEngines(kFreshSupply, Machine()),
            (std::vector<Engine>{Engine::kDosGame, Engine::kNotBlood, Engine::kRaze}));
  EXPECT_FALSE(CanPlay(Engine::kDosGame, kFreshSupply, Machine()));
  EXPECT_TRUE(CanPlay(Engine::kNotBlood, kFreshSupply, Machine()));
  EXPECT_TRUE(CanPlay(Engine::kRaze, kFreshSupply, Machine()));
  EXPECT_EQ(EngineChoice().Current(kFreshSupply, Machine()), Engine::kNotBlood);

  machine_.Add(R"(D:\Games\Blood\BLOOD.EXE)");
  EXPECT_TRUE(CanPlay(Engine::kDosGame, kFreshSupply, Machine()));
  // A folder that holds neither is not known to be the game's: Play says
  // what the system finds missing there.
  EXPECT_TRUE(CanPlay(Engine::kDosGame, R"(D:\Elsewhere\)", Machine()));
}

// The add-on's modes follow the engine chosen: for a port, where it reads
// the add-on's files; for the DOS game, where its art swap finds the art.
// An add-on mode chosen and no longer offered gives way to its base mode,
// which the dialog is then shown; one still offered is left as it is.
TEST_F(EngineFolderTest, TheAddOnsModesFollowTheEngineChosen) {
  machine_.Add(R"(D:\Games\Blood\addons\Cryptic Passage\CRYPTIC.INI)");
  struct Case {
    const char* name;
    Engine engine;
    std::int32_t mode;
    bool offered;
    std::int32_t modeAfter;
  };
  const Case kCases[] = {
      {"APort", Engine::kNotBlood, kCrypticSinglePlayer, true, kCrypticSinglePlayer},
      {"TheDosGame", Engine::kDosGame, kCrypticSinglePlayer, false, kSinglePlayer},
      {"TheDosGameInTheMultiplayerMode", Engine::kDosGame, kCrypticMultiPlayer, false,
       kMultiPlayer},
      {"TheDosGameInABaseMode", Engine::kDosGame, kMultiPlayer, false, kMultiPlayer},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    settings_.m_nGameMode = c.mode;
    view_.OnRead([mode = c.mode](LaunchSettings& s) { s.m_nGameMode = mode; });
    view_.writes.clear();
    view_.offers.clear();
    EngineChoice engine;

    engine.Choose(c.engine, settings_, view_, Machine());

    EXPECT_EQ(view_.offers, std::vector<bool>{c.offered});
    EXPECT_EQ(settings_.m_nGameMode, c.modeAfter);
    EXPECT_EQ(view_.writes.size(), c.modeAfter != c.mode ? 1u : 0u);
  }
  EXPECT_FALSE(AddOnOffered(Engine::kRaze, R"(D:\Elsewhere\)", Machine()));
}

// An engine the start leaves for later is the DOS game or a port: the
// add-on's modes are offered where either finds the add-on (the DOS game's
// find is the start-up repair's tests' business).
TEST_F(EngineFolderTest, WithTheEngineNotYetKnownAPortsFindOffersTheAddOn) {
  EXPECT_FALSE(AddOnOffered(std::nullopt, kFreshSupply, Machine()));
  machine_.Add(R"(D:\Games\Blood\addons\Cryptic Passage\CPART15.AR_)");
  EXPECT_TRUE(AddOnOffered(std::nullopt, kFreshSupply, Machine()));
  EXPECT_TRUE(AddOnOffered(Engine::kNotBlood, kFreshSupply, Machine()));
}

}  // namespace
