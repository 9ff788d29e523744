#include "core/NetworkGame.h"

#include <algorithm>

#include "core/LaunchPlan.h"
#include "core/LaunchRoute.h"

namespace {

// DOSBox 0.74's own defaults: ipxnet's UDP port, the IANA one for IPX over
// IP, and the null modem's TCP port, telnet's.
constexpr std::uint16_t kIpxnetPort = 213;
constexpr std::uint16_t kNullModemPort = 23;
// Its null modem copies a host's name into 128 bytes; ipxnet takes more.
constexpr std::size_t kDosBoxAddressLimit = 127;

// A game of one is no network game.
constexpr int kFewestPlayers = 2;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// What DOSBox's start-up line, its configuration or a port's splitter
// would read as its own: a quote, a redirection, a variable, or the end of
// a line.
std::optional<std::string> AddressProblem(std::string_view address,
                                          const NetworkQuestion& question) {
  if (address.find_first_not_of(" \t") == std::string_view::npos) {
    return "The address is empty.";
  }
  for (const char c : address) {
    if (c == ' ' || c == '\t') {
      return "The address holds a blank.";
    }
    if (c == '"') {
      return "The address holds a quote.";
    }
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      return "The address holds a control character.";
    }
    if (c == '<' || c == '>' || c == '|' || c == '%') {
      return std::string("The address holds the character ") + c + ".";
    }
  }
  if (address.front() == '-' || address.front() == '/') {
    return std::string("The address begins with ") + address.front() + ".";
  }
  if (address.size() > question.addressLimit) {
    return "The address is " + std::to_string(address.size()) + " characters long.";
  }
  return std::nullopt;
}

std::string AddressRule(const NetworkQuestion& question) {
  return "The address is the name or the IP address of the computer that hosts the game, such "
         "as 192.168.1.20. It holds no blank, no quote and none of < > | %, does not begin "
         "with - or /, and has at most " +
         std::to_string(question.addressLimit) + " characters, as many as " + question.engine +
         " keeps.";
}

// Digits alone, and no more of them than any number in range has: a value
// that does not fit is no number from the range either.
std::optional<long> Number(std::string_view text) {
  if (text.empty() || text.size() > 9 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  long value = 0;
  for (const char c : text) {
    value = value * 10 + (c - '0');
  }
  return value;
}

std::uint16_t DefaultPort(const NetworkAnswers& answers, const NetworkQuestion& question) {
  return question.asks == NetworkQuestion::Asks::kLink && OverTheCable(answers)
             ? question.cableDefaultPort
             : question.defaultPort;
}

// DOSBox's IPX and every port's network go over UDP; the null modem is a
// TCP connection.
const char* Protocol(const NetworkAnswers& answers, const NetworkQuestion& question) {
  return question.asks == NetworkQuestion::Asks::kLink && OverTheCable(answers) ? "TCP" : "UDP";
}

// FNV-1a: eight hexadecimal digits that tell one set of settings from
// another, not a guard against anyone.
std::string Digest(std::string_view text) {
  std::uint32_t hash = 2166136261u;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  // By hand: the program carries no printf.
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string digits;
  for (int shift = 28; shift >= 0; shift -= 4) {
    digits += kDigits[(hash >> shift) & 0xF];
  }
  return digits;
}

}  // namespace

bool Joins(const NetworkAnswers& answers) { return answers.m_nRole == kJoinGame; }

bool OverTheCable(const NetworkAnswers& answers) { return answers.m_nLink == kNullModemCable; }

NetworkQuestion DosBoxNetworkQuestion() {
  return {NetworkQuestion::Asks::kLink, "DOSBox", kIpxnetPort, kNullModemPort, kDosBoxAddressLimit};
}

NetworkQuestion PortNetworkQuestion(Engine port) {
  const EngineRow& row = EngineRowOf(port);
  return {.asks = NetworkQuestion::Asks::kPlayers,
          .engine = row.name,
          .defaultPort = row.network.defaultPort,
          .addressLimit = row.network.longestAddress,
          .mostPlayers = row.network.mostPlayers};
}

NetworkQuestion NetworkQuestionFor(const LaunchRoute& route) {
  return route.Is<LaunchRoute::ThroughPort>() ? PortNetworkQuestion(route.engine)
                                              : DosBoxNetworkQuestion();
}

