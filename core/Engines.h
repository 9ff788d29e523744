// Engines: what starts the game. The DOS game itself (blood.exe and
// setup.exe, directly or in DOSBox), or a source port that reads the DOS
// game's files: NBlood, its fork NotBlood, and Raze. Each engine is one row
// of one table: what the player calls it and where the window menu offers
// it, which program it is and where it is looked for, how it splits its
// command line, how it spells each part of the DOS game's line (or why it
// takes none), the add-on and its network game. Adding an engine is adding
// an enumerator and a row; the check below the table refuses to build a
// row that leaves a part of the line unspelt and unexplained.
#ifndef QUENTHRA_CORE_ENGINES_H
#define QUENTHRA_CORE_ENGINES_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/ArgumentQuoting.h"
#include "core/LineSteps.h"

class FileSystem;
class SystemQueries;

enum class Engine { kDosGame, kNBlood, kNotBlood, kRaze };

inline constexpr std::size_t kEngineCount = static_cast<std::size_t>(Engine::kRaze) + 1;

// Where a port's program is looked for, in the order of a row's places.
enum class Place { kGameFolder, kBesideQuenthra, kPath };

// How an engine takes one part of the DOS game's line: by its own switch,
// written before the value, or not at all, and then why, in words that
// follow the engine's name in the box that tells the player ("has no CD
// audio switch").
struct StepSpelling {
  LineStep step;
  const char* spelling = nullptr;
  const char* lacks = nullptr;
};

using StepSpellings = std::array<StepSpelling, kLineStepCount>;

// A network game, for the work that hosts and joins one: a host's switch
// is followed by the number of players, a join's by the host's address,
// the port's by the UDP port both sides use.
struct NetworkSwitches {
  // Whether the engine plays Blood over a network at all.
  bool game = false;
  const char* host = nullptr;
  const char* join = nullptr;
  const char* port = nullptr;
  std::uint16_t defaultPort = 0;
  int mostPlayers = 0;
  // What the engine keeps of an address; the rest is cut off unread.
  std::size_t longestAddress = 0;
};

struct EngineRow {
  Engine engine;
  // The name the player knows it by, and the word that keeps the choice
  // in the file "engine".
  const char* name;
  const char* key;
  // Its item under "Start with" in the window menu. System commands keep
  // their low four bits for the system, and every one from 16 to 31 opens
  // the About box: the commands lie well clear of both, and of the
  // system's own from 0xF000 on.
  const char* menuLabel;
  unsigned command;
  // A port's program and where it is looked for; none for the DOS game,
  // whose program the mode names in the game folder.
  const char* program = nullptr;
  std::span<const Place> places = {};

  // Everything below is a port's own line; the DOS game's is the
  // composer's.
  bool ownLine = false;
  Splitter splitter = Splitter::kRunTime;
  // A word that begins with one of these is read as a switch, never as a
  // value. A port that reads "-switch=value" takes any value that way;
  // another is given a file that begins with one as ".\name", and for any
  // other such value `unreadableValue` says why it is left out.
  const char* switchStarts = "-";
  bool valueAfterEquals = false;
  const char* unreadableValue = nullptr;
  // What the line begins with. Where the add-on's switch leads, it takes
  // that place in the add-on modes, written without the add-on's INI, which
  // it names itself: it sets the game's script, and an INI of the line's is
  // not read there. A picked one is left out, `scriptSetByAddOn` saying why.
  const char* leading = nullptr;
  bool addOnSwitchLeads = false;
  const char* scriptSetByAddOn = nullptr;
  // The switch, followed by a folder, that adds the folder to the port's
  // search path: in the add-on modes it names the add-on's folder where the
  // add-on's files lie in a folder of their own below the game folder
  // (Fresh Supply's). None for a port that finds that folder itself.
  const char* addOnFolder = nullptr;
  // The multiplayer modes open the port's start-up window by this switch
  // where no network game's answers are given; the network switches take
  // its place where they are.
  const char* startUpWindow = nullptr;
  NetworkSwitches network = {};
  StepSpellings steps = {};
};

// ---------------------------------------------------------------------------
// The table.

