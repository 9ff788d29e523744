// ComposeCommandLine: turns LaunchSettings into the game's command line, in
// m_strCommandLine. It reads nothing but the record and calls nothing of the
// dialog: the caller shows the result.
#ifndef QUENTHRA_CORE_COMMANDLINECOMPOSER_H
#define QUENTHRA_CORE_COMMANDLINECOMPOSER_H

#include <string>

struct LaunchSettings;

// Starts from an empty line every time. Resolves the built-in map, and so
// replaces m_strMapFile, only when that step applies.
void ComposeCommandLine(LaunchSettings& settings);

// The program the line starts: the game directory and the mode's
// executable, as they stand, without quotes.
std::string GameProgram(const LaunchSettings& settings);

// The same as the line begins with it: in quotes when the directory holds a
// blank, which would otherwise split the path into several arguments.
std::string ProgramHead(const LaunchSettings& settings);

#endif
