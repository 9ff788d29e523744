// EngineChoice: what starts the game, chosen in one place. The start-up
// takes the choice kept in "engine"; "Start with", and a Play or a batch
// file that finds the chosen port gone, choose anew and keep the choice;
// the add-on's modes follow the engine, offered where it finds the
// add-on's files. The search for the ports reaches along the PATH, so the
// start-up makes it only for a port kept: where the first port found
// decides, it is looked for when the engine is first needed.
//
//   EngineChoice engine;
//   engine.Load(settings.m_strGameDirectory, view, os);        // at start-up
//   LookAround(plan, engine.Current(gameFolder, os), ...);     // at Play
//   engine.Choose(Engine::kNBlood, settings, view, os);        // "Start with"
#ifndef QUENTHRA_ACTIONS_ENGINECHOICE_H
#define QUENTHRA_ACTIONS_ENGINECHOICE_H

#include <optional>
#include <string>
#include <vector>

#include "actions/ActionView.h"
#include "core/Engines.h"
#include "core/LaunchSettings.h"
#include "core/OperatingSystem.h"

class EngineChoice {
 public:
  // `known`: the engine, where it is known already; none leaves it to the
  // first port found.
  explicit EngineChoice(std::optional<Engine> known = std::nullopt) : engine_(known) {}

  // At start-up, for `gameFolder`: the choice kept in "engine" while it is
  // there (a kept port found gone is told of once, and the DOS game kept
  // instead); with none kept, the DOS game where the folder holds its
  // blood.exe; else none known yet.
  void Load(const std::string& gameFolder, ActionView& view, const OperatingSystem& os);

  // The engine as far as it is known without the search for the first port.
  std::optional<Engine> Known() const { return engine_; }

  // The engine that starts the game: with none known, the first port found
  // for `gameFolder`, or the DOS game where none is.
  Engine Current(const std::string& gameFolder, const OperatingSystem& os);

  // The engine the player chose, or the DOS game in place of a port that is
  // gone, kept in "engine" (the player is told when it cannot be). The
  // add-on's modes are offered where it finds the add-on's files; a mode of
  // the add-on's that is chosen and no longer offered gives way to the same
  // mode without the add-on, and the dialog shows it.
  void Choose(Engine chosen, LaunchSettings& settings, ActionView& view, const OperatingSystem& os);

 private:
  std::optional<Engine> engine_;
};

// Keeps `engine` in the file "engine" for the next start; the player is
// told when it cannot be kept, and the choice holds for as long as
// Quenthra runs.
void KeepEngine(Engine engine, ActionView& view, const OperatingSystem& os);

// The first port found for `gameFolder`, in the table's order.
std::optional<Engine> FirstPortFound(const std::string& gameFolder, const OperatingSystem& os);

// The DOS game and each port found for `gameFolder`, in the order they are
// offered.
std::vector<Engine> OfferedEngines(const std::string& gameFolder, const OperatingSystem& os);

// Whether an engine offered can play from `gameFolder`: not the DOS game
// where the folder holds the game's files without it (Fresh Supply's). The
// window menu shows one that cannot grayed.
bool CanPlay(Engine engine, const std::string& gameFolder, const OperatingSystem& os);

// Whether the add-on's modes are offered with `engine`: where the DOS
// game's art swap finds the add-on's art, or for a port where it reads the
// add-on's files (FindPortAddOn). None is an engine not known yet, which
// may be either: they are offered where either finds them.
bool AddOnOffered(std::optional<Engine> engine, const std::string& gameFolder,
                  const OperatingSystem& os);

#endif
