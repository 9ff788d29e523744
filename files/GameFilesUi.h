// What the game-file steps need of the dialog they run in: message boxes,
// the common file dialogs, enabling controls, ending the program. The
// Windows program implements it over the real dialog; tests use a fake.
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
  // Empty when the user cancelled or the dialog could not be shown. The
  // dialog never changes the process's current directory, against which
  // the art files and the "blood" file are found.
  virtual std::optional<frame::PickedFile> RunFileDialog(
      const frame::FileDialogRequest& request) = 0;
  virtual void EnableControl(int id, bool enable) = 0;
  // Ends the process at once; the dialog is not closed in the ordinary way.
  virtual void EndProgram(int status) = 0;

 protected:
  ~GameFilesUi() = default;
};

#endif
