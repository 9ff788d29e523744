/*
 * Checks the rules for starting or joining a network game: which answers are let through, how a
 * refusal is worded, which port and number of players result, what DOSBox is given, and when the
 * question is asked at all. Answers start from Hosting() or Joining() and are varied through
 * With(), then paired with a question that carries the limits of one engine or of DOSBox. Two
 * tables drive parameterised tests, one for CheckNetworkAnswers and one for the DOSBox settings
 * and command, while plain tests cover the rest. The DOSBox table is used a second time to check
 * how settings files are named. The tests share constant tables and no changing state, so they can
 * run in any order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "core/LaunchPlan.h"
#include "core/LaunchRoute.h"
#include "core/LaunchSettings.h"
#include "core/NetworkGame.h"
#include "tests/unit/support/CaseName.h"

namespace {

// The ports' questions, from their rows: NBlood keeps 31 characters of an
// address, NotBlood 47; both play on UDP port 23513 by default.
constexpr std::uint16_t kPortsDefault = 23513;
// Built from the engine's own row, so the boundary cases below (31 characters pass, 32 are
// refused) follow that row and fail if its figures change.
NetworkQuestion NBlood() { return PortNetworkQuestion(Engine::kNBlood); }
NetworkQuestion NotBlood() { return PortNetworkQuestion(Engine::kNotBlood); }

// Sets the role and the address and leaves the other fields at their defaults, so a case built on
// it tests the address unless With() changes more.
NetworkAnswers Joining(std::string address) {
  NetworkAnswers answers;
  answers.m_nRole = kJoinGame;
  answers.m_strAddress = std::move(address);
  return answers;
}

// Relies on default-constructed answers being a valid host: IPX link, default port and 2 players.
// Tests below depend on this, for instance port 213 in DOSBox and NetworkPlayers giving 2, so
// changing a default in NetworkAnswers breaks them.
NetworkAnswers Hosting() { return {}; }

// Takes the answers by value, changes that copy and returns it, so a shared value such as "cable"
// further down stays as it was. The change runs before With() returns, which is why lambdas passed
// here may capture locals by reference.
template <typename Change>
NetworkAnswers With(NetworkAnswers answers, Change change) {
  change(answers);
  return answers;
}

// One row of the check table: the answers, the question whose limits apply, and the outcome. The
// same address can pass or fail by question: 40 characters are fine for NotBlood, which keeps 47,
// but would exceed NBlood's 31.
struct CheckCase {
  const char* name;
  NetworkAnswers answers;
  NetworkQuestion question;
  // The field to blame, which tells a right refusal from one made for another reason. When it is
  // none, "says" is left empty and is not looked at.
  std::optional<NetworkField> refused;  // none: let through
  // What the refusal's first sentence says.
  std::string says = {};
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CheckCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

// Limits are tested in pairs, the last value let through and the first refused: 127 and 128
// characters for DOSBox, 65535 and 65536 for the port, 8 and 9 for the players. Rows with two bad
// answers fix the order of checking: an empty address is reported before port "x", and port "x"
// before players "x". Fields that do not apply are filled with nonsense to show that they are
// ignored.
const CheckCase kCheckCases[] = {
    {"TheDefaults", Hosting(), DosBoxNetworkQuestion(), std::nullopt},
    {"AHostNeedsNoAddress", With(Hosting(), [](auto& a) { a.m_strAddress = "a b\"c"; }),
     DosBoxNetworkQuestion(), std::nullopt},
    {"AnIpAddress", Joining("192.168.1.20"), DosBoxNetworkQuestion(), std::nullopt},
    {"AName", Joining("blood-host.example.org"), DosBoxNetworkQuestion(), std::nullopt},
    {"AnIpv6Address", Joining("fe80::1"), NBlood(), std::nullopt},
    {"NoAddress", Joining(""), DosBoxNetworkQuestion(), NetworkField::kAddress,
     "The address is empty."},
    {"OnlyBlanks", Joining("  \t "), NotBlood(), NetworkField::kAddress, "The address is empty."},
    {"ABlank", Joining("192.168.1.20 -skill 4"), NBlood(), NetworkField::kAddress,
     "The address holds a blank."},
    {"ATrailingBlank", Joining("192.168.1.20 "), DosBoxNetworkQuestion(), NetworkField::kAddress,
     "The address holds a blank."},
    {"ATab", Joining("host\tname"), DosBoxNetworkQuestion(), NetworkField::kAddress,
     "The address holds a blank."},
    {"AQuote", Joining("host\"name"), NBlood(), NetworkField::kAddress,
     "The address holds a quote."},
    {"ALineEnd", Joining("host\r\nipx=false"), DosBoxNetworkQuestion(), NetworkField::kAddress,
     "The address holds a control character."},
    {"ARedirection", Joining("host>out.txt"), DosBoxNetworkQuestion(), NetworkField::kAddress,
     "The address holds the character >."},
    {"APipe", Joining("host|x"), DosBoxNetworkQuestion(), NetworkField::kAddress,
     "The address holds the character |."},
    {"APercent", Joining("%HOST%"), DosBoxNetworkQuestion(), NetworkField::kAddress,
     "The address holds the character %."},
    {"ALeadingDash", Joining("-server"), NBlood(), NetworkField::kAddress,
     "The address begins with -."},
    {"ALeadingSlash", Joining("/host"), NotBlood(), NetworkField::kAddress,
     "The address begins with /."},
    {"AllNBloodKeeps", Joining(std::string(31, 'a')), NBlood(), std::nullopt},
    {"MoreThanNBloodKeeps", Joining(std::string(32, 'a')), NBlood(), NetworkField::kAddress,
     "The address is 32 characters long."},
    {"AllNotBloodKeeps", Joining(std::string(47, 'a')), NotBlood(), std::nullopt},
    {"MoreThanNotBloodKeeps", Joining(std::string(48, 'a')), NotBlood(), NetworkField::kAddress,
     "The address is 48 characters long."},
    {"AllDosBoxKeeps", Joining(std::string(127, 'a')), DosBoxNetworkQuestion(), std::nullopt},
    {"MoreThanDosBoxKeeps", Joining(std::string(128, 'a')), DosBoxNetworkQuestion(),
     NetworkField::kAddress, "The address is 128 characters long."},
    {"ThePortsOwnLimitAlone", Joining(std::string(40, 'a')), NotBlood(), std::nullopt},
    {"ThePortsBounds", With(Hosting(), [](auto& a) { a.m_strPort = "1"; }), DosBoxNetworkQuestion(),
     std::nullopt},
    {"TheHighestPort", With(Hosting(), [](auto& a) { a.m_strPort = "65535"; }), NBlood(),
     std::nullopt},
    {"PortZero", With(Hosting(), [](auto& a) { a.m_strPort = "0"; }), DosBoxNetworkQuestion(),
     NetworkField::kPort, "The port \"0\" is not a number from 1 to 65535."},
    {"PortTooHigh", With(Joining("host"), [](auto& a) { a.m_strPort = "65536"; }), NBlood(),
     NetworkField::kPort, "The port \"65536\" is not a number from 1 to 65535."},
    {"PortNoNumber", With(Hosting(), [](auto& a) { a.m_strPort = "two"; }), DosBoxNetworkQuestion(),
     NetworkField::kPort, "The port \"two\" is not a number from 1 to 65535."},
    {"PortNegative", With(Hosting(), [](auto& a) { a.m_strPort = "-5"; }), NotBlood(),
     NetworkField::kPort, "The port \"-5\" is not a number from 1 to 65535."},
    {"PortWithABlank", With(Hosting(), [](auto& a) { a.m_strPort = " 213"; }),
     DosBoxNetworkQuestion(), NetworkField::kPort,
     "The port \" 213\" is not a number from 1 to 65535."},
    {"PortBeyondAnyNumber", With(Hosting(), [](auto& a) { a.m_strPort = "99999999999999999999"; }),
     DosBoxNetworkQuestion(), NetworkField::kPort,
     "The port \"99999999999999999999\" is not a number from 1 to 65535."},
    {"TwoPlayers", With(Hosting(), [](auto& a) { a.m_strPlayers = "2"; }), NBlood(), std::nullopt},
    {"EightPlayers", With(Hosting(), [](auto& a) { a.m_strPlayers = "8"; }), NotBlood(),
     std::nullopt},
    {"OnePlayer", With(Hosting(), [](auto& a) { a.m_strPlayers = "1"; }), NBlood(),
     NetworkField::kPlayers, "The number of players \"1\" is not one from 2 to 8."},
    {"NinePlayers", With(Hosting(), [](auto& a) { a.m_strPlayers = "9"; }), NotBlood(),
     NetworkField::kPlayers, "The number of players \"9\" is not one from 2 to 8."},
    {"NoPlayers", With(Hosting(), [](auto& a) { a.m_strPlayers = ""; }), NBlood(),
     NetworkField::kPlayers, "The number of players \"\" is not one from 2 to 8."},
    {"PlayersNoNumber", With(Hosting(), [](auto& a) { a.m_strPlayers = "four"; }), NBlood(),
     NetworkField::kPlayers, "The number of players \"four\" is not one from 2 to 8."},
    // Players are the host's to say, and DOSBox's game asks them itself.
    {"AJoiningPlayerSaysNoPlayers", With(Joining("host"), [](auto& a) { a.m_strPlayers = "x"; }),
     NBlood(), std::nullopt},
    {"DosBoxAsksNoPlayers", With(Hosting(), [](auto& a) { a.m_strPlayers = "x"; }),
     DosBoxNetworkQuestion(), std::nullopt},
    // In the dialog's order of fields.
    {"TheAddressFirst", With(Joining(""), [](auto& a) { a.m_strPort = "x"; }),
     DosBoxNetworkQuestion(), NetworkField::kAddress, "The address is empty."},
    {"ThePortBeforeThePlayers",
     With(Hosting(),
          [](auto& a) {
            // Both fields are bad at once, and the refusal must name the port.
            a.m_strPort = "x";
            a.m_strPlayers = "x";
          }),
     NBlood(), NetworkField::kPort, "The port \"x\" is not a number from 1 to 65535."},
};

// Holds no state of its own; it gives the suite its name and its parameter type.
class NetworkCheckTest : public testing::TestWithParam<CheckCase> {};

// Compares the field and the opening sentence. The advice after it is tested separately in
// EachRefusalSaysWhatTheFieldMayHold.
TEST_P(NetworkCheckTest, RefusesByFieldAndSaysWhatIsAllowed) {
  const CheckCase& c = GetParam();
  const std::optional<NetworkRefusal> refusal = CheckNetworkAnswers(c.answers, c.question);
  if (!c.refused) {
    // The message after << is evaluated only when the comparison fails, and it fails only if there
    // is a refusal, so refusal->text is not read from an empty optional.
    EXPECT_EQ(refusal, std::nullopt) << refusal->text;
    return;
  }
  // An ASSERT, not an EXPECT, because the lines below dereference the refusal and must not run
  // without one.
  ASSERT_TRUE(refusal.has_value());
  EXPECT_EQ(refusal->field, *c.refused);
  // The blank line is part of the comparison, so the expected sentence has to be the whole first
  // paragraph and not just the start of a longer one.
  EXPECT_TRUE(refusal->text.starts_with(c.says + "\n\n")) << refusal->text;
}

// googletest needs the names that CaseName{} produces to be unique within the suite and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, NetworkCheckTest, testing::ValuesIn(kCheckCases), CaseName{});

// What is allowed, in the engine's own figures.
TEST(NetworkCheck, EachRefusalSaysWhatTheFieldMayHold) {
  // "-x" is just a short way to get an address refused; what matters here is the advice, which
  // must give this engine's limit and name.
  const std::optional<NetworkRefusal> nblood = CheckNetworkAnswers(Joining("-x"), NBlood());
  ASSERT_TRUE(nblood.has_value());
  EXPECT_NE(nblood->text.find("the name or the IP address of the computer that hosts the game"),
            std::string::npos);
  EXPECT_NE(nblood->text.find("at most 31 characters, as many as NBlood keeps"), std::string::npos)
      << nblood->text;
  const std::optional<NetworkRefusal> dosBox =
      CheckNetworkAnswers(Joining("a b"), DosBoxNetworkQuestion());
  ASSERT_TRUE(dosBox.has_value());
  EXPECT_NE(dosBox->text.find("at most 127 characters, as many as DOSBox keeps"), std::string::npos)
      << dosBox->text;

  // The default belongs to the answers and the question together: the same DOSBox question gives
  // 213 for IPX and 23 for the cable.
  struct PortCase {
    NetworkAnswers answers;
    NetworkQuestion question;
    const char* default_;
  };
  // Port "0" is out of range in each row, which forces the refusal whose last words state the
  // default.
  const PortCase kPorts[] = {
      {With(Hosting(), [](auto& a) { a.m_strPort = "0"; }), DosBoxNetworkQuestion(), "213"},
      {With(Hosting(),
            [](auto& a) {
              a.m_strPort = "0";
              a.m_nLink = kNullModemCable;
            }),
       DosBoxNetworkQuestion(), "23"},
      {With(Hosting(), [](auto& a) { a.m_strPort = "0"; }), NotBlood(), "23513"},
  };
  for (const PortCase& c : kPorts) {
    const std::optional<NetworkRefusal> port = CheckNetworkAnswers(c.answers, c.question);
    ASSERT_TRUE(port.has_value());
    // Matching the end, full stop included, keeps "23" from passing on a text that says "23513" or
    // "213".
    EXPECT_TRUE(
        port->text.ends_with("leave it empty for the default, " + std::string(c.default_) + "."))
        << port->text;
  }
  const std::optional<NetworkRefusal> players =
      CheckNetworkAnswers(With(Hosting(), [](auto& a) { a.m_strPlayers = "9"; }), NBlood());
  ASSERT_TRUE(players.has_value());
  EXPECT_TRUE(players->text.ends_with("Enter how many play, the host among them: 2 to 8."));
}

// The fields the dialog enables, and the default it shows beside the port.
TEST(NetworkQuestion, TheFieldsFollowTheRoleAndTheDefaultTheLink) {
  // A host over the cable. It is used with DOSBox's question, where the link counts, and with
  // NBlood's, where it must change nothing.
  const NetworkAnswers cable = With(Hosting(), [](auto& a) { a.m_nLink = kNullModemCable; });
  EXPECT_FALSE(AddressWanted(Hosting()));
  EXPECT_TRUE(AddressWanted(Joining("")));
  EXPECT_TRUE(PlayersWanted(Hosting(), NBlood()));
  EXPECT_FALSE(PlayersWanted(Joining(""), NBlood()));
  // DOSBox's question asks for the link instead of the players, so even a host is not asked for a
  // number.
  EXPECT_FALSE(PlayersWanted(Hosting(), DosBoxNetworkQuestion()));
  EXPECT_EQ(DefaultPortText(Hosting(), DosBoxNetworkQuestion()), "(default 213, UDP)");
  EXPECT_EQ(DefaultPortText(cable, DosBoxNetworkQuestion()), "(default 23, TCP)");
  EXPECT_EQ(DefaultPortText(Joining("h"), NotBlood()), "(default 23513, UDP)");
  // The link is DOSBox's alone: a port's network is its own.
  EXPECT_EQ(DefaultPortText(cable, NBlood()), "(default 23513, UDP)");
}

TEST(NetworkQuestion, ThePortPlayedOnIsTheOneGivenOrTheLinksDefault) {
  const NetworkAnswers cable = With(Hosting(), [](auto& a) { a.m_nLink = kNullModemCable; });
  EXPECT_EQ(NetworkPort(Hosting(), DosBoxNetworkQuestion()), 213);
  EXPECT_EQ(NetworkPort(cable, DosBoxNetworkQuestion()), 23);
  EXPECT_EQ(NetworkPort(Joining("h"), NBlood()), kPortsDefault);
  // A port that was typed wins over the link's default: the cable alone gives 23, with "2300" it
  // gives 2300.
  EXPECT_EQ(
      NetworkPort(With(cable, [](auto& a) { a.m_strPort = "2300"; }), DosBoxNetworkQuestion()),
      2300);
  // Read by value and not by length: "065535" has six characters, yet it is 65535, the highest
  // port allowed.
  EXPECT_EQ(NetworkPort(With(Hosting(), [](auto& a) { a.m_strPort = "065535"; }), NBlood()), 65535);
}

// ---------------------------------------------------------------------------
// What DOSBox is given.

struct DosBoxCase {
  const char* name;
  NetworkAnswers answers;
  // Compared from the first "[" to the end of the text, so nothing may follow the setting itself.
  std::string settingsLine;  // what the settings hold after their comment
  // None for the cable, whose address and port go into the settings. IPX needs a command, because
  // its settings line merely switches it on.
  std::optional<std::string> command;
};

void PrintTo(const DosBoxCase& c, std::ostream* out) { *out << c.name; }

const DosBoxCase kDosBoxCases[] = {
    {"HostOverIpx", Hosting(), "[ipx]\r\nipx=true\r\n", "ipxnet startserver 213"},
    {"JoinOverIpx", Joining("192.168.1.20"), "[ipx]\r\nipx=true\r\n",
     "ipxnet connect 192.168.1.20 213"},
    {"IpxOnAPortOfTheirOwn",
     With(Joining("blood.example.org"), [](auto& a) { a.m_strPort = "21300"; }),
     "[ipx]\r\nipx=true\r\n", "ipxnet connect blood.example.org 21300"},
    {"HostOverTheCable", With(Hosting(), [](auto& a) { a.m_nLink = kNullModemCable; }),
     "[serial]\r\nserial1=nullmodem port:23\r\n", std::nullopt},
    {"JoinOverTheCable",
     With(Joining("192.168.1.20"),
          [](auto& a) {
            a.m_nLink = kNullModemCable;
            a.m_strPort = "5000";
          }),
     "[serial]\r\nserial1=nullmodem server:192.168.1.20 port:5000\r\n", std::nullopt},
    // A host's address is the others' to give.
    {"AHostsOwnAddressIsNotUsed",
     With(Hosting(),
          [](auto& a) {
            a.m_strAddress = "10.0.0.1";
            a.m_nLink = kNullModemCable;
          }),
     "[serial]\r\nserial1=nullmodem port:23\r\n", std::nullopt},
};

class DosBoxNetworkTest : public testing::TestWithParam<DosBoxCase> {};

// Splits the settings at the section header and tests the comments before it and the setting after
// it separately, so the comments can be reworded without touching the table.
TEST_P(DosBoxNetworkTest, SettingsAndCommandHostOrJoin) {
  const DosBoxCase& c = GetParam();
  const std::string settings = DosBoxNetworkSettings(c.answers);
  // Comments first, each line ended as Windows ends them, then the setting.
  const std::size_t section = settings.find('[');
  // Guards the substr below, which would throw if started at npos. As the first "[" is taken for
  // the header, the comments must not contain one.
  ASSERT_NE(section, std::string::npos);
  EXPECT_EQ(settings.substr(section), c.settingsLine);
  // Steps from one line start to the next by jumping past each "\r\n", and stops on reaching the
  // section. Each line before it must begin with "#", so a blank line there fails as well.
  for (std::size_t line = 0; line < section; line = settings.find("\r\n", line) + 2) {
    EXPECT_EQ(settings[line], '#') << settings;
  }
  EXPECT_EQ(DosBoxNetworkCommand(c.answers), c.command);
}

INSTANTIATE_TEST_SUITE_P(Cases, DosBoxNetworkTest, testing::ValuesIn(kDosBoxCases), CaseName{});

// One file for each set of settings, so that what a batch file names keeps
// what it held.
TEST(DosBoxNetwork, TheSettingsFileIsNamedAfterWhatItHolds) {
  // A set drops repeated names, so its size is the number of different settings files the table
  // leads to.
  std::set<std::string> names;
  for (const DosBoxCase& c : kDosBoxCases) {
    const std::string settings = DosBoxNetworkSettings(c.answers);
    const std::string name = DosBoxNetworkSettingsName(settings);
    // Naming a fresh copy must give the same result, which ties the name to the text and not to
    // the string object or to an earlier call.
    EXPECT_EQ(name, DosBoxNetworkSettingsName(std::string(settings)));
    // The digits of the sample merely hold the place of eight characters: 15 for the prefix, 8 for
    // the varying part and 5 for ".conf" make 28.
    ASSERT_EQ(name.size(), std::string("dosbox-network-12345678.conf").size()) << name;
    EXPECT_TRUE(name.starts_with("dosbox-network-") && name.ends_with(".conf")) << name;
    // The six cases give three names: one for the three IPX rows, one for the two hosts on cable
    // port 23, and one for the join on port 5000.
    names.insert(name);
  }
  // IPX's are one for every game, the address and the port being ipxnet's;
  // the cable's hold both, and the two cable hosts are the same.
  EXPECT_EQ(names.size(), 3u);
}

// ---------------------------------------------------------------------------

TEST(NetworkQuestion, IsAskedForTheNetworkModesInDosBoxAndThroughAPortThatPlaysThem) {
  // The answer depends on mode, way and engine together, so each row sets all three.
  struct Case {
    std::int32_t mode;
    LaunchRoute::Way way;
    Engine engine;
    bool asks;
  };
  // A network mode is not enough by itself. The way must be DOSBox or a port, and a port's engine
  // must play network games: Raze is not asked about even with ThroughPort. The single player rows
  // use the same ways to show that the mode counts too.
  const Case kCases[] = {
      {kMultiPlayer, LaunchRoute::InDosBox{}, Engine::kDosGame, true},
      {kCrypticMultiPlayer, LaunchRoute::InDosBox{}, Engine::kDosGame, true},
      {kSinglePlayer, LaunchRoute::InDosBox{}, Engine::kDosGame, false},
      {kCrypticSinglePlayer, LaunchRoute::InDosBox{}, Engine::kDosGame, false},
      // The system runs the DOS game itself, with the machine's network.
      {kMultiPlayer, LaunchRoute::DirectWatching{}, Engine::kDosGame, false},
      {kCrypticMultiPlayer, LaunchRoute::DirectWatching{}, Engine::kDosGame, false},
      {kMultiPlayer, LaunchRoute::Direct{}, Engine::kDosGame, false},
      {kMultiPlayer, LaunchRoute::AskForDosBox{}, Engine::kDosGame, false},
      {kMultiPlayer, LaunchRoute::Refused{}, Engine::kDosGame, false},
      {kMultiPlayer, LaunchRoute::ThroughPort{}, Engine::kNBlood, true},
      {kCrypticMultiPlayer, LaunchRoute::ThroughPort{}, Engine::kNotBlood, true},
      {kSinglePlayer, LaunchRoute::ThroughPort{}, Engine::kNBlood, false},
      {kCrypticSinglePlayer, LaunchRoute::ThroughPort{}, Engine::kNotBlood, false},
      // Raze is refused before anything is asked; a port that is gone too.
      {kMultiPlayer, LaunchRoute::NoNetworkGame{}, Engine::kRaze, false},
      {kMultiPlayer, LaunchRoute::ThroughPort{}, Engine::kRaze, false},
      {kMultiPlayer, LaunchRoute::PortMissing{}, Engine::kNBlood, false},
  };
  for (const Case& c : kCases) {
    // Plan and route are made anew for each row, so nothing carries over from the row before.
    LaunchPlan plan;
    plan.mode = c.mode;
    LaunchRoute route;
    route.way = c.way;
    route.engine = c.engine;
    // The rows have no names, so the message identifies a failing one by mode, engine and the
    // index of its way.
    EXPECT_EQ(AsksNetworkQuestion(plan, route), c.asks)
        << "mode " << c.mode << ", way " << c.way.index() << ", " << EngineName(c.engine);
  }
}

// Each port that plays a network game asks in its row's own figures: how
// many play, its default port, the address it keeps, the players it
// hosts; a game in DOSBox asks DOSBox's question. The figures are the
// ports' own: their address buffers of 32 and 48 bytes, kNetDefaultPort
// and kMaxPlayers.
TEST(NetworkQuestion, APortAsksByItsRow) {
  struct Case {
    Engine port;
    std::size_t longestAddress;
  };
  // Each limit is one less than the port's buffer, which leaves room for the terminating zero: 32
  // - 1 = 31 and 48 - 1 = 47.
  for (const Case& c : {Case{Engine::kNBlood, 31}, Case{Engine::kNotBlood, 47}}) {
    // Adds the engine's name to failures in this pass of the loop, since both engines run through
    // the same lines.
    SCOPED_TRACE(EngineName(c.port));
    LaunchRoute route;
    route.way = LaunchRoute::ThroughPort{};
    route.engine = c.port;
    // Goes through the route, unlike NBlood() and NotBlood() above, so this also tests that the
    // route leads to the right engine's question.
    const NetworkQuestion question = NetworkQuestionFor(route);
    EXPECT_EQ(question.asks, NetworkQuestion::Asks::kPlayers);
    EXPECT_EQ(question.engine, EngineName(c.port));
    EXPECT_EQ(question.defaultPort, kPortsDefault);
    // The expected figure is written out here, while the checks below read the row. That way a
    // wrong row is noticed even if question and row agree with each other.
    EXPECT_EQ(question.addressLimit, c.longestAddress);
    EXPECT_EQ(question.mostPlayers, 8);
    EXPECT_EQ(DefaultPortText(Hosting(), question), "(default 23513, UDP)");

    // The row's figures are the edges of what is let through.
    const EngineRow& row = EngineRowOf(c.port);
    // For NBlood, 31 letters pass here and 32 are refused just below, which shows that the limit
    // is inclusive.
    EXPECT_EQ(CheckNetworkAnswers(Joining(std::string(row.network.longestAddress, 'h')), question),
              std::nullopt);
    const std::optional<NetworkRefusal> longer =
        CheckNetworkAnswers(Joining(std::string(row.network.longestAddress + 1, 'h')), question);
    ASSERT_TRUE(longer.has_value());
    EXPECT_EQ(longer->field, NetworkField::kAddress);
    // The row's highest number is turned into text because the answers hold what was typed. It
    // must pass the check and then come back from NetworkPlayers as the same number.
    const NetworkAnswers most =
        With(Hosting(), [&](auto& a) { a.m_strPlayers = std::to_string(row.network.mostPlayers); });
    EXPECT_EQ(CheckNetworkAnswers(most, question), std::nullopt);
    EXPECT_EQ(NetworkPlayers(most, question), row.network.mostPlayers);
    // One above the row's figure, so 9 where the row says 8, must be refused, and on account of
    // the players field.
    const std::optional<NetworkRefusal> more = CheckNetworkAnswers(
        With(Hosting(),
             [&](auto& a) { a.m_strPlayers = std::to_string(row.network.mostPlayers + 1); }),
        question);
    ASSERT_TRUE(more.has_value());
    EXPECT_EQ(more->field, NetworkField::kPlayers);
  }
  // The engine is left unset because the way alone must lead to DOSBox's question.
  LaunchRoute inDosBox;
  inDosBox.way = LaunchRoute::InDosBox{};
  EXPECT_EQ(NetworkQuestionFor(inDosBox).asks, NetworkQuestion::Asks::kLink);
  EXPECT_EQ(NetworkQuestionFor(inDosBox).defaultPort, 213);
}

// The number played by, as typed: leading zeros are no other number.
TEST(NetworkQuestion, ThePlayersHostedAreTheNumberGiven) {
  // With nothing typed over it, the default number of players is 2, the lowest that the check lets
  // through.
  EXPECT_EQ(NetworkPlayers(Hosting(), NBlood()), 2);
  // "06" is read as decimal 6, in the same way as the port "065535" above.
  EXPECT_EQ(NetworkPlayers(With(Hosting(), [](auto& a) { a.m_strPlayers = "06"; }), NotBlood()), 6);
}

}  // namespace