namespace engine_rows {

using L = LineStep;

inline constexpr Place kPortPlaces[] = {Place::kGameFolder, Place::kBesideQuenthra, Place::kPath};

// A copy of `steps` with `changes` in the places of their steps.
constexpr StepSpellings Amended(StepSpellings steps, std::initializer_list<StepSpelling> changes) {
  for (const StepSpelling& change : changes) {
    steps[static_cast<std::size_t>(change.step)] = change;
  }
  return steps;
}

// Both Build ports name the user map by -map, so that -nodudes, which
// their tables list with an argument it never uses, cannot take the map
// for it.
inline constexpr StepSpellings kNBloodSteps = {{
    {L::kNoMonsters, "-nodudes"},
    {L::kArt, "-art"},
    {L::kSound, "-snd"},
    {L::kCustomMap, "-map"},
    {L::kBuiltInMap, "-map"},
    {L::kIni, "-ini"},
    {L::kResource, "-rff"},
    {L::kPlayerName, "-pname"},
    {L::kSkill, "-skill"},
    {L::kMonsterIni, "-ini"},
    {L::kAutoNetStart, nullptr, "has no automatic network start"},
    {L::kBroadcast, "-broadcast"},
    {L::kNetOptionsFromFile, nullptr, "takes no network game options from a file"},
    {L::kMasterSlave, "-masterslave"},
    {L::kNetMode, nullptr, "has no net mode switch"},
    {L::kNoAutoAim, "-noaim"},
    {L::kNoCdAudio, nullptr, "has no CD audio switch"},
    {L::kNoDemos, "-nodemo"},
    {L::kPlayback, "-playback"},
    {L::kQuickStart, "-quick"},
    {L::kRecordDemo, "-record"},
    {L::kRobustSync, "-robust"},
    {L::kForceUart, nullptr, "has no switch for the obsolete UART"},
    {L::kAddOnIni, "-ini"},
}};

// The fork takes NBlood's switches but these.
inline constexpr StepSpellings kNotBloodSteps =
    Amended(kNBloodSteps, {
                              {L::kAutoNetStart, "-auto"},
                              {L::kPlayback, nullptr, "plays back no demo from its command line"},
                              {L::kRecordDemo, nullptr, "records no demo from its command line"},
                          });

// Raze reads no handicap (its "+skill" is the difficulty, another thing),
// and it stores a demo's name from its line without ever playing it. Its
// reader drops a "-nomonsters" that no word follows, so a word follows it.
inline constexpr StepSpellings kRazeSteps = {{
    {L::kNoMonsters, "-nomonsters 1"},
    {L::kArt, "-art"},
    {L::kSound, "-snd"},
    {L::kCustomMap, "-map"},
    {L::kBuiltInMap, "-map"},
    {L::kIni, "-ini"},
    {L::kResource, "-rff"},
    {L::kPlayerName, "-pname"},
    {L::kSkill, nullptr, "has no handicap"},
    {L::kMonsterIni, "-ini"},
    {L::kAutoNetStart, nullptr, "has no network game for Blood"},
    {L::kBroadcast, nullptr, "has no network game for Blood"},
    {L::kNetOptionsFromFile, nullptr, "has no network game for Blood"},
    {L::kMasterSlave, nullptr, "has no network game for Blood"},
    {L::kNetMode, nullptr, "has no network game for Blood"},
    {L::kNoAutoAim, nullptr, "has no switch that turns auto-aiming off"},
    {L::kNoCdAudio, nullptr, "has no CD audio switch"},
    {L::kNoDemos, nullptr, "has no switch that turns the title's demos off"},
    {L::kPlayback, nullptr, "plays back no Blood demo"},
    {L::kQuickStart, "-quick"},
    {L::kRecordDemo, nullptr, "records no demo"},
    {L::kRobustSync, nullptr, "has no network game for Blood"},
    {L::kForceUart, nullptr, "has no switch for the obsolete UART"},
    {L::kAddOnIni, "-cryptic"},
}};

// What the two Build ports share besides most of their switches: where
// they are looked for, their splitter, "-switch=value", their start-up
// window, and their network game: -server N hosts (N clipped to 1..8),
// -client ADDRESS joins, -port P on both sides. They keep different lengths
// of an address. Both read the add-on from the folders of their search
// path, which -j adds to: NotBlood looks for Fresh Supply nowhere, and
// NBlood only where the registry names it, so another copy of it, or one
// named by hand, would play without its add-on.
constexpr EngineRow BuildPort(EngineRow row, std::size_t longestAddress,
                              const StepSpellings& steps) {
  row.places = kPortPlaces;
  row.ownLine = true;
  row.splitter = Splitter::kBuildPorts;
  row.switchStarts = "-/";
  row.valueAfterEquals = true;
  row.addOnFolder = "-j";
  row.startUpWindow = "-setup";
  row.network = {true, "-server", "-client", "-port", 23513, 8, longestAddress};
  row.steps = steps;
  return row;
}

// Each engine's row, in the order of the enumeration, which is the order
// the player is offered them in.
inline constexpr EngineRow kRows[] = {
    {
        .engine = Engine::kDosGame,
        .name = "the DOS game",
        .key = "dos",
        .menuLabel = "The &DOS game",
        .command = 0x0100,
        // Its own network set-up program, setup.exe, hosts and joins.
        .network = {.game = true},
    },
    BuildPort(
        {
            .engine = Engine::kNBlood,
            .name = "NBlood",
            .key = "nblood",
            .menuLabel = "&NBlood",
            .command = 0x0110,
            .program = "nblood.exe",
        },
        31, kNBloodSteps),
    BuildPort(
        {
            .engine = Engine::kNotBlood,
            .name = "NotBlood",
            .key = "notblood",
            .menuLabel = "N&otBlood",
            .command = 0x0120,
            .program = "notblood.exe",
        },
        47, kNotBloodSteps),
    // Raze plays many games; -iwad names Blood's among those it finds in
    // its working folder, -cryptic Cryptic Passage, whose INI and art it
    // loads itself. Its switches start with '-', and a word that starts
    // with '+' is a console command. It has no network game for Blood. A
    // game that -iwad or -cryptic names is started without its game picker,
    // so no -nosetup: that would also turn the picker off for good in the
    // player's own Raze settings, and start some other game unasked where
    // Raze finds no Blood. It finds Fresh Supply's folder of the add-on
    // below the folder it plays Blood from by itself.
    {
        .engine = Engine::kRaze,
        .name = "Raze",
        .key = "raze",
        .menuLabel = "&Raze",
        .command = 0x0130,
        .program = "raze.exe",
        .places = kPortPlaces,
        .ownLine = true,
        .splitter = Splitter::kRunTime,
        .switchStarts = "-+",
        .valueAfterEquals = false,
        .unreadableValue = "reads no value that begins with \"-\" or \"+\"",
        .leading = "-iwad BLOOD.RFF",
        .addOnSwitchLeads = true,
        .scriptSetByAddOn = "plays Cryptic Passage by the add-on's own INI",
        .network = {.game = false},
        .steps = kRazeSteps,
    },
};

}  // namespace engine_rows

