// The network game's question, as Play and Generate Batch File ask it: in
// the network modes where DOSBox runs the game, and nowhere else; its
// answers offered from the file "network" and kept there; Cancel leaving
// everything as it was; the answers on DOSBox's line and in its settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "actions/LaunchActions.h"
#include "core/Engines.h"
#include "core/LaunchSettings.h"
#include "core/NetworkGame.h"
#include "files/NetworkFile.h"
#include "tests/unit/actions/ActionTest.h"
#include "tests/unit/core/ArtLayouts.h"
#include "tests/unit/support/CaseName.h"
#include "tests/unit/support/FailingFileStore.h"
#include "tests/unit/support/FileHelpers.h"

namespace {

const std::string kDosProgram = "MZ" + std::string(62, '\0');

NetworkAnswers JoinOverIpx() {
  NetworkAnswers answers;
  answers.m_nRole = kJoinGame;
  answers.m_strAddress = "192.168.1.20";
  answers.m_strPort = "21300";
  return answers;
}

// The DOS game in the test's folder, which is the current directory and
// the game directory, with Quenthra's own folder beside it.
class NetworkActionTest : public ActionTest {
 protected:
  NetworkActionTest() {
    settings_.m_strGameDirectory = folder_.path().string() + "/";
    system_.currentFolder = folder_.path().string();
    system_.environment["LOCALAPPDATA"] = (folder_.path() / "local").string();
    WriteFileBytes("blood.exe", kDosProgram);
    WriteFileBytes("setup.exe", kDosProgram);
  }

  std::string Own() const { return (folder_.path() / "local").string() + "/Quenthra"; }
  std::string DosBox() const { return settings_.m_strGameDirectory + "dosbox.exe"; }
  void Mode(std::int32_t mode) {
    view_.OnRead([mode](LaunchSettings& s) { s.m_nGameMode = mode; });
  }
  void Play() { LaunchGame(settings_, engine_, history_, view_, Os()); }
  void Generate() { WriteBatchFile(settings_, engine_, history_, view_, Os()); }
  // Where the network game's settings go for these answers.
  std::string NetworkSettings(const NetworkAnswers& answers) const {
    return Own() + "/" + DosBoxNetworkSettingsName(DosBoxNetworkSettings(answers));
  }
};

struct WhereCase {
  const char* name;
  std::int32_t mode;
  bool dosBox;  // beside the game; without one the system runs the game itself
  bool asks;
};

void PrintTo(const WhereCase& c, std::ostream* out) { *out << c.name; }

const WhereCase kWhereCases[] = {
    {"MultiPlayerInDosBox", kMultiPlayer, true, true},
    {"CrypticMultiPlayerInDosBox", kCrypticMultiPlayer, true, true},
    {"SinglePlayerInDosBox", kSinglePlayer, true, false},
    {"CrypticSinglePlayerInDosBox", kCrypticSinglePlayer, true, false},
    {"MultiPlayerRunByTheSystem", kMultiPlayer, false, false},
    {"CrypticMultiPlayerRunByTheSystem", kCrypticMultiPlayer, false, false},
};

class NetworkQuestionWhereTest : public NetworkActionTest,
                                 public testing::WithParamInterface<WhereCase> {};

// Asked before anything is written or started, with DOSBox's question; the
// answers reach DOSBox, and a system that runs the game itself gets the
// game's own line, with the machine's own network.
TEST_P(NetworkQuestionWhereTest, IsAskedWhereDosBoxRunsANetworkGame) {
  const WhereCase& c = GetParam();
  WriteFolder(RestLayout());
  if (c.dosBox) {
    WriteFileBytes("dosbox.exe", "MZ");
  }
  Mode(c.mode);
  view_.networkAnswers = {JoinOverIpx()};
  runner_.WhileRunning(
      [&] { EXPECT_EQ(std::filesystem::exists(NetworkSettings(JoinOverIpx())), c.asks); });

  Play();

  ASSERT_EQ(runner_.starts.size(), 1u);
  const std::string& line = runner_.starts[0].commandLine;
  if (!c.asks) {
    EXPECT_TRUE(view_.networkQuestions.empty());
    EXPECT_EQ(line.find("ipxnet"), std::string::npos) << line;
    EXPECT_FALSE(std::filesystem::exists("network"));
    return;
  }
  ASSERT_EQ(view_.networkQuestions.size(), 1u);
  EXPECT_EQ(view_.networkQuestions[0].asks, NetworkQuestion::Asks::kLink);
  EXPECT_EQ(view_.networkQuestions[0].defaultPort, 213);
  EXPECT_EQ(view_.networkOffers[0], NetworkAnswers{});
  const auto question = std::find(log_.begin(), log_.end(), "network question");
  const auto lock = std::find(log_.begin(), log_.end(), "lock");
  EXPECT_LT(question, lock);
  EXPECT_NE(line.find(" -conf " + NetworkSettings(JoinOverIpx()) + " -c "), std::string::npos)
      << line;
  EXPECT_NE(line.find(" -c c: -c \"ipxnet connect 192.168.1.20 21300\" -c "), std::string::npos)
      << line;
  EXPECT_EQ(ReadFileBytes(NetworkSettings(JoinOverIpx())), DosBoxNetworkSettings(JoinOverIpx()));
  EXPECT_EQ(ReadFileBytes("network"), NetworkFileText(JoinOverIpx()));
  // The command box shows the game's line, as after any play in DOSBox.
  EXPECT_EQ(view_.writes.back().m_strCommandLine,
            settings_.m_strGameDirectory + "setup.exe" +
                (IsAddOnMode(c.mode) ? " -ini cryptic.ini" : ""));
  EXPECT_TRUE(view_.told.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, NetworkQuestionWhereTest, testing::ValuesIn(kWhereCases),
                         CaseName{});

// Cancel in an add-on network game: nothing started, written or renamed,
// not even Quenthra's own folder.
TEST_F(NetworkActionTest, CancelStartsWritesAndRenamesNothing) {
  WriteFolder(RestLayout());
  WriteFileBytes("dosbox.exe", "MZ");
  WriteFileBytes("network", NetworkFileText(JoinOverIpx()));
  const FolderContents before = ReadFolder();
  Mode(kCrypticMultiPlayer);
  view_.networkAnswers = {std::nullopt, std::nullopt};

  Play();
  Generate();

  EXPECT_EQ(view_.networkQuestions.size(), 2u);
  EXPECT_TRUE(runner_.starts.empty());
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "lock"), 0);
  EXPECT_TRUE(view_.requests.empty()) << "a batch file's name was asked for";
  EXPECT_EQ(ReadFolder(), before);
  EXPECT_TRUE(view_.told.empty());
}

