#include "frame/FileDialog.h"

#include <vector>

#include "frame/Application.h"
#include "frame/FileFilter.h"

namespace frame {

namespace {

using FileDialogFunction = BOOL(WINAPI*)(LPOPENFILENAMEA);

// The common dialog library is loaded when a file dialog is first needed,
// not with the program: loading it pulls in the shell and much else, which
// would otherwise delay every start. Only from the system folder, never from
// the current one, which is the user's game folder.
FileDialogFunction CommonDialog(const char* name) {
  static const HMODULE library =
      LoadLibraryExA("comdlg32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  return library != nullptr ? reinterpret_cast<FileDialogFunction>(
                                  reinterpret_cast<void*>(GetProcAddress(library, name)))
                            : nullptr;
}

DWORD Flags(const FileDialogRequest& request) {
  DWORD flags = OFN_EXPLORER | OFN_NOCHANGEDIR;
  if (request.hideReadOnly) {
    flags |= OFN_HIDEREADONLY;
  }
  if (request.overwritePrompt) {
    flags |= OFN_OVERWRITEPROMPT;
  }
  if (request.pathMustExist) {
    flags |= OFN_PATHMUSTEXIST;
  }
  if (request.fileMustExist) {
    flags |= OFN_FILEMUSTEXIST;
  }
  return flags;
}

}  // namespace

FileDialog::FileDialog(FileDialogRequest request) : request_(std::move(request)) {}

INT_PTR FileDialog::DoModal() {
  const std::string filter = ToPlatformFilter(request_.filter);
  // Long enough for any path the dialog can produce.
  std::vector<char> file(32768, '\0');

  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = Application::MainWindowHandle();
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrDefExt =
      request_.defaultExtension.empty() ? nullptr : request_.defaultExtension.c_str();
  dialog.lpstrInitialDir =
      request_.initialFolder.empty() ? nullptr : request_.initialFolder.c_str();
  dialog.Flags = Flags(request_);

  const bool open = request_.kind == FileDialogRequest::Kind::kOpen;
  const FileDialogFunction run = CommonDialog(open ? "GetOpenFileNameA" : "GetSaveFileNameA");
  if (run == nullptr || !run(&dialog)) {
    return IDCANCEL;
  }
  path_ = file.data();
  nameOffset_ = dialog.nFileOffset <= path_.size() ? dialog.nFileOffset : 0;
  return IDOK;
}

std::string FileDialog::GetFileName() const { return path_.substr(nameOffset_); }

}  // namespace frame
