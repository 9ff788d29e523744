#include "core/Engines.h"

#include <iterator>

#include "core/OperatingSystem.h"
#include "core/Paths.h"
#include "core/ProgramSearch.h"

namespace {

struct EngineRow {
  Engine engine;
  const char* name;
  const char* key;
  const char* program;
};

constexpr EngineRow kEngineRows[] = {
    {Engine::kDosGame, "the DOS game", "dos", ""},
    {Engine::kNBlood, "NBlood", "nblood", "nblood.exe"},
    {Engine::kNotBlood, "NotBlood", "notblood", "notblood.exe"},
};

constexpr Engine kEngines[] = {Engine::kDosGame, Engine::kNBlood, Engine::kNotBlood};

const EngineRow& RowOf(Engine engine) {
  for (const EngineRow& row : kEngineRows) {
    if (row.engine == engine) {
      return row;
    }
  }
  return kEngineRows[0];
}

}  // namespace

const std::span<const Engine> Engines{kEngines};

bool IsPort(Engine engine) { return engine != Engine::kDosGame; }

std::string_view EngineName(Engine engine) { return RowOf(engine).name; }

std::string_view EngineKey(Engine engine) { return RowOf(engine).key; }

std::optional<Engine> EngineOfKey(std::string_view key) {
  for (const EngineRow& row : kEngineRows) {
    if (EqualsNoCase(row.key, key)) {
      return row.engine;
    }
  }
  return std::nullopt;
}

std::string_view PortProgram(Engine port) { return RowOf(port).program; }

PortPlaces PortPlacesOf(SystemFacts& system, std::string gameFolder) {
  return {std::move(gameFolder), system.ProgramFolder(), system.Environment("PATH")};
}

std::optional<std::string> FindPort(Engine port, const PortPlaces& places, FileSystem& files) {
  if (!IsPort(port)) {
    return std::nullopt;
  }
  const char* program = RowOf(port).program;
  for (const std::string* folder : {&places.gameFolder, &places.programFolder}) {
    if (std::optional<std::string> found = FindIn(*folder, {program}, files)) {
      return found;
    }
  }
  return FindOnPath(places.path, {program}, files);
}
