// A network game between two real DOSBoxes on this machine's loopback, each
// started with the line Play composes, one for the player who hosts and one
// for the player who joins, each with a home, a game folder and a folder of
// Quenthra's own, as two computers would have. The DOS stand-in takes the
// game's setup's place: it finds the driver the line set up (the IPX driver,
// or COM1 over the null-modem cable) and greets the other side until both
// have heard each other. Then what the read-me tells the player of a join
// with no host to find and of a host whose port is taken, as DOSBox does it.
// Ports are found free as the test runs, on 127.0.0.1, and every wait has
// its deadline.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/LaunchPlan.h"
#include "core/LaunchRoute.h"
#include "core/LaunchSettings.h"
#include "core/NetworkGame.h"
#include "tests/dosbox/ChildProcess.h"
#include "tests/standins/DosStandInLog.h"
#include "tests/unit/support/CaseName.h"
#include "tests/unit/support/FileHelpers.h"
#include "tests/unit/support/PortOracle.h"
#include "tests/unit/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using standin::DosRecord;

constexpr std::chrono::seconds kLongestWait{90};
constexpr const char kLoopback[] = "127.0.0.1";

// What ipxnet prints, in DOSBox's window, before the game starts.
constexpr const char kServerStarted[] = "IPX Tunneling Server started";
constexpr const char kServerFailed[] = "IPX Tunneling Server failed to start.";
constexpr const char kClientConnected[] = "IPX Tunneling Client connected to server at 127.0.0.1.";
constexpr const char kClientFailed[] =
    "IPX Tunneling Client failed to connect to server at 127.0.0.1.";

// A socket of the test's own on 127.0.0.1, at a port the system picked, or
// at the one given; closed with the object.
class LoopbackSocket {
 public:
  LoopbackSocket(int type, std::uint16_t port = 0) : socket_(::socket(AF_INET, type, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    inet_pton(AF_INET, kLoopback, &address.sin_addr);
    socklen_t size = sizeof address;
    if (socket_ < 0 || bind(socket_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        (type == SOCK_STREAM && listen(socket_, 1) != 0) ||
        getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      return;
    }
    port_ = ntohs(address.sin_port);
  }
  ~LoopbackSocket() {
    if (socket_ >= 0) {
      close(socket_);
    }
  }
  LoopbackSocket(const LoopbackSocket&) = delete;
  LoopbackSocket& operator=(const LoopbackSocket&) = delete;

  std::uint16_t Port() const { return port_; }

 private:
  int socket_;
  std::uint16_t port_ = 0;
};

// A port no one has at this moment: the system's pick for a socket that is
// then closed again. Other test runs may take it in between; each test
// takes its own.
std::uint16_t FreePort(int type) { return LoopbackSocket(type).Port(); }

// Whether a socket of this machine is bound to the port (and, for TCP,
// listens on it), as the kernel lists them: a host is ready for the other
// side once its DOSBox holds its port.
bool Holds(const char* table, std::uint16_t port, bool listening) {
  std::ifstream in(table);
  std::string line;
  std::getline(in, line);
  char local[16];
  std::snprintf(local, sizeof local, ":%04X", port);
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string slot;
    std::string address;
    std::string remote;
    std::string state;
    fields >> slot >> address >> remote >> state;
    if (address.ends_with(local) && (!listening || state == "0A")) {
      return true;
    }
  }
  return false;
}

// One of the two computers: the DOS game in a folder of its own, a home for
// DOSBox and a folder of Quenthra's own, with what its stand-in is to send.
class Computer {
 public:
  Computer(const fs::path& root, const std::string& name, const std::string& greeting)
      : game_(root / name / "Blood Game"), home_(root / name / "home"), own_(root / name / "own") {
    fs::create_directories(game_);
    fs::create_directories(home_);
    fs::copy_file(fs::path(QUENTHRA_DOS_STANDIN_DIR) / "SETUP.EXE", game_ / "SETUP.EXE");
    WriteFileBytes(game_ / "STANDIN.NET", greeting + "\r\n");
  }