// The answers given last are offered again, at the next play and at the
// next start of Quenthra alike: they come from the file.
TEST_F(NetworkActionTest, TheAnswersGivenAreKeptAndOfferedAgain) {
  WriteFileBytes("dosbox.exe", "MZ");
  Mode(kMultiPlayer);
  NetworkAnswers cable = JoinOverIpx();
  cable.m_nLink = kNullModemCable;
  view_.networkAnswers = {JoinOverIpx(), cable};

  Play();
  Play();
  Play();

  ASSERT_EQ(view_.networkOffers.size(), 3u);
  EXPECT_EQ(view_.networkOffers[0], NetworkAnswers{});
  EXPECT_EQ(view_.networkOffers[1], JoinOverIpx());
  EXPECT_EQ(view_.networkOffers[2], cable);
  ASSERT_EQ(runner_.starts.size(), 3u);
  // The cable's settings connect it; there is nothing for ipxnet to do.
  EXPECT_EQ(runner_.starts[2].commandLine.find("ipxnet"), std::string::npos);
  EXPECT_NE(runner_.starts[2].commandLine.find(NetworkSettings(cable)), std::string::npos);
  EXPECT_NE(ReadFileBytes(NetworkSettings(cable))
                ->find("serial1=nullmodem server:192.168.1.20 port:21300\r\n"),
            std::string::npos);
  // The IPX game's settings are still there for a batch file that names them.
  EXPECT_TRUE(std::filesystem::exists(NetworkSettings(JoinOverIpx())));
}

