#include "files/BatchFile.h"

#include <span>

#include "core/ArtSwap.h"
#include "core/InterpreterCommand.h"
#include "core/LaunchPlan.h"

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

}  // namespace

std::string BatchFileText(const LaunchPlan& plan) {
  std::string text;
  AppendRenames(text, plan.before);
  text += EscapeForBatchFile(plan.commandLine);
  text += kLineEnd;
  AppendRenames(text, plan.after);
  return text;
}
