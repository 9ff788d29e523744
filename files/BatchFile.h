// The text of a batch file that repeats a play without Quenthra, wherever
// it is run from: the renames as lines around the line that starts the
// game, in the folders Play renames and starts in.
#ifndef QUENTHRA_FILES_BATCHFILE_H
#define QUENTHRA_FILES_BATCHFILE_H

#include <string>

struct LaunchRoute;

// The file's whole content: the route's renames, in the game's folder,
// around its start on the line Play would start, in the folder Play starts
// it in: the game's own and a port's in the game's folder, DOSBox's in its
// own. Empty for a route that starts nothing.
std::string BatchFileText(const LaunchRoute& route);

#endif
