// What the game-file steps need of the dialog they run in: message boxes
// and the common file dialogs. What becomes of their results (controls
// enabled, the program ended) is the dialog's business. The Windows
// program implements it over the real dialog; tests use a fake.
#ifndef QUENTHRA_FILES_GAMEFILESUI_H
#define QUENTHRA_FILES_GAMEFILESUI_H

#include <optional>
#include <string>

#include "frame/FileDialogRequest.h"

enum class MessageIcon { Information, Stop };

class GameFilesUi {
 public:
  virtual void ShowMessage(const std::string& text, const std::string& caption,
                           MessageIcon icon) = 0;
  // Tells the user that something they asked for did not happen: a message
  // box with the program's own caption, the exclamation icon and OK.
  virtual void Warn(const std::string& text) = 0;
  // Empty when the user cancelled or the dialog could not be shown. The
  // dialog never changes the process's current directory, against which
  // the art files and the "blood" file are found.
  virtual std::optional<frame::PickedFile> RunFileDialog(
      const frame::FileDialogRequest& request) = 0;

 protected:
  ~GameFilesUi() = default;
};

#endif
