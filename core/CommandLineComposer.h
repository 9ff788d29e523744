// ComposeCommandLine: turns LaunchSettings into the game's command line, in
// m_strCommandLine, and writes the controls so that the command box shows it.
#ifndef QUENTHRA_CORE_COMMANDLINECOMPOSER_H
#define QUENTHRA_CORE_COMMANDLINECOMPOSER_H

struct LaunchSettings;
class SettingsView;

// Starts from an empty line every time. Resolves the built-in map, and so
// replaces m_strMapFile, only when that step applies.
void ComposeCommandLine(LaunchSettings& settings, SettingsView& view);

#endif
