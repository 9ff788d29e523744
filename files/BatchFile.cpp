#include "files/BatchFile.h"

#include <span>

#include "core/ArgumentQuoting.h"
#include "core/ArtSwap.h"
#include "core/LaunchRoute.h"
#include "core/Paths.h"

namespace {

// Every line ends in a blank and CR LF, written out so that the bytes are
// the same whichever system writes them.
constexpr const char kLineEnd[] = " \r\n";

void AppendRenames(std::string& text, std::span<const ArtRename> renames) {
  for (const ArtRename& rename : renames) {
    text += "rename ";
    text += rename.oldName;
    text += ' ';
    text += rename.newName;
    text += kLineEnd;
  }
}

void AppendLine(std::string& text, const std::string& line) {
  text += BatchFileCommand(line);
  text += kLineEnd;
}

}  // namespace

std::string BatchFileText(const LaunchRoute& route) {
  std::string text;
  const LaunchRoute::Starting* starting = route.Starts();
  if (starting == nullptr) {
    return text;
  }
  // The interpreter resolves the renames' bare names against its own
  // folder, which is wherever the file is run from: they go in the game's
  // folder. pushd keeps the folder to come back to, and nests.
  const std::string gameFolder(WithoutTrailingSeparator(route.gameFolder));
  const bool renames = !starting->before.empty() || !starting->after.empty();
  const bool inGameFolder = renames && !gameFolder.empty();
  if (inGameFolder) {
    AppendLine(text, "pushd " + InQuotes(gameFolder));
  }
  AppendRenames(text, starting->before);
  // DOSBox runs in its own folder, a port and the game's own program in the
  // game's; the interpreter comes back before the renames back. It waits
  // for the program as for any program of a batch file.
  const std::string& startFolder = starting->start.workingFolder;
  const bool elsewhere =
      !startFolder.empty() && !(inGameFolder && EqualsNoCase(startFolder, gameFolder));
  if (elsewhere) {
    AppendLine(text, "pushd " + InQuotes(startFolder));
  }
  AppendLine(text, starting->start.commandLine);
  if (elsewhere) {
    AppendLine(text, "popd");
  }
  AppendRenames(text, starting->after);
  if (inGameFolder) {
    AppendLine(text, "popd");
  }
  return text;
}
