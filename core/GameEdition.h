// The installs of the DOS game that a first run can find on its own, by
// what their installers leave behind: the two stores that sell it today
// and the CD's installer. The finds live in files/GameLocations.h; the
// words for each, in UserMessages.
#ifndef QUENTHRA_CORE_GAMEEDITION_H
#define QUENTHRA_CORE_GAMEEDITION_H

enum class Edition { kGog, kSteam, kCdInstall };

#endif
