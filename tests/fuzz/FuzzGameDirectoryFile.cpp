// Reads arbitrary "blood" files. Whatever the bytes, the directory comes
// back trimmed, on one line, without a NUL and within the limit, and the
// user is asked to locate the game exactly when it is not drive-qualified.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "core/LaunchSettings.h"
#include "files/FileStore.h"
#include "files/GameDirectoryFile.h"
#include "files/GameFilesUi.h"

namespace {

class CancellingUi final : public GameFilesUi {
 public:
  int messages = 0;
  int pickers = 0;

  void ShowMessage(const std::string&, const std::string&, MessageIcon) override { ++messages; }
  void Warn(const std::string&) override { __builtin_trap(); }
  std::optional<frame::PickedFile> RunFileDialog(const frame::FileDialogRequest&) override {
    ++pickers;
    return std::nullopt;
  }
};

// A cancelled locate sequence writes nothing.
class UntouchableStore final : public FileStore {
 public:
  CreatedFile CreateBeside(const std::string&) override { __builtin_trap(); }
  OsStatus Replace(const std::string&, const std::string&) override { __builtin_trap(); }
  void Remove(const std::string&) override { __builtin_trap(); }
};

bool IsWhiteSpace(char c) {
  return std::string_view(" \t\n\v\f\r").find(c) != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Every input is written as "blood" in a folder of the fuzzer's own.
  char folder[] = "/tmp/quenthra-fuzz-XXXXXX";
  if (mkdtemp(folder) == nullptr || chdir(folder) != 0) {
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream file(kGameDirectoryFile, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

  LaunchSettings settings;
  CancellingUi ui;
  UntouchableStore store;
  const std::optional<LocateResult> located = LoadGameDirectory(settings, ui, store);

  const std::string& directory = settings.m_strGameDirectory;
  if (!directory.empty() && (IsWhiteSpace(directory.front()) || IsWhiteSpace(directory.back()))) {
    __builtin_trap();
  }
  if (directory.find('\n') != std::string::npos || directory.find('\0') != std::string::npos ||
      directory.size() > kMaxGameDirectoryLine) {
    __builtin_trap();
  }
  const bool qualified = directory.find(":\\") != std::string::npos;
  if (qualified != (ui.pickers == 0) || ui.messages != ui.pickers ||
      located.has_value() != (ui.pickers == 1)) {
    __builtin_trap();
  }
  return 0;
}
