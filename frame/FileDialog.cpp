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

}  // namespace

FileDialog::FileDialog(bool openFileDialog, const char* defaultExtension, const char* fileName,
                       DWORD flags, const char* filter, HWND owner)
    : open_(openFileDialog),
      defaultExtension_(defaultExtension != nullptr ? defaultExtension : ""),
      fileName_(fileName != nullptr ? fileName : ""),
      flags_(flags),
      filter_(ToPlatformFilter(filter != nullptr ? filter : "")),
      owner_(owner) {}

INT_PTR FileDialog::DoModal() {
  const HWND owner = owner_ != nullptr ? owner_ : Application::MainWindowHandle();

  // Long enough for any path the dialog can produce.
  std::vector<char> file(32768, '\0');
  fileName_.copy(file.data(), file.size() - 1);

  OPENFILENAMEA request{};
  request.lStructSize = sizeof request;
  request.hwndOwner = owner;
  request.lpstrFilter = filter_.c_str();
  request.nFilterIndex = 1;
  request.lpstrFile = file.data();
  request.nMaxFile = static_cast<DWORD>(file.size());
  request.lpstrDefExt = defaultExtension_.empty() ? nullptr : defaultExtension_.c_str();
  request.Flags = flags_ | OFN_EXPLORER | OFN_NOCHANGEDIR;

  const FileDialogFunction run = CommonDialog(open_ ? "GetOpenFileNameA" : "GetSaveFileNameA");
  if (run == nullptr || !run(&request)) {
    return IDCANCEL;
  }
  path_ = file.data();
  nameOffset_ = request.nFileOffset <= path_.size() ? request.nFileOffset : 0;
  return IDOK;
}

std::string FileDialog::GetFileName() const { return path_.substr(nameOffset_); }

}  // namespace frame