inline constexpr std::span<const EngineRow> kEngineRows{engine_rows::kRows};

// ---------------------------------------------------------------------------
// The check.

// Every step in its place, each spelt or explained.
constexpr bool SpellsEveryStep(const StepSpellings& steps) {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const StepSpelling& step = steps[i];
    if (static_cast<std::size_t>(step.step) != i ||
        (step.spelling == nullptr && step.lacks == nullptr)) {
      return false;
    }
  }
  return true;
}

// A row for every engine, in the enumeration's order, each named and
// offered under a command of its own; each port found by its program,
// spelling or explaining every step of the line, spelling the add-on, and
// saying why it leaves out what its line cannot carry; each network game
// that a port's line starts given its switches.
constexpr bool IsCompleteEngineTable(std::span<const EngineRow> rows) {
  if (rows.size() != kEngineCount) {
    return false;
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const EngineRow& row = rows[i];
    if (static_cast<std::size_t>(row.engine) != i || row.name == nullptr || row.key == nullptr ||
        row.menuLabel == nullptr || row.command < 0x0100 || (row.command & 0xF) != 0 ||
        row.command >= 0xF000) {
      return false;
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (rows[j].command == row.command) {
        return false;
      }
    }
    if (!row.ownLine) {
      continue;
    }
    if (row.program == nullptr || row.places.empty() || !SpellsEveryStep(row.steps) ||
        (!row.valueAfterEquals && row.unreadableValue == nullptr) ||
        row.steps[static_cast<std::size_t>(LineStep::kAddOnIni)].spelling == nullptr ||
        (row.addOnSwitchLeads && row.scriptSetByAddOn == nullptr) ||
        (row.network.game && (row.startUpWindow == nullptr || row.network.host == nullptr ||
                              row.network.join == nullptr || row.network.port == nullptr))) {
      return false;
    }
  }
  return true;
}
static_assert(IsCompleteEngineTable(kEngineRows),
              "a row per engine, and each port's row spells or explains every LineStep");

constexpr const EngineRow& EngineRowOf(Engine engine) {
  return kEngineRows[static_cast<std::size_t>(engine)];
}

// ---------------------------------------------------------------------------
// Lookups.

// Every engine, the DOS game first: the order the player is offered them in.
extern const std::span<const Engine> Engines;

bool IsPort(Engine engine);

// The name the player knows it by: "NBlood".
std::string_view EngineName(Engine engine);

// The word that keeps the choice in a file, and back.
std::string_view EngineKey(Engine engine);
std::optional<Engine> EngineOfKey(std::string_view key);

// The engine a "Start with" command chooses; none for another command.
std::optional<Engine> EngineOfCommand(unsigned command);

// A port's program: "nblood.exe". Empty for the DOS game.
std::string_view PortProgram(Engine port);

// Whether the engine can start the multiplayer modes' network game.
bool HasNetworkGame(Engine engine);

// The places a port is looked for, as this system names them.
struct PortPlaces {
  std::string gameFolder;
  std::string programFolder;
  std::string path;
};

PortPlaces PortPlacesOf(SystemQueries& system, std::string gameFolder);

// In the row's places, in their order, first found wins.
std::optional<std::string> FindPort(Engine port, const PortPlaces& places, FileSystem& files);

#endif
