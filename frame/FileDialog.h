// FileDialog: the common Open or Save As dialog.
//
//   frame::FileDialog picker(true, nullptr, nullptr, OFN_HIDEREADONLY,
//                            "Maps (*.MAP)|*.MAP|All Files (*.*)|*.*||");
//   if (picker.DoModal() == IDOK) use(picker.GetFileName());
//
// It never changes the process's current directory, whatever the flags
// say: programs that open files by bare names depend on it staying put.
// Without an owner of its own it belongs to the application's main window.
#ifndef QUENTHRA_FRAME_FILEDIALOG_H
#define QUENTHRA_FRAME_FILEDIALOG_H

#include <windows.h>

#include <string>

namespace frame {

class FileDialog {
 public:
  FileDialog(bool openFileDialog, const char* defaultExtension, const char* fileName, DWORD flags,
             const char* filter, HWND owner = nullptr);

  // IDOK when the user confirmed a file, IDCANCEL otherwise, also when the
  // dialog could not be shown.
  INT_PTR DoModal();

  // Drive, folders and name of the confirmed file.
  std::string GetPathName() const { return path_; }
  // Its name and extension only.
  std::string GetFileName() const;

 private:
  bool open_;
  std::string defaultExtension_;
  std::string fileName_;
  DWORD flags_;
  std::string filter_;
  HWND owner_;
  std::string path_;
  std::size_t nameOffset_ = 0;
};

}  // namespace frame

#endif
