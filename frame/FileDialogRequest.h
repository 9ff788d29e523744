// FileDialogRequest: what a common Open or Save As dialog is asked. Plain
// data without the platform's headers, so that code which only describes a
// dialog builds and is tested anywhere.
#ifndef QUENTHRA_FRAME_FILEDIALOGREQUEST_H
#define QUENTHRA_FRAME_FILEDIALOGREQUEST_H

#include <string>
#include <utility>

namespace frame {

struct FileDialogRequest {
  enum class Kind { kOpen, kSave };
  Kind kind = Kind::kOpen;
  // Pairs of description and pattern, each followed by '|', and one more
  // '|' at the end: "Batch files (*.bat)|*.bat||".
  std::string filter;
  // Given, without its dot, to a name typed without an extension; empty
  // for none.
  std::string defaultExtension;
  bool hideReadOnly = false;
  bool overwritePrompt = false;
  // The dialog itself refuses a name whose folder, or which itself, does
  // not exist, and asks again.
  bool pathMustExist = false;
  bool fileMustExist = false;
  // The folder the dialog opens in. Empty leaves it to the system, which
  // opens in the current folder only when that holds a file the filter
  // matches, and else where the player last picked one or in the documents.
  std::string initialFolder;

  // An Open dialog for a program or file that is to be used as it is, so
  // it must exist: no read-only box to offer, nothing to overwrite.
  static FileDialogRequest ExistingFile(std::string filter) {
    FileDialogRequest request;
    request.kind = Kind::kOpen;
    request.filter = std::move(filter);
    request.hideReadOnly = true;
    request.pathMustExist = true;
    request.fileMustExist = true;
    return request;
  }

  // A Save As dialog for a file that is to be written whole, in a folder
  // that exists: one already there is replaced once the user has said so.
  static FileDialogRequest FileToWrite(std::string filter, std::string defaultExtension) {
    FileDialogRequest request;
    request.kind = Kind::kSave;
    request.filter = std::move(filter);
    request.defaultExtension = std::move(defaultExtension);
    request.overwritePrompt = true;
    request.pathMustExist = true;
    return request;
  }
};

}  // namespace frame

#endif
