// The text of a batch file that repeats a play without Quenthra: the
// renames as lines around the line that starts the game, the way Play
// would start it.
#ifndef QUENTHRA_FILES_BATCHFILE_H
#define QUENTHRA_FILES_BATCHFILE_H

#include <string>

struct StartRoute;

// The file's whole content: the route's renames around its start, on the
// line Play would start: the game's own, a port's, or DOSBox's, in the
// folder Play starts DOSBox in.
std::string BatchFileText(const StartRoute& route);

#endif