// Answers that cannot be kept are played by all the same, and the player
// told; a file "network" that holds them already is not written again.
TEST_F(NetworkActionTest, AnswersThatCannotBeKeptAreToldAndPlayedBy) {
  WriteFileBytes("dosbox.exe", "MZ");
  Mode(kMultiPlayer);
  // DOSBox's settings in place, so that only "network" is written.
  std::filesystem::create_directories(Own());
  WriteFileBytes(Own() + "/dosbox-blood.conf", OwnDosBoxSettings());
  for (const NetworkAnswers& answers : {NetworkAnswers{}, JoinOverIpx()}) {
    WriteFileBytes(NetworkSettings(answers), DosBoxNetworkSettings(answers));
  }
  FailingFileStore failing(FailAt::kReplace);

  WriteFileBytes("network", NetworkFileText(NetworkAnswers{}));
  LaunchGame(settings_, engine_, history_, view_, Os(failing));
  EXPECT_TRUE(view_.told.empty()) << view_.told.front().text;

  view_.networkAnswers = {JoinOverIpx()};
  LaunchGame(settings_, engine_, history_, view_, Os(failing));

  ASSERT_EQ(view_.told.size(), 1u);
  EXPECT_EQ(view_.told[0].icon, UserMessage::Icon::kWarning);
  EXPECT_NE(view_.told[0].text.find(folder_.path().string() + "/network"), std::string::npos)
      << view_.told[0].text;
  EXPECT_EQ(ReadFileBytes("network"), NetworkFileText(NetworkAnswers{}));
  ASSERT_EQ(runner_.starts.size(), 2u);
  EXPECT_NE(runner_.starts[1].commandLine.find("ipxnet connect 192.168.1.20"), std::string::npos);
}

// Where nothing runs the game, DOSBox is asked for first; the question
// follows once the picked DOSBox is to run it. A DOSBox that then fails and
// another picked in its place plays by the same answers, unasked.
TEST_F(NetworkActionTest, IsAskedOnceTheGameIsToRunInDosBoxAndOncePerPlay) {
  system_.runsDosPrograms = false;
  // Two folders down, where no search looks.
  std::filesystem::create_directories("tools/DOSBox");
  WriteFileBytes("tools/DOSBox/dosbox.exe", "MZ");
  view_.picks = {DosBox(), settings_.m_strGameDirectory + "tools/DOSBox/dosbox.exe"};
  runner_.AnswerInTurn({{OsStatus::Failure({OsError::Kind::kMissing, "not found", 2}), {}},
                        {OsStatus::Success(), 0}});
  Mode(kMultiPlayer);
  view_.networkAnswers = {JoinOverIpx()};

  Play();

  ASSERT_EQ(view_.asked.size(), 2u);
  ASSERT_EQ(view_.networkQuestions.size(), 1u);
  const auto offer = std::find(log_.begin(), log_.end(), AskEvent(view_.asked[0]));
  const auto question = std::find(log_.begin(), log_.end(), "network question");
  EXPECT_LT(offer, question);
  ASSERT_EQ(runner_.starts.size(), 2u);
  for (const ProgramStart& start : runner_.starts) {
    EXPECT_NE(start.commandLine.find("ipxnet connect 192.168.1.20 21300"), std::string::npos)
        << start.commandLine;
  }
  EXPECT_TRUE(runner_.starts[1].commandLine.starts_with("\"" + settings_.m_strGameDirectory +
                                                        "tools/DOSBox/dosbox.exe\""));
}

