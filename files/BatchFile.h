// The text of a batch file that repeats a play without Quenthra: the
// plan's renames as lines around the line that starts the game.
#ifndef QUENTHRA_FILES_BATCHFILE_H
#define QUENTHRA_FILES_BATCHFILE_H

#include <string>

struct LaunchPlan;

// The file's whole content: the plan's renames as lines around its command.
std::string BatchFileText(const LaunchPlan& plan);

#endif