  LaunchPlan Plan() const {
    LaunchSettings settings;
    settings.m_strGameDirectory = game_.string() + "/";
    settings.m_nGameMode = kMultiPlayer;
    settings.m_nSkill = 4;
    settings.m_bQuickStart = 1;
    return PlanLaunch(settings);
  }

  // Starts DOSBox as Play starts it with these answers, and with the
  // configuration of an edition when one is given: what the route needs on
  // the disk first, then the line split as Windows splits it, in the folder
  // the route names.
  void Play(const NetworkAnswers& answers,
            const std::optional<std::string>& edition = std::nullopt) {
    RouteFacts facts;
    facts.kind = ProgramKind::kDos;
    facts.dosBox = QUENTHRA_DOSBOX;
    facts.ownFolder = own_.string();
    facts.network = answers;
    if (edition) {
      facts.dosBoxConfiguration = (game_ / "dosboxblood.conf").string();
      facts.dosBoxConfigurationText = *edition;
      WriteFileBytes(*facts.dosBoxConfiguration, *edition);
    }
    const LaunchRoute route = DecideRoute(Plan(), facts);
    const LaunchRoute::InDosBox* inDosBox = route.As<LaunchRoute::InDosBox>();
    ASSERT_NE(inDosBox, nullptr);
    for (const std::string& folder : inDosBox->folders) {
      fs::create_directories(folder);
    }
    for (const NeededFile& file : inDosBox->files) {
      WriteFileBytes(file.path, file.content);
    }
    std::vector<std::string> argv = oracle::SplitLikeTheRunTime(inDosBox->start.commandLine);
    argv.erase(argv.begin());
    dosBox_ = std::make_unique<ChildProcess>(DosBoxArgv(argv), home_, home_ / "dosbox.out",
                                             inDosBox->start.workingFolder);
    ASSERT_TRUE(dosBox_->Started());
  }

  bool Running() { return dosBox_ && dosBox_->Running(); }

  // DOSBox's end, and what the stand-in recorded.
  std::vector<DosRecord> End() {
    EXPECT_EQ(dosBox_->Wait(kLongestWait), 0) << Output();
    std::cout << game_.parent_path().filename().string() << "'s DOSBox ran for "
              << dosBox_->Seconds() << " s\n";
    return standin::ParseDosLog(ReadFileBytes(game_ / "STANDIN.LOG").value_or(""));
  }

  // The player's own DOSBox configuration, as DOSBox 0.74-3 names it.
  void PlayersConfiguration(const std::string& text) const {
    fs::create_directories(home_ / ".dosbox");
    WriteFileBytes(home_ / ".dosbox" / "dosbox-0.74-3.conf", text);
  }

  double Seconds() const { return dosBox_->Seconds(); }
  std::string Output() const { return dosBox_ ? dosBox_->Output() : ""; }

