#include "files/BatchFileWriter.h"

#include <cstdio>
#include <optional>
#include <span>

#include "core/ArtSwap.h"
#include "core/CommandLineComposer.h"
#include "core/InterpreterCommand.h"
#include "core/LaunchPlan.h"
#include "core/LaunchSettings.h"
#include "core/SettingsView.h"
#include "files/GameFilesUi.h"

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

void WriteBatchFile(LaunchSettings& settings, SettingsView& view, GameFilesUi& ui) {
  // A refused read has already said what is wrong.
  if (!view.Read()) {
    return;
  }
  ComposeCommandLine(settings);
  view.Write();

  frame::FileDialogRequest request;
  request.kind = frame::FileDialogRequest::Kind::kSave;
  request.filter = "Batch files (*.bat)|*.bat||";
  request.defaultExtension = "bat";
  request.overwritePrompt = true;
  const std::optional<frame::PickedFile> picked = ui.RunFileDialog(request);
  if (!picked) {
    return;
  }

  // The full path, so that the file lands in the folder the user chose.
  std::FILE* file = std::fopen(picked->path.c_str(), "wb");
  if (file == nullptr) {
    return;
  }
  const std::string text = BatchFileText(PlanLaunch(settings));
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
}
