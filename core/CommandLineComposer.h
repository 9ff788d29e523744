// ComposeCommandLine: turns LaunchSettings into the game's command line, in
// m_strCommandLine, and says what it put there: the program, each part of
// the line after it, and the files it named. Whatever asks what the game
// will be told (the DOS limits, another engine's switches) reads that
// answer, never the record: only the composer decides what goes on the line.
// It calls nothing of the dialog: the caller shows the result.
#ifndef QUENTHRA_CORE_COMMANDLINECOMPOSER_H
#define QUENTHRA_CORE_COMMANDLINECOMPOSER_H

#include <string>
#include <string_view>
#include <vector>

#include "core/LineSteps.h"

struct LinePart {
  LineStep step;
  // What follows the switch: a file, the player's name, the skill's digit.
  // Empty for a flag, and where the line carries the switch with nothing
  // after it (a built-in map title that names no map, a demo not picked).
  std::string value;

  bool operator==(const LinePart&) const = default;
};

// A file the line names, in the player's words, with its switch as the
// DOS game's line writes it ("-art"; none before a map).
struct NamedFile {
  std::string what;
  std::string switchText;
  std::string name;

  bool operator==(const NamedFile&) const = default;
};

struct ComposedLine {
  // The game directory and the mode's executable, as they stand, without
  // quotes.
  std::string program;
  std::vector<LinePart> parts;
  std::vector<NamedFile> files;
  // The whole line, as m_strCommandLine holds it.
  std::string text;
};

// Starts from an empty line every time. Resolves the built-in map, and so
// replaces m_strMapFile, only when that step applies.
ComposedLine ComposeCommandLine(LaunchSettings& settings);

// What the DOS game's line writes for a step before its value, blanks
// included: " -art ", " " before a map, " -nodudes".
std::string_view DosSwitch(LineStep step);

// A part as the DOS game's line writes it: DosSwitch, then the value.
std::string DosText(const LinePart& part);

// Every part's DosText, in order: the line after the program.
std::string DosArguments(const std::vector<LinePart>& parts);

#endif
