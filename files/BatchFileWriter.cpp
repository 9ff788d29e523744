#include "files/BatchFileWriter.h"

#include <optional>
#include <span>

#include "core/ArtSwap.h"
#include "core/CommandLineComposer.h"
#include "core/InterpreterCommand.h"
#include "core/LaunchPlan.h"
#include "core/LaunchSettings.h"
#include "files/FileStore.h"
#include "files/GameFilesUi.h"
#include "files/SettingsView.h"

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

OsStatus WriteBatchFile(LaunchSettings& settings, SettingsView& view, GameFilesUi& ui,
                        FileStore& store, const BatchFileCheck& goOn) {
  // A refused read has already said what is wrong.
  if (!view.Read()) {
    return OsStatus::Success();
  }
  const LaunchSettings asRead = settings;
  ComposeCommandLine(settings);
  view.Write();
  const LaunchPlan plan = PlanLaunch(settings);
  if (goOn && !goOn(plan, asRead)) {
    return OsStatus::Success();
  }

  frame::FileDialogRequest request;
  request.kind = frame::FileDialogRequest::Kind::kSave;
  request.filter = "Batch files (*.bat)|*.bat||";
  request.defaultExtension = "bat";
  request.overwritePrompt = true;
  request.pathMustExist = true;
  const std::optional<frame::PickedFile> picked = ui.RunFileDialog(request);
  if (!picked) {
    return OsStatus::Success();
  }

  // The full path, so that the file lands in the folder the user chose.
  OsStatus written = WriteWholeFile(store, picked->path, BatchFileText(plan));
  if (!written.Ok()) {
    ui.Warn("The batch file could not be written:\n\n" + picked->path + "\n\n" +
            written.error->text);
  }
  return written;
}
