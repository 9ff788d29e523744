#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/CommandLineComposer.h"
#include "core/LaunchPlan.h"
#include "core/LaunchSettings.h"
#include "core/NetworkGame.h"
#include "core/PortLine.h"
#include "tests/unit/core/ComposeCases.h"
#include "tests/unit/support/CaseName.h"
#include "tests/unit/support/PortOracle.h"
#include "tests/unit/support/RazeOracle.h"
#include "tests/unit/support/SettingsDescription.h"

namespace {

using namespace compose_cases;

// The same choices through every source port: every case in every mode the
// port plays, read back by a model of the port's own reading (its splitter
// and its options), gives the port what the DOS game's line gives the game,
// leaves out what it cannot take and says why, and holds nothing the port
// would end on, pass over or run.

constexpr const char kPortPath[] = R"(C:\Program Files\NBlood\nblood.exe)";

constexpr std::int32_t kModes[] = {kSinglePlayer, kMultiPlayer, kCrypticSinglePlayer,
                                   kCrypticMultiPlayer};

using Why = LeftOutPart::Why;

// What the port is to be told, and what it is to leave out.
template <class Reading>
struct Expected {
  Reading reading;
  std::vector<LeftOutPart> leftOut;
};

struct BuildPortCase {
  Engine engine;
  oracle::Port port;
  // The switches of the DOS game that the port's table does not list.
  std::vector<LineStep> unlisted;
};

const BuildPortCase kBuildPorts[] = {
    {Engine::kNBlood,
     oracle::Port::kNBlood,
     {LineStep::kAutoNetStart, LineStep::kNetOptionsFromFile, LineStep::kNetMode,
      LineStep::kNoCdAudio, LineStep::kForceUart}},
    {Engine::kNotBlood,
     oracle::Port::kNotBlood,
     {LineStep::kNetOptionsFromFile, LineStep::kNetMode, LineStep::kNoCdAudio, LineStep::kPlayback,
      LineStep::kRecordDemo, LineStep::kForceUart}},
};

bool Among(const std::vector<LineStep>& steps, LineStep step) {
  return std::find(steps.begin(), steps.end(), step) != steps.end();
}

// What the DOS game is told, as the port should read it: the parts of the
// plan, one by one.
Expected<oracle::PortReading> AsThePortShouldReadIt(const LaunchPlan& plan,
                                                    const BuildPortCase& port) {
  Expected<oracle::PortReading> expected;
  oracle::PortReading& reading = expected.reading;
  reading.program = kPortPath;
  if (plan.executable == "setup.exe") {
    reading.setup = true;
    reading.flags.insert("setup");
  }
  for (const LinePart& part : plan.parts) {
    if (Among(port.unlisted, part.step)) {
      expected.leftOut.push_back({part, Why::kNotTaken});
      continue;
    }
    switch (part.step) {
      case LineStep::kNoMonsters:
        reading.noMonsters = true;
        break;
      case LineStep::kArt:
        reading.art = part.value;
        break;
      case LineStep::kSound:
        reading.sound = part.value;
        break;
      case LineStep::kCustomMap:
      case LineStep::kBuiltInMap:
        if (!part.value.empty()) {
          reading.userMap = part.value;
        }
        break;
      case LineStep::kIni:
      case LineStep::kMonsterIni:
      case LineStep::kAddOnIni:
        reading.inis.push_back(part.value);
        reading.addOn = reading.addOn || part.value == "cryptic.ini";
        break;
      case LineStep::kResource:
        reading.resource = part.value;
        break;
      case LineStep::kPlayerName:
        reading.playerName = part.value;
        break;
      case LineStep::kSkill:
        reading.skill = part.value;
        break;
      case LineStep::kPlayback:
      case LineStep::kRecordDemo:
        reading.demo[part.step == LineStep::kPlayback ? "playback" : "record"] =
            part.value.empty() ? std::nullopt : std::optional<std::string>(part.value);
        break;
      case LineStep::kAutoNetStart:
      case LineStep::kBroadcast:
      case LineStep::kMasterSlave:
      case LineStep::kNoAutoAim:
      case LineStep::kNoDemos:
      case LineStep::kQuickStart:
      case LineStep::kRobustSync:
        reading.flags.insert(std::string(DosSwitch(part.step)).substr(2));
        break;
      case LineStep::kNetOptionsFromFile:
      case LineStep::kNetMode:
      case LineStep::kNoCdAudio:
      case LineStep::kForceUart:
        break;
    }
  }
  return expected;
}

// What Raze lacks of the DOS game's line.
const std::vector<LineStep> kRazeLacks = {
    LineStep::kSkill,       LineStep::kAutoNetStart,
    LineStep::kBroadcast,   LineStep::kNetOptionsFromFile,
    LineStep::kMasterSlave, LineStep::kNetMode,
    LineStep::kNoAutoAim,   LineStep::kNoCdAudio,
    LineStep::kNoDemos,     LineStep::kPlayback,
    LineStep::kRecordDemo,  LineStep::kRobustSync,
    LineStep::kForceUart,
};

bool BeginsLikeARazeSwitch(const std::string& value) {
  return !value.empty() && (value.front() == '-' || value.front() == '+');
}

// A file that begins as Raze's switches and commands do, named in the
// folder it lies in.
std::string RazeFile(const std::string& name) {
  return BeginsLikeARazeSwitch(name) ? ".\\" + name : name;
}

// Raze plays Blood from BLOOD.RFF, Cryptic Passage with its own INI and
// art, its picker setting left as the player set it; it takes the map, the
// files, the name and the choice of no monsters.
Expected<oracle::RazeReading> AsRazeShouldReadIt(const LaunchPlan& plan) {
  Expected<oracle::RazeReading> expected;
  oracle::RazeReading& reading = expected.reading;
  const bool addOn = IsAddOnMode(plan.mode);
  reading.program = kPortPath;
  reading.game = "BLOOD.RFF";
  if (addOn) {
    reading.cryptic = true;
    reading.script = "CRYPTIC.INI";
  }
  for (const LinePart& part : plan.parts) {
    if (Among(kRazeLacks, part.step)) {
      expected.leftOut.push_back({part, Why::kNotTaken});
      continue;
    }
    switch (part.step) {
      case LineStep::kNoMonsters:
        reading.noMonsters = true;
        break;
      case LineStep::kArt:
        reading.art.push_back(RazeFile(part.value));
        break;
      case LineStep::kSound:
      case LineStep::kResource:
        reading.resources.push_back(RazeFile(part.value));
        break;
      case LineStep::kCustomMap:
      case LineStep::kBuiltInMap:
        if (!part.value.empty()) {
          reading.map = RazeFile(part.value);
        }
        break;
      case LineStep::kIni:
        if (addOn) {
          expected.leftOut.push_back({part, Why::kScriptSetByAddOn});
        } else {
          reading.script = RazeFile(part.value);
        }
        break;
      case LineStep::kMonsterIni:
        if (!addOn) {
          reading.script = part.value;
        }
        break;
      case LineStep::kPlayerName:
        if (BeginsLikeARazeSwitch(part.value)) {
          expected.leftOut.push_back({part, Why::kUnreadableValue});
        } else {
          reading.playerName = part.value;
        }
        break;
      case LineStep::kQuickStart:
        reading.noLogos = true;
        break;
      default:
        break;
    }
  }
  return expected;
}

LaunchPlan PlanInMode(const ComposeCase& c, std::int32_t mode) {
  Fields fields = c.fields;
  fields.emplace_back(&S::m_nGameMode, mode);
  LaunchSettings settings = Composed(fields);
  return PlanFromLine(ComposeCommandLine(settings), mode, kGames);
}

class PortReadingTest : public ::testing::TestWithParam<ComposeCase> {};

// The add-on's own folder below the game folder, as Fresh Supply has it,
// where a port is to be told of it; or none, where the add-on's files lie
// in the game folder.
const std::optional<std::string> kAddOnFolders[] = {
    std::nullopt, R"(C:\Games\Blood Fresh Supply\addons\Cryptic Passage)"};

// Told in the add-on modes, the Build ports add the add-on's folder to the
// folders they find the game's files in.
TEST_P(PortReadingTest, EachBuildPortReadsWhatTheDialogShows) {
  for (const BuildPortCase& port : kBuildPorts) {
    for (const std::int32_t mode : kModes) {
      for (const std::optional<std::string>& addOnFolder : kAddOnFolders) {
        SCOPED_TRACE(std::string(oracle::PortName(port.port)) + " in mode " + std::to_string(mode) +
                     " with the add-on in " + addOnFolder.value_or("the game folder"));
        const LaunchPlan plan = PlanInMode(GetParam(), mode);

        const PortLine line =
            ComposePortLine(port.engine, kPortPath, plan, std::nullopt, addOnFolder);

        Expected<oracle::PortReading> expected = AsThePortShouldReadIt(plan, port);
        if (addOnFolder && IsAddOnMode(mode)) {
          expected.reading.searchFolders = {*addOnFolder};
        }
        EXPECT_EQ(oracle::ReadAsPort(port.port, line.commandLine), expected.reading)
            << line.commandLine;
        EXPECT_EQ(line.leftOut, expected.leftOut) << line.commandLine;
      }
    }
  }
}

// Raze plays no network game: its line is composed for the single-player
// modes only (the route refuses the others). It finds Fresh Supply's
// folder of the add-on itself: the line is the same with the folder known.
TEST_P(PortReadingTest, RazeReadsWhatTheDialogShows) {
  for (const std::int32_t mode : {kSinglePlayer, kCrypticSinglePlayer}) {
    for (const std::optional<std::string>& addOnFolder : kAddOnFolders) {
      SCOPED_TRACE("Raze in mode " + std::to_string(mode));
      const LaunchPlan plan = PlanInMode(GetParam(), mode);

      const PortLine line =
          ComposePortLine(Engine::kRaze, kPortPath, plan, std::nullopt, addOnFolder);

      const Expected<oracle::RazeReading> expected = AsRazeShouldReadIt(plan);
      EXPECT_EQ(oracle::ReadAsRaze(line.commandLine), expected.reading) << line.commandLine;
      EXPECT_EQ(line.leftOut, expected.leftOut) << line.commandLine;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PortReadingTest, ::testing::ValuesIn(kComposeCases), CaseName());

// The network game through each Build port: every case in each
// multiplayer mode, with every kind of answer the question lets through,
// read back by the port's own switch table. The host's players and port,
// the joining player's address whole, in the place of the start-up
// window; everything else as without a network game.
struct NetworkLineCase {
  const char* name;
  NetworkAnswers answers;
  std::optional<int> hostedPlayers;
  std::optional<std::string> hostAddress;
  std::uint16_t port;
  // Let through by one port's question alone.
  std::optional<Engine> only = std::nullopt;
};

void PrintTo(const NetworkLineCase& c, std::ostream* out) { *out << c.name; }

NetworkAnswers Hosts(std::string players, std::string port = "") {
  NetworkAnswers answers;
  answers.m_strPlayers = std::move(players);
  answers.m_strPort = std::move(port);
  return answers;
}

NetworkAnswers JoinsAt(std::string address, std::string port = "") {
  NetworkAnswers answers;
  answers.m_nRole = kJoinGame;
  answers.m_strAddress = std::move(address);
  answers.m_strPort = std::move(port);
  return answers;
}

const NetworkLineCase kNetworkLineCases[] = {
    {"HostByTheDefaults", NetworkAnswers{}, 2, std::nullopt, 23513},
    {"HostEightOnAPortOfTheirOwn", Hosts("8", "21300"), 8, std::nullopt, 21300},
    // Leading zeros read back as octal, or as nothing past an 8.
    {"HostWithLeadingZeros", Hosts("04", "08000"), 4, std::nullopt, 8000},
    {"TheHighestPort", Hosts("3", "65535"), 3, std::nullopt, 65535},
    {"AHostsOwnAddressIsNotWritten",
     [] {
       NetworkAnswers answers = Hosts("2");
       answers.m_strAddress = "10.0.0.1";
       return answers;
     }(),
     2, std::nullopt, 23513},
    {"JoinAnIpAddress", JoinsAt("192.168.1.20"), std::nullopt, "192.168.1.20", 23513},
    {"JoinANameOnAPortOfTheirOwn", JoinsAt("blood-host.example.org", "5000"), std::nullopt,
     "blood-host.example.org", 5000},
    {"JoinWithAPortWithALeadingZero", JoinsAt("127.0.0.1", "0123"), std::nullopt, "127.0.0.1", 123},
    {"JoinAnIpv6Address", JoinsAt("[fe80::1]"), std::nullopt, "[fe80::1]", 23513},
    {"JoinAnAddressEndingInABackslash", JoinsAt(R"(host\)"), std::nullopt, R"(host\)", 23513},
    {"JoinAnAddressOfBackslashes", JoinsAt(R"(\a\b\)"), std::nullopt, R"(\a\b\)", 23513},
    {"JoinAnAddressWithTheInterpretersCharacters", JoinsAt("a&b^c(1);x=y,z!"), std::nullopt,
     "a&b^c(1);x=y,z!", 23513},
    {"JoinAnAddressOfEightBitCharacters", JoinsAt("h\xE9te.example"), std::nullopt,
     "h\xE9te.example", 23513},
    // A join writes no players, whatever the field holds.
    {"AJoinWritesNoPlayers",
     [] {
       NetworkAnswers answers = JoinsAt("host");
       answers.m_strPlayers = "x";
       return answers;
     }(),
     std::nullopt, "host", 23513},
    {"JoinAllNBloodKeeps", JoinsAt(std::string(31, 'n')), std::nullopt, std::string(31, 'n'),
     23513},
    {"JoinAllNotBloodKeeps", JoinsAt(std::string(47, 'o')), std::nullopt, std::string(47, 'o'),
     23513, Engine::kNotBlood},
};

class PortNetworkLineTest
    : public ::testing::TestWithParam<std::tuple<ComposeCase, NetworkLineCase>> {};

TEST_P(PortNetworkLineTest, EachBuildPortHostsOrJoinsAsAnswered) {
  const auto& [compose, network] = GetParam();
  for (const BuildPortCase& port : kBuildPorts) {
    if (network.only && *network.only != port.engine) {
      continue;
    }
    ASSERT_EQ(CheckNetworkAnswers(network.answers, PortNetworkQuestion(port.engine)), std::nullopt)
        << "a case the question would not let through";
    for (const std::int32_t mode : {kMultiPlayer, kCrypticMultiPlayer}) {
      SCOPED_TRACE(std::string(oracle::PortName(port.port)) + " in mode " + std::to_string(mode));
      const LaunchPlan plan = PlanInMode(compose, mode);

      const PortLine line = ComposePortLine(port.engine, kPortPath, plan, network.answers);

      Expected<oracle::PortReading> expected = AsThePortShouldReadIt(plan, port);
      expected.reading.setup = false;
      expected.reading.flags.erase("setup");
      expected.reading.hostedPlayers = network.hostedPlayers;
      expected.reading.hostAddress = network.hostAddress;
      expected.reading.networkPort = network.port;
      EXPECT_EQ(oracle::ReadAsPort(port.port, line.commandLine), expected.reading)
          << line.commandLine;
      EXPECT_EQ(line.leftOut, expected.leftOut) << line.commandLine;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PortNetworkLineTest,
    ::testing::Combine(::testing::ValuesIn(kComposeCases), ::testing::ValuesIn(kNetworkLineCases)),
    [](const ::testing::TestParamInfo<std::tuple<ComposeCase, NetworkLineCase>>& test) {
      return std::string(std::get<0>(test.param).name) + "_" + std::get<1>(test.param).name;
    });

// The single-player modes play no network game, whatever was answered
// before: their lines carry no network switch.
TEST(PortLine, TheSinglePlayerModesHostAndJoinNothing) {
  for (const std::int32_t mode : {kSinglePlayer, kCrypticSinglePlayer}) {
    LaunchSettings settings;
    settings.m_strGameDirectory = kGames;
    settings.m_nGameMode = mode;
    const LaunchPlan plan = PlanLaunch(settings);
    for (const NetworkAnswers& answers : {NetworkAnswers{}, JoinsAt("192.168.1.20")}) {
      const PortLine line = ComposePortLine(Engine::kNotBlood, kPortPath, plan, answers);
      const oracle::PortReading reading =
          oracle::ReadAsPort(oracle::Port::kNotBlood, line.commandLine);
      EXPECT_EQ(reading.hostedPlayers, std::nullopt) << line.commandLine;
      EXPECT_EQ(reading.hostAddress, std::nullopt) << line.commandLine;
      EXPECT_EQ(reading.networkPort, std::nullopt) << line.commandLine;
    }
  }
}

TEST(PortLine, WritesEachChoiceSoThePortReadsItAsMeant) {
  LaunchSettings settings;
  settings.m_strGameDirectory = kGames;
  settings.m_nGameMode = kCrypticMultiPlayer;
  settings.m_bNoMonsters = 1;
  settings.m_bCustomMap = 1;
  settings.m_strMapFile = "MY MAP.MAP";
  settings.m_strPlayerName = "Caleb Jr";
  settings.m_bNoCdAudio = 1;
  const LaunchPlan plan = PlanLaunch(settings);
  EXPECT_EQ(
      plan.commandLine,
      R"(C:\GAMES\BLOOD\setup.exe -nodudes MY MAP.MAP -pname Caleb Jr -nocd -ini cryptic.ini)");

  const PortLine line = ComposePortLine(Engine::kNBlood, kPortPath, plan);

  EXPECT_EQ(line.commandLine,
            R"("C:\Program Files\NBlood\nblood.exe" -setup -nodudes -map "MY MAP.MAP")"
            R"( -pname "Caleb Jr" -ini cryptic.ini)");
  EXPECT_EQ(line.leftOut, (std::vector<LeftOutPart>{{{LineStep::kNoCdAudio, ""}}}));

  // With the network game's answers, the game they host or join in the
  // start-up window's place.
  EXPECT_EQ(ComposePortLine(Engine::kNBlood, kPortPath, plan, Hosts("4")).commandLine,
            R"("C:\Program Files\NBlood\nblood.exe" -server 4 -port 23513 -nodudes)"
            R"( -map "MY MAP.MAP" -pname "Caleb Jr" -ini cryptic.ini)");
  EXPECT_EQ(
      ComposePortLine(Engine::kNotBlood, kPortPath, plan, JoinsAt(R"(host\)", "5000")).commandLine,
      R"("C:\Program Files\NBlood\nblood.exe" -client host\ -port 5000 -nodudes)"
      R"( -map "MY MAP.MAP" -pname "Caleb Jr" -ini cryptic.ini)");
}

// The add-on's own folder goes beside the add-on's INI, written so that
// the port reads it whole: quoted where it holds a blank, after "=" where
// it begins like a switch.
TEST(PortLine, ABuildPortIsToldTheAddOnsOwnFolderBesideTheAddOn) {
  LaunchSettings settings;
  settings.m_strGameDirectory = R"(C:\Games\Fresh Supply\)";
  settings.m_nGameMode = kCrypticSinglePlayer;
  settings.m_bQuickStart = 1;
  const LaunchPlan plan = PlanLaunch(settings);

  EXPECT_EQ(ComposePortLine(Engine::kNotBlood, R"(C:\Games\Fresh Supply\notblood.exe)", plan,
                            std::nullopt, R"(C:\Games\Fresh Supply\addons\Cryptic Passage)")
                .commandLine,
            R"("C:\Games\Fresh Supply\notblood.exe" -quick)"
            R"( -j "C:\Games\Fresh Supply\addons\Cryptic Passage" -ini cryptic.ini)");
  EXPECT_EQ(
      ComposePortLine(Engine::kNBlood, R"(C:\NBlood\nblood.exe)", plan, std::nullopt, "/fs/addons")
          .commandLine,
      R"(C:\NBlood\nblood.exe -quick -j=/fs/addons -ini cryptic.ini)");

  settings.m_nGameMode = kSinglePlayer;
  EXPECT_EQ(ComposePortLine(Engine::kNotBlood, R"(C:\NotBlood\notblood.exe)", PlanLaunch(settings),
                            std::nullopt, R"(C:\Games\Fresh Supply\addons\CP)")
                .commandLine,
            R"(C:\NotBlood\notblood.exe -quick)");
}

// A name that ends in a backslash, quoted by the run-time's rule, would
// take the rest of the line with it for the Build ports; theirs closes the
// quotes first. Raze's run-time reads the run-time's rule.
TEST(PortLine, ANameEndingInABackslashIsWrittenForEachPortsOwnSplitter) {
  LaunchSettings settings;
  settings.m_strGameDirectory = kGames;
  settings.m_strPlayerName = R"(Cal eb\)";
  settings.m_nSkill = 4;
  const LaunchPlan plan = PlanLaunch(settings);
  const char kRaze[] = R"(C:\Raze\raze.exe)";

  EXPECT_EQ(ComposePortLine(Engine::kNBlood, kPortPath, plan).commandLine,
            std::string("\"") + kPortPath + R"(" -pname "Cal eb"\ -skill 4)");
  EXPECT_EQ(ComposePortLine(Engine::kNotBlood, kPortPath, plan).commandLine,
            std::string("\"") + kPortPath + R"(" -pname "Cal eb"\ -skill 4)");
  const PortLine raze = ComposePortLine(Engine::kRaze, kRaze, plan);
  EXPECT_EQ(raze.commandLine, std::string(kRaze) + R"( -iwad BLOOD.RFF -pname "Cal eb\\")");
  EXPECT_EQ(raze.leftOut, (std::vector<LeftOutPart>{{{LineStep::kSkill, "4"}}}));
}

// Raze's line in the add-on modes: -cryptic in place of -iwad, its own INI
// in place of any other, and nothing renamed.
TEST(PortLine, RazePlaysTheAddOnByItsOwnSwitch) {
  LaunchSettings settings;
  settings.m_strGameDirectory = kGames;
  settings.m_nGameMode = kCrypticSinglePlayer;
  settings.m_bNoMonsters = 1;
  settings.m_bCustomIni = 1;
  settings.m_strIniFile = "MY.INI";
  settings.m_bQuickStart = 1;
  const LaunchPlan plan = PlanLaunch(settings);
  const PortLine line = ComposePortLine(Engine::kRaze, R"(C:\Raze\raze.exe)", plan);
  EXPECT_EQ(line.commandLine, R"(C:\Raze\raze.exe -cryptic -nomonsters 1 -quick)");
  EXPECT_EQ(line.leftOut,
            (std::vector<LeftOutPart>{{{LineStep::kIni, "MY.INI"}, Why::kScriptSetByAddOn}}));

  settings.m_nGameMode = kSinglePlayer;
  EXPECT_EQ(ComposePortLine(Engine::kRaze, R"(C:\Raze\raze.exe)", PlanLaunch(settings)).commandLine,
            R"(C:\Raze\raze.exe -iwad BLOOD.RFF -nomonsters 1 -ini MY.INI -quick)");
}

}  // namespace
