// Engines: what starts the game. The DOS game itself (blood.exe and
// setup.exe, directly or in DOSBox), or a source port that reads the DOS
// game's files and takes its switches, each by its own table: NBlood and
// its fork NotBlood.
#ifndef QUENTHRA_CORE_ENGINES_H
#define QUENTHRA_CORE_ENGINES_H

#include <optional>
#include <span>
#include <string>
#include <string_view>

class FileSystem;
class SystemFacts;

enum class Engine { kDosGame, kNBlood, kNotBlood };

// Every engine, the DOS game first: the order the player is offered them in.
extern const std::span<const Engine> Engines;

bool IsPort(Engine engine);

// The name the player knows it by: "NBlood".
std::string_view EngineName(Engine engine);

// The word that keeps the choice in a file, and back.
std::string_view EngineKey(Engine engine);
std::optional<Engine> EngineOfKey(std::string_view key);

// A port's program: "nblood.exe". Empty for the DOS game.
std::string_view PortProgram(Engine port);

// Where a port is looked for, in this order, first found wins: the game
// folder, beside quenthra.exe, the folders of the PATH.
struct PortPlaces {
  std::string gameFolder;
  std::string programFolder;
  std::string path;
};

PortPlaces PortPlacesOf(SystemFacts& system, std::string gameFolder);

std::optional<std::string> FindPort(Engine port, const PortPlaces& places, FileSystem& files);

#endif