// The batch file holds the line Play would start, with the settings it
// names in place.
TEST_F(NetworkActionTest, TheBatchFileHostsOrJoinsAsPlayWould) {
  WriteFileBytes("dosbox.exe", "MZ");
  Mode(kMultiPlayer);
  view_.networkAnswers = {NetworkAnswers{}};
  view_.picks = {(folder_.path() / "game.bat").string()};

  Generate();

  ASSERT_EQ(view_.networkQuestions.size(), 1u);
  const std::optional<std::string> text = ReadFileBytes("game.bat");
  ASSERT_TRUE(text.has_value());
  EXPECT_NE(text->find("-conf " + NetworkSettings(NetworkAnswers{}) + " -c \"mount -u c\""),
            std::string::npos)
      << *text;
  EXPECT_NE(text->find(" -c c: -c \"ipxnet startserver 213\" -c SETUP.EXE -c exit"),
            std::string::npos)
      << *text;
  EXPECT_EQ(ReadFileBytes(NetworkSettings(NetworkAnswers{})),
            DosBoxNetworkSettings(NetworkAnswers{}));
  EXPECT_TRUE(runner_.starts.empty());
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------
// Through a source port, which hosts and joins by its own switches.

// The port in the game folder, which is the current directory.
class PortNetworkActionTest : public ActionTest {
 protected:
  PortNetworkActionTest() {
    settings_.m_strGameDirectory = folder_.path().string() + "/";
    system_.currentFolder = folder_.path().string();
    for (const Engine port : {Engine::kNBlood, Engine::kNotBlood, Engine::kRaze}) {
      WriteFileBytes(std::string(PortProgram(port)), "MZ");
    }
  }

  std::string Port() const {
    return settings_.m_strGameDirectory + std::string(PortProgram(*engine_.Known()));
  }
  void Choose(Engine engine, std::int32_t mode) {
    engine_ = EngineChoice(engine);
    view_.OnRead([mode](LaunchSettings& s) {
      s.m_nGameMode = mode;
      s.m_strPlayerName = "Caleb Jr";
    });
  }
  void Play() { LaunchGame(settings_, engine_, history_, view_, Os()); }
  void Generate() { WriteBatchFile(settings_, engine_, history_, view_, Os()); }
};

NetworkAnswers HostFour() {
  NetworkAnswers answers;
  answers.m_strPlayers = "4";
  return answers;
}

struct PortWhereCase {
  const char* name;
  Engine engine;
  std::int32_t mode;
  bool asks;
};

void PrintTo(const PortWhereCase& c, std::ostream* out) { *out << c.name; }

const PortWhereCase kPortWhereCases[] = {
    {"NBloodMultiPlayer", Engine::kNBlood, kMultiPlayer, true},
    {"NBloodCrypticMultiPlayer", Engine::kNBlood, kCrypticMultiPlayer, true},
    {"NotBloodMultiPlayer", Engine::kNotBlood, kMultiPlayer, true},
    {"NotBloodCrypticMultiPlayer", Engine::kNotBlood, kCrypticMultiPlayer, true},
    {"NBloodSinglePlayer", Engine::kNBlood, kSinglePlayer, false},
    {"NotBloodCrypticSinglePlayer", Engine::kNotBlood, kCrypticSinglePlayer, false},
};

class PortQuestionWhereTest : public PortNetworkActionTest,
                              public testing::WithParamInterface<PortWhereCase> {};

// Asked in the port's own terms before anything starts; the answers host
// the game in the start-up window's place, are kept, and the command box
// shows the line the port got.
TEST_P(PortQuestionWhereTest, IsAskedWhereAPortPlaysANetworkGame) {
  const PortWhereCase& c = GetParam();
  Choose(c.engine, c.mode);
  view_.networkAnswers = {HostFour()};

  Play();

  ASSERT_EQ(runner_.starts.size(), 1u);
  const std::string& line = runner_.starts[0].commandLine;
  const std::string addOn = IsAddOnMode(c.mode) ? " -ini cryptic.ini" : "";
  if (!c.asks) {
    EXPECT_TRUE(view_.networkQuestions.empty());
    EXPECT_EQ(line, Port() + " -pname \"Caleb Jr\"" + addOn);
    EXPECT_FALSE(std::filesystem::exists("network"));
    return;
  }
  ASSERT_EQ(view_.networkQuestions.size(), 1u);
  const NetworkQuestion& question = view_.networkQuestions[0];
  EXPECT_EQ(question.asks, NetworkQuestion::Asks::kPlayers);
  EXPECT_EQ(question.engine, EngineName(c.engine));
  EXPECT_EQ(question.defaultPort, EngineRowOf(c.engine).network.defaultPort);
  EXPECT_EQ(question.addressLimit, EngineRowOf(c.engine).network.longestAddress);
  EXPECT_EQ(question.mostPlayers, EngineRowOf(c.engine).network.mostPlayers);
  EXPECT_EQ(view_.networkOffers[0], NetworkAnswers{});
  const auto asked = std::find(log_.begin(), log_.end(), "network question");
  const auto lock = std::find(log_.begin(), log_.end(), "lock");
  EXPECT_LT(asked, lock);
  EXPECT_EQ(line, Port() + " -server 4 -port 23513 -pname \"Caleb Jr\"" + addOn);
  EXPECT_EQ(view_.writes.back().m_strCommandLine, line);
  EXPECT_EQ(ReadFileBytes("network"), NetworkFileText(HostFour()));
  EXPECT_TRUE(view_.told.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PortQuestionWhereTest, testing::ValuesIn(kPortWhereCases),
                         CaseName{});

// Raze plays no network game: it is refused before anything is asked.
TEST_F(PortNetworkActionTest, RazeIsRefusedBeforeTheQuestion) {
  for (const std::int32_t mode : {kMultiPlayer, kCrypticMultiPlayer}) {
    view_.told.clear();
    Choose(Engine::kRaze, mode);
    Play();
    Generate();
    EXPECT_EQ(view_.told.size(), 2u);
  }
  EXPECT_TRUE(view_.networkQuestions.empty());
  EXPECT_TRUE(runner_.starts.empty());
  EXPECT_FALSE(std::filesystem::exists("network"));
}

// The last answers are offered again, whichever engine they were given to,
// and a join goes to the address given, on the port given.
TEST_F(PortNetworkActionTest, AJoinGoesToTheHostAndTheAnswersAreOfferedAgain) {
  NetworkAnswers join;
  join.m_nRole = kJoinGame;
  join.m_strAddress = "192.168.1.20";
  join.m_strPort = "21300";
  Choose(Engine::kNotBlood, kMultiPlayer);
  view_.networkAnswers = {join};

  Play();
  Choose(Engine::kNBlood, kCrypticMultiPlayer);
  Play();

  ASSERT_EQ(view_.networkOffers.size(), 2u);
  EXPECT_EQ(view_.networkOffers[1], join);
  EXPECT_EQ(view_.networkQuestions[1].engine, "NBlood");
  ASSERT_EQ(runner_.starts.size(), 2u);
  EXPECT_EQ(runner_.starts[0].commandLine,
            settings_.m_strGameDirectory +
                "notblood.exe -client 192.168.1.20 -port 21300 -pname \"Caleb Jr\"");
  EXPECT_EQ(runner_.starts[1].commandLine,
            Port() + " -client 192.168.1.20 -port 21300 -pname \"Caleb Jr\" -ini cryptic.ini");
}

// What the port leaves out is asked about first; Cancel there asks
// nothing more. Cancel at the question starts and writes nothing, and no
// batch file's name is asked for.
TEST_F(PortNetworkActionTest, TheLeftOutBoxComesFirstAndCancelStartsAndWritesNothing) {
  Choose(Engine::kNBlood, kCrypticMultiPlayer);
  view_.OnRead([](LaunchSettings& s) {
    s.m_nGameMode = kCrypticMultiPlayer;
    s.m_bNoCdAudio = 1;
  });
  const FolderContents before = ReadFolder();
  view_.answers = {false, true, true};
  view_.networkAnswers = {std::nullopt, std::nullopt};

  Play();
  EXPECT_TRUE(view_.networkQuestions.empty());
  Play();
  Generate();

  ASSERT_EQ(view_.asked.size(), 3u);
  EXPECT_NE(view_.asked[1].text.find("NBlood has no CD audio switch"), std::string::npos);
  ASSERT_EQ(view_.networkQuestions.size(), 2u);
  const auto box = std::find(log_.begin(), log_.end(), AskEvent(view_.asked[1]));
  const auto question = std::find(log_.begin(), log_.end(), "network question");
  EXPECT_LT(box, question);
  EXPECT_TRUE(runner_.starts.empty());
  EXPECT_TRUE(view_.requests.empty()) << "a batch file's name was asked for";
  EXPECT_EQ(ReadFolder(), before);
  EXPECT_TRUE(view_.told.empty());
}

// The batch file holds the port's hosting line alone, as Play starts it.
TEST_F(PortNetworkActionTest, TheBatchFileHostsAsPlayWould) {
  Choose(Engine::kNotBlood, kMultiPlayer);
  view_.networkAnswers = {HostFour()};
  view_.picks = {(folder_.path() / "host.bat").string()};

  Generate();

  const std::string line = Port() + " -server 4 -port 23513 -pname \"Caleb Jr\"";
  EXPECT_EQ(ReadFileBytes("host.bat"),
            "pushd \"" + folder_.path().string() + "\" \r\n" + line + " \r\npopd \r\n");
  EXPECT_EQ(view_.writes.back().m_strCommandLine, line);
  EXPECT_EQ(ReadFileBytes("network"), NetworkFileText(HostFour()));
  EXPECT_TRUE(runner_.starts.empty());
}

}  // namespace