 private:
  fs::path game_;
  fs::path home_;
  fs::path own_;
  std::unique_ptr<ChildProcess> dosBox_;
};

// Until the host's DOSBox holds the port, or has ended without it.
testing::AssertionResult WaitUntilHeld(Computer& host, const char* table, std::uint16_t port,
                                       bool listening) {
  const Clock::time_point deadline = Clock::now() + kLongestWait;
  while (!Holds(table, port, listening)) {
    if (!host.Running() || Clock::now() > deadline) {
      return testing::AssertionFailure() << "the host's DOSBox never held port " << port << ":\n"
                                         << host.Output();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return testing::AssertionSuccess();
}

bool OnScreen(const DosRecord& record, const std::string& line) {
  return std::find(record.screen.begin(), record.screen.end(), line) != record.screen.end();
}

std::string Screen(const DosRecord& record) {
  std::string text;
  for (const std::string& row : record.screen) {
    text += row + "\n";
  }
  return text;
}

NetworkAnswers Answers(NetworkRole role, NetworkLink link, std::uint16_t port) {
  NetworkAnswers answers;
  answers.m_nRole = role;
  answers.m_nLink = link;
  answers.m_strPort = std::to_string(port);
  if (role == kJoinGame) {
    answers.m_strAddress = kLoopback;
  }
  return answers;
}

struct LinkCase {
  const char* name;
  NetworkLink link;
  const char* greeting;  // the stand-in's steering, before the message
  int socketType;
  const char* table;  // where the kernel lists the host's socket
  // What each side gets of the other's message: all of it over IPX, the
  // first character over the cable.
  bool whole;
};

void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

const LinkCase kLinks[] = {
    {"Ipx", kIpxNetwork, "ipx", SOCK_DGRAM, "/proc/net/udp", true},
    {"NullModemCable", kNullModemCable, "com1", SOCK_STREAM, "/proc/net/tcp", false},
};

class NetworkGameTest : public testing::TestWithParam<LinkCase> {
 protected:
  TempFolder folder_;
};

// The host first, then the player who joins once the host's DOSBox holds
// its port: each game hears the other, and is heard.
TEST_P(NetworkGameTest, TheHostAndThePlayerWhoJoinsHearEachOther) {
  const LinkCase& c = GetParam();
  const std::uint16_t port = FreePort(c.socketType);
  ASSERT_NE(port, 0);
  Computer host(folder_.path(), "host", std::string(c.greeting) + " from the host");
  Computer join(folder_.path(), "join", std::string(c.greeting) + " Joining");
  const bool listening = c.socketType == SOCK_STREAM;

  ASSERT_NO_FATAL_FAILURE(host.Play(Answers(kHostGame, c.link, port)));
  ASSERT_TRUE(WaitUntilHeld(host, c.table, port, listening));
  ASSERT_NO_FATAL_FAILURE(join.Play(Answers(kJoinGame, c.link, port)));
  const std::vector<DosRecord> joined = join.End();
  const std::vector<DosRecord> hosted = host.End();

  ASSERT_EQ(hosted.size(), 1u) << host.Output();
  ASSERT_EQ(joined.size(), 1u) << join.Output();
  for (const DosRecord* record : {&hosted[0], &joined[0]}) {
    EXPECT_EQ(record->network, c.greeting);
    EXPECT_EQ(record->networkDriver, true);
    EXPECT_EQ(record->networkSent, true);
    EXPECT_EQ(record->heardBack, true);
    // The game's own arguments, after the network's commands.
    EXPECT_EQ(record->tail, host.Plan().arguments);
  }
  EXPECT_EQ(hosted[0].received, c.whole ? std::optional<std::string>("Joining") : "J");
  EXPECT_EQ(joined[0].received, c.whole ? std::optional<std::string>("from the host") : "f");
  if (c.link == kIpxNetwork) {
    EXPECT_TRUE(OnScreen(hosted[0], kServerStarted)) << Screen(hosted[0]);
    EXPECT_TRUE(OnScreen(joined[0], kClientConnected)) << Screen(joined[0]);
  }
}

INSTANTIATE_TEST_SUITE_P(Links, NetworkGameTest, testing::ValuesIn(kLinks), CaseName{});

// The network game's settings are read after the player's own and the
// edition's, and win over them: an IPX turned off in either is on for the
// game. (A join with no host to find keeps each run short: the driver is
// there all the same.)
TEST(NetworkSettings, WinOverThePlayersAndTheEditions) {
  const std::uint16_t port = FreePort(SOCK_DGRAM);
  ASSERT_NE(port, 0);
  const std::string ipxOff = "[ipx]\nipx=false\n";
  for (const bool edition : {false, true}) {
    SCOPED_TRACE(edition ? "the edition's" : "the player's");
    TempFolder folder;
    Computer join(folder.path(), "join", "ipx Joining");
    join.PlayersConfiguration(ipxOff);
    ASSERT_NO_FATAL_FAILURE(join.Play(Answers(kJoinGame, kIpxNetwork, port),
                                      edition ? std::optional(ipxOff) : std::nullopt));
    const std::vector<DosRecord> records = join.End();
    ASSERT_EQ(records.size(), 1u) << join.Output();
    EXPECT_EQ(records[0].networkDriver, true) << Screen(records[0]);
    EXPECT_TRUE(OnScreen(records[0], kClientFailed)) << Screen(records[0]);
  }
}

// ---------------------------------------------------------------------------
// What goes wrong, as DOSBox 0.74 has it, and as the read-me tells it.

class NetworkTrouble : public testing::Test {
 protected:
  TempFolder folder_;
};

// ipxnet tries for five seconds, says so in DOSBox's window, and the game's
// setup starts all the same, with an IPX driver that sends nothing: no one
// else ever appears in it.
TEST_F(NetworkTrouble, OverIpxAJoinWithNoHostIsToldInDosBoxsWindowAndTheGameIsAlone) {
  const std::uint16_t port = FreePort(SOCK_DGRAM);
  ASSERT_NE(port, 0);
  Computer join(folder_.path(), "join", "ipx Joining");

  ASSERT_NO_FATAL_FAILURE(join.Play(Answers(kJoinGame, kIpxNetwork, port)));
  const std::vector<DosRecord> records = join.End();

  ASSERT_EQ(records.size(), 1u) << join.Output();
  EXPECT_TRUE(OnScreen(records[0], kClientFailed)) << Screen(records[0]);
  EXPECT_EQ(records[0].networkDriver, true);
  EXPECT_EQ(records[0].networkSent, false);
  EXPECT_EQ(records[0].received, std::nullopt);
  EXPECT_GE(join.Seconds(), 4.5);
  RecordProperty("dosbox_seconds", std::to_string(join.Seconds()));
}

// The port held by another program: ipxnet says so at once, and the game
// is as alone as one that joins no host.
TEST_F(NetworkTrouble, OverIpxAHostWhosePortIsTakenIsToldInDosBoxsWindow) {
  const LoopbackSocket taken(SOCK_DGRAM);
  ASSERT_NE(taken.Port(), 0);
  Computer host(folder_.path(), "host", "ipx from the host");

  ASSERT_NO_FATAL_FAILURE(host.Play(Answers(kHostGame, kIpxNetwork, taken.Port())));
  const std::vector<DosRecord> records = host.End();

  ASSERT_EQ(records.size(), 1u) << host.Output();
  EXPECT_TRUE(OnScreen(records[0], kServerFailed)) << Screen(records[0]);
  EXPECT_FALSE(OnScreen(records[0], kServerStarted)) << Screen(records[0]);
  EXPECT_EQ(records[0].networkSent, false);
  EXPECT_EQ(records[0].received, std::nullopt);
}

// DOSBox calls the host once, as it starts, and says in its own output only
// that it failed; the game finds a COM1 on which no one ever answers.
TEST_F(NetworkTrouble, OverTheCableAJoinWithNoHostGivesTheGameAPortNoOneAnswers) {
  const std::uint16_t port = FreePort(SOCK_STREAM);
  ASSERT_NE(port, 0);
  Computer join(folder_.path(), "join", "com1 Joining");

  ASSERT_NO_FATAL_FAILURE(join.Play(Answers(kJoinGame, kNullModemCable, port)));
  const std::vector<DosRecord> records = join.End();

  ASSERT_EQ(records.size(), 1u) << join.Output();
  EXPECT_NE(join.Output().find("Serial1: Connection failed."), std::string::npos) << join.Output();
  EXPECT_EQ(records[0].networkDriver, true);
  EXPECT_EQ(records[0].received, std::nullopt);
  EXPECT_EQ(records[0].heardBack, false);
}

// Without a word anywhere, DOSBox gives the game no COM1 at all.
TEST_F(NetworkTrouble, OverTheCableAHostWhosePortIsTakenGivesTheGameNoSerialPort) {
  const LoopbackSocket taken(SOCK_STREAM);
  ASSERT_NE(taken.Port(), 0);
  Computer host(folder_.path(), "host", "com1 Host");

  ASSERT_NO_FATAL_FAILURE(host.Play(Answers(kHostGame, kNullModemCable, taken.Port())));
  const std::vector<DosRecord> records = host.End();

  ASSERT_EQ(records.size(), 1u) << host.Output();
  EXPECT_EQ(records[0].networkDriver, false);
  EXPECT_EQ(records[0].networkSent, false);
  EXPECT_EQ(host.Output().find("waiting for connection"), std::string::npos) << host.Output();
}

}  // namespace
