// FileDialog: the common Open or Save As dialog.
//
//   frame::FileDialogRequest request;
//   request.filter = "Maps (*.MAP)|*.MAP|All Files (*.*)|*.*||";
//   request.hideReadOnly = true;
//   frame::FileDialog picker(request);
//   if (picker.DoModal() == IDOK) use(picker.GetFileName());
//
// It never changes the process's current directory, whatever the flags
// say: programs that open files by bare names depend on it staying put.
// Without an owner of its own it belongs to the application's main window.
#ifndef QUENTHRA_FRAME_FILEDIALOG_H
#define QUENTHRA_FRAME_FILEDIALOG_H

#include <windows.h>

#include <string>

#include "frame/FileDialogRequest.h"

namespace frame {

class FileDialog {
 public:
  explicit FileDialog(FileDialogRequest request);

  // IDOK when the user confirmed a file, IDCANCEL otherwise, also when the
  // dialog could not be shown.
  INT_PTR DoModal();

  // Drive, folders and name of the confirmed file.
  std::string GetPathName() const { return path_; }
  // Its name and extension only.
  std::string GetFileName() const;

 private:
  FileDialogRequest request_;
  std::string path_;
  std::size_t nameOffset_ = 0;
};

}  // namespace frame

#endif
