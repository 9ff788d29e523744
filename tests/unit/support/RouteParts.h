// What tests ask of a LaunchRoute whatever way it took: the way's name, for
// tables and messages, and each way's parts, empty where the way has none.
#ifndef QUENTHRA_TESTS_SUPPORT_ROUTEPARTS_H
#define QUENTHRA_TESTS_SUPPORT_ROUTEPARTS_H

#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "core/LaunchRoute.h"

inline const char* WayName(const LaunchRoute::Way& way) {
  static constexpr const char* kNames[] = {
      "Direct",  "DirectWatching", "InDosBox",      "ThroughPort",  "AskForDosBox",
      "Refused", "PortMissing",    "NoNetworkGame", "UnfitProgram", "NoDosGame",
  };
  static_assert(std::size(kNames) == std::variant_size_v<LaunchRoute::Way>);
  return kNames[way.index()];
}

// What the route starts and the renames around it.
inline ProgramStart StartOf(const LaunchRoute& route) {
  const LaunchRoute::Starting* starting = route.Starts();
  return starting != nullptr ? starting->start : ProgramStart{};
}
inline std::span<const ArtRename> BeforeOf(const LaunchRoute& route) {
  const LaunchRoute::Starting* starting = route.Starts();
  return starting != nullptr ? starting->before : std::span<const ArtRename>{};
}
inline std::span<const ArtRename> AfterOf(const LaunchRoute& route) {
  const LaunchRoute::Starting* starting = route.Starts();
  return starting != nullptr ? starting->after : std::span<const ArtRename>{};
}

// What DOSBox needs on the disk.
inline std::vector<std::string> FoldersOf(const LaunchRoute& route) {
  const LaunchRoute::InDosBox* inDosBox = route.As<LaunchRoute::InDosBox>();
  return inDosBox != nullptr ? inDosBox->folders : std::vector<std::string>{};
}
inline std::vector<NeededFile> FilesOf(const LaunchRoute& route) {
  const LaunchRoute::InDosBox* inDosBox = route.As<LaunchRoute::InDosBox>();
  return inDosBox != nullptr ? inDosBox->files : std::vector<NeededFile>{};
}

// What a port leaves out.
inline std::vector<LeftOutPart> LeftOutOf(const LaunchRoute& route) {
  const LaunchRoute::ThroughPort* port = route.As<LaunchRoute::ThroughPort>();
  return port != nullptr ? port->leftOut : std::vector<LeftOutPart>{};
}

// What the offer of DOSBox says besides.
inline LaunchRoute::AskForDosBox AskOf(const LaunchRoute& route) {
  const LaunchRoute::AskForDosBox* ask = route.As<LaunchRoute::AskForDosBox>();
  return ask != nullptr ? *ask : LaunchRoute::AskForDosBox{};
}

// Why DOSBox cannot be handed the line.
inline std::optional<DosBoxRefusal> RefusalOf(const LaunchRoute& route) {
  const LaunchRoute::Refused* refused = route.As<LaunchRoute::Refused>();
  return refused != nullptr ? std::optional(refused->refusal) : std::nullopt;
}

#endif
