// NetworkGame: the question a network game asks before it starts, and what
// its answers make of the start. The player hosts or joins; a joining
// player names the host's address; either may name the port, which is
// otherwise the engine's own; DOSBox asks how the computers are joined (its
// IPX network or a null-modem cable over TCP), a port how many play. Here
// are the answers' defaults and each engine's limits, what of them is
// refused and why, and what DOSBox is given to play by them: its settings,
// read after every other configuration, and the command that hosts or
// joins before the game. A port's switches are written by its line
// (core/PortLine).
//
//   const NetworkQuestion question = NetworkQuestionFor(route);
//   if (std::optional<NetworkRefusal> why = CheckNetworkAnswers(answers, question)) ...
//   std::string settings = DosBoxNetworkSettings(answers);
//   std::optional<std::string> command = DosBoxNetworkCommand(answers);
//   int players = NetworkPlayers(answers, question);   // a port's -server N
#ifndef QUENTHRA_CORE_NETWORKGAME_H
#define QUENTHRA_CORE_NETWORKGAME_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Engines.h"
#include "core/LaunchSettings.h"

struct LaunchPlan;
struct LaunchRoute;

// The two modes whose program is the game's network set-up.
constexpr bool IsNetworkMode(std::int32_t mode) {
  return mode == kMultiPlayer || mode == kCrypticMultiPlayer;
}

// The positions of the dialog's radio buttons, counted from 0.
enum NetworkRole : std::int32_t { kHostGame = 0, kJoinGame = 1 };
enum NetworkLink : std::int32_t { kIpxNetwork = 0, kNullModemCable = 1 };

// The record behind the question's dialog, bound control by control. The
// port and the number of players are kept as typed, so that what is not a
// number can be refused by name; an empty port is the engine's default.
struct NetworkAnswers {
  std::int32_t m_nRole = kHostGame;
  std::string m_strAddress;
  std::string m_strPort;
  std::string m_strPlayers = "2";
  std::int32_t m_nLink = kIpxNetwork;

  bool operator==(const NetworkAnswers&) const = default;
};

bool Joins(const NetworkAnswers& answers);
bool OverTheCable(const NetworkAnswers& answers);

// What the question asks for the engine that starts the game, and the
// engine's own limits.
struct NetworkQuestion {
  enum class Asks {
    kLink,     // DOSBox: its IPX network or the null-modem cable
    kPlayers,  // a port: how many play, for the host
  };
  Asks asks = Asks::kLink;
  // The name the player knows the engine by, for the refusals.
  std::string engine;
  // The port taken when none is given: a port's, or DOSBox's for IPX; and
  // DOSBox's for the cable.
  std::uint16_t defaultPort = 0;
  std::uint16_t cableDefaultPort = 0;
  // The most characters of an address the engine keeps.
  std::size_t addressLimit = 0;
  // The most players a host can ask for, itself among them: a port's.
  int mostPlayers = 0;
};

// DOSBox's: IPX on UDP port 213 by default, the cable on TCP port 23, and
// no more than 127 characters of an address (its null modem keeps no more).
NetworkQuestion DosBoxNetworkQuestion();

// A port's, with the values its own row gives: its name, default UDP port,
// the longest address it keeps and the most players it hosts.
NetworkQuestion PortNetworkQuestion(Engine port);

// The question of the engine the route starts: DOSBox's for a game in
// DOSBox, a port's own for a port.
NetworkQuestion NetworkQuestionFor(const LaunchRoute& route);

// Whether the start the route makes is a network game that needs the
// answers first: a network mode started in DOSBox, whose network is off
// until its settings turn it on, or through a port that plays one, which
// hosts or joins by its switches. A system that runs the DOS game itself
// starts its set-up with the machine's own network, and asks nothing.
bool AsksNetworkQuestion(const LaunchPlan& plan, const LaunchRoute& route);

// Which of the dialog's fields take input with these answers: the address
// when joining, the number of players when hosting through a port.
bool AddressWanted(const NetworkAnswers& answers);
bool PlayersWanted(const NetworkAnswers& answers, const NetworkQuestion& question);

// What the dialog shows beside the port: the default it stands for, and
// which protocol a router must let through: "(default 213, UDP)".
std::string DefaultPortText(const NetworkAnswers& answers, const NetworkQuestion& question);

// The field a refusal points to, and what the player is told: which field,
// what is wrong with it and what it may hold.
enum class NetworkField { kAddress, kPort, kPlayers };
struct NetworkRefusal {
  NetworkField field;
  std::string text;

  bool operator==(const NetworkRefusal&) const = default;
};

// The first refusal, in the dialog's order of fields; none when the
// answers can be played by.
std::optional<NetworkRefusal> CheckNetworkAnswers(const NetworkAnswers& answers,
                                                  const NetworkQuestion& question);

// The port played on: the one given, or the default for the link. For
// answers that CheckNetworkAnswers has let through.
std::uint16_t NetworkPort(const NetworkAnswers& answers, const NetworkQuestion& question);

// How many a port hosts, the host among them: the number given. For
// answers that CheckNetworkAnswers has let through.
int NetworkPlayers(const NetworkAnswers& answers, const NetworkQuestion& question);

// What DOSBox reads after the player's or the edition's configuration, so
// that it wins over them: IPX turned on, or COM1 made a null-modem cable
// that waits for the other computer, or calls the host.
std::string DosBoxNetworkSettings(const NetworkAnswers& answers);

// The name of the file that holds those settings, in Quenthra's own folder:
// named after what it holds, so that a batch file written for one game
// keeps its settings when a later game needs others.
std::string DosBoxNetworkSettingsName(std::string_view settings);

// What DOSBox runs before the game: ipxnet hosting or joining over IPX;
// none for the cable, which the settings connect as DOSBox starts.
std::optional<std::string> DosBoxNetworkCommand(const NetworkAnswers& answers);

#endif