bool AsksNetworkQuestion(const LaunchPlan& plan, const LaunchRoute& route) {
  return IsNetworkMode(plan.mode) &&
         (route.Is<LaunchRoute::InDosBox>() ||
          (route.Is<LaunchRoute::ThroughPort>() && HasNetworkGame(route.engine)));
}

bool AddressWanted(const NetworkAnswers& answers) { return Joins(answers); }

bool PlayersWanted(const NetworkAnswers& answers, const NetworkQuestion& question) {
  return question.asks == NetworkQuestion::Asks::kPlayers && !Joins(answers);
}

std::string DefaultPortText(const NetworkAnswers& answers, const NetworkQuestion& question) {
  return "(default " + std::to_string(DefaultPort(answers, question)) + ", " +
         Protocol(answers, question) + ")";
}

std::optional<NetworkRefusal> CheckNetworkAnswers(const NetworkAnswers& answers,
                                                  const NetworkQuestion& question) {
  if (AddressWanted(answers)) {
    if (std::optional<std::string> problem = AddressProblem(answers.m_strAddress, question)) {
      return NetworkRefusal{NetworkField::kAddress, *problem + "\n\n" + AddressRule(question)};
    }
  }
  if (!answers.m_strPort.empty()) {
    const std::optional<long> port = Number(answers.m_strPort);
    if (!port || *port < 1 || *port > 65535) {
      return NetworkRefusal{
          NetworkField::kPort,
          "The port " + Quoted(answers.m_strPort) + " is not a number from 1 to 65535.\n\n" +
              "Enter the port the host plays on, or leave it empty for the default, " +
              std::to_string(DefaultPort(answers, question)) + "."};
    }
  }
  if (PlayersWanted(answers, question)) {
    const std::optional<long> players = Number(answers.m_strPlayers);
    if (!players || *players < kFewestPlayers || *players > question.mostPlayers) {
      const std::string range =
          std::to_string(kFewestPlayers) + " to " + std::to_string(question.mostPlayers);
      return NetworkRefusal{NetworkField::kPlayers,
                            "The number of players " + Quoted(answers.m_strPlayers) +
                                " is not one from " + range +
                                ".\n\nEnter how many play, the host among them: " + range + "."};
    }
  }
  return std::nullopt;
}

std::uint16_t NetworkPort(const NetworkAnswers& answers, const NetworkQuestion& question) {
  const std::optional<long> port = Number(answers.m_strPort);
  return port && *port >= 1 && *port <= 65535 ? static_cast<std::uint16_t>(*port)
                                              : DefaultPort(answers, question);
}

int NetworkPlayers(const NetworkAnswers& answers, const NetworkQuestion& question) {
  const std::optional<long> players = Number(answers.m_strPlayers);
  return players && *players >= kFewestPlayers && *players <= question.mostPlayers
             ? static_cast<int>(*players)
             : kFewestPlayers;
}

std::string DosBoxNetworkSettings(const NetworkAnswers& answers) {
  const std::string port = std::to_string(NetworkPort(answers, DosBoxNetworkQuestion()));
  std::string text =
      "# Quenthra gives DOSBox these settings for a network game, after every other\r\n"
      "# configuration, so that they win.\r\n";
  if (!OverTheCable(answers)) {
    // The emulation must be on as DOSBox starts; ipxnet then hosts or joins.
    return text + "[ipx]\r\nipx=true\r\n";
  }
  text += "[serial]\r\nserial1=nullmodem ";
  if (Joins(answers)) {
    text += "server:" + answers.m_strAddress + " ";
  }
  return text + "port:" + port + "\r\n";
}

std::string DosBoxNetworkSettingsName(std::string_view settings) {
  return "dosbox-network-" + Digest(settings) + ".conf";
}

std::optional<std::string> DosBoxNetworkCommand(const NetworkAnswers& answers) {
  if (OverTheCable(answers)) {
    return std::nullopt;
  }
  const std::string port = std::to_string(NetworkPort(answers, DosBoxNetworkQuestion()));
  // The host's DOSBox joins its own server as it starts it.
  return Joins(answers) ? "ipxnet connect " + answers.m_strAddress + " " + port
                        : "ipxnet startserver " + port;
}
