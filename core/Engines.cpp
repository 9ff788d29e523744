#include "core/Engines.h"

#include "core/OperatingSystem.h"
#include "core/Paths.h"
#include "core/ProgramSearch.h"

namespace {

constexpr std::array<Engine, kEngineCount> EnginesOfTheTable() {
  std::array<Engine, kEngineCount> engines{};
  for (std::size_t i = 0; i < kEngineCount; ++i) {
    engines[i] = kEngineRows[i].engine;
  }
  return engines;
}

constexpr std::array<Engine, kEngineCount> kEngines = EnginesOfTheTable();

}  // namespace

const std::span<const Engine> Engines{kEngines};

bool IsPort(Engine engine) { return EngineRowOf(engine).program != nullptr; }

std::string_view EngineName(Engine engine) { return EngineRowOf(engine).name; }

std::string_view EngineKey(Engine engine) { return EngineRowOf(engine).key; }

std::optional<Engine> EngineOfKey(std::string_view key) {
  for (const EngineRow& row : kEngineRows) {
    if (EqualsNoCase(row.key, key)) {
      return row.engine;
    }
  }
  return std::nullopt;
}

std::optional<Engine> EngineOfCommand(unsigned command) {
  for (const EngineRow& row : kEngineRows) {
    if (row.command == command) {
      return row.engine;
    }
  }
  return std::nullopt;
}

std::string_view PortProgram(Engine port) {
  const char* program = EngineRowOf(port).program;
  return program != nullptr ? program : "";
}

bool HasNetworkGame(Engine engine) { return EngineRowOf(engine).network.game; }

PortPlaces PortPlacesOf(SystemQueries& system, std::string gameFolder) {
  return {std::move(gameFolder), system.ProgramFolder(), system.Environment("PATH")};
}

std::optional<std::string> FindPort(Engine port, const PortPlaces& places, FileSystem& files) {
  const EngineRow& row = EngineRowOf(port);
  for (const Place place : row.places) {
    std::optional<std::string> found;
    switch (place) {
      case Place::kGameFolder:
        found = FindIn(places.gameFolder, {row.program}, files);
        break;
      case Place::kBesideQuenthra:
        found = FindIn(places.programFolder, {row.program}, files);
        break;
      case Place::kPath:
        found = FindOnPath(places.path, {row.program}, files);
        break;
    }
    if (found) {
      return found;
    }
  }
  return std::nullopt;
}
