// What a DOSBox configuration that came with the game sets up besides the
// game: the drives its start-up lines ([autoexec]) mount, above all the CD
// image that plays the music. Quenthra runs those lines before the game and
// leaves out what they do to start the game itself (change to its drive,
// start BLOOD.EXE, exit), which it does with the composed arguments.
#ifndef QUENTHRA_CORE_DOSBOXCONFIGURATION_H
#define QUENTHRA_CORE_DOSBOXCONFIGURATION_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One mount or imgmount line, in its parts.
struct DriveMount {
  std::string command;               // "mount" or "imgmount", as written
  char drive = 0;                    // the drive letter, upper case
  std::vector<std::string> sources;  // the folder, or the images, without their quotes
  std::vector<std::string> options;  // what follows them: "-t", "iso", ...

  bool operator==(const DriveMount&) const = default;
};

// The mount and imgmount lines of the configuration's start-up section, in
// their order, for every drive but C: (where Quenthra mounts the game) and
// the drive the lines change to before they start the game. A line that
// cannot be read as one is left out.
std::vector<DriveMount> EditionMounts(std::string_view configuration);

// Whether a source is given relative to some folder: the edition's DOSBox
// folder, where its own shortcut starts DOSBox.
bool HasRelativeSource(const DriveMount& mount);

// The line for DOSBox to run. Its relative sources are resolved against
// `folder` when one is given, and kept as written when not, for a DOSBox
// that starts in the folder they are relative to. None when the line holds
// what DOSBox's start-up would read as its own (a redirection, a quote in a
// name, a control character).
std::optional<std::string> MountCommandText(const DriveMount& mount,
                                            std::optional<std::string_view> folder);

#endif
