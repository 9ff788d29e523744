// Reads arbitrary "blood" files. Whatever the bytes, the directory comes
// back trimmed, on one line, without a NUL and within the limit, a folder
// read ends in a separator, and the player is asked to locate the game
// exactly when it is not drive-qualified.
#include <cstdint>
#include <optional>
#include <string>

#include "actions/StartUp.h"
#include "core/LaunchSettings.h"
#include "files/GameDirectoryFile.h"

namespace {

// "blood" is the only file there is.
class OneFile final : public FileSystem {
 public:
  explicit OneFile(std::string content) : content_(std::move(content)) {}
  bool IsFile(const std::string& path) override { return path == kGameDirectoryFile; }
  std::vector<std::string> SubFolders(const std::string&) override { return {}; }
  std::optional<std::string> ReadBytes(const std::string& path, std::uint64_t offset,
                                       std::size_t count) override {
    if (path != kGameDirectoryFile) {
      return std::nullopt;
    }
    return offset >= content_.size() ? std::string()
                                     : content_.substr(static_cast<std::size_t>(offset), count);
  }
  std::optional<FileFacts> Facts(const std::string&) override { __builtin_trap(); }
  std::optional<std::string> StoredName(const std::string&) override { __builtin_trap(); }
  OsStatus RenameNoReplace(const std::string&, const std::string&) override { __builtin_trap(); }

 private:
  std::string content_;
};

// A cancelled locate sequence writes nothing.
class UntouchableStore final : public FileStore {
 public:
  CreatedFile CreateBeside(const std::string&) override { __builtin_trap(); }
  OsStatus Replace(const std::string&, const std::string&) override { __builtin_trap(); }
  void Remove(const std::string&) override { __builtin_trap(); }
  OsStatus MakeFolders(const std::string&) override { __builtin_trap(); }
};

// A machine with no game installed anywhere, so that a first run finds
// nothing before it asks.
class Untouchable final : public ProgramRunner, public FolderLock, public SystemQueries {
 public:
  Result Run(const ProgramStart&, const WhenRunning&) override { __builtin_trap(); }
  bool StillRuns(const ProcessIdentity&) override { __builtin_trap(); }
  bool TryHold(const std::string&) override { __builtin_trap(); }
  std::vector<EndedProgram> TakeEnded() override { __builtin_trap(); }
  void Release() override { __builtin_trap(); }
  std::string CurrentFolder() override { return "C:\\Games\\Quenthra"; }
  std::string ProgramFolder() override { __builtin_trap(); }
  std::string Environment(const std::string&) override { __builtin_trap(); }
  bool RunsDosPrograms() override { __builtin_trap(); }
  std::optional<std::string> MachineSetting(const std::string&, const std::string&) override {
    return std::nullopt;
  }
};

class CancellingView final : public ActionView {
 public:
  int messages = 0;
  int pickers = 0;

  bool Read() override { __builtin_trap(); }
  void Write() override { __builtin_trap(); }
  void Tell(const UserMessage&) override { ++messages; }
  bool Ask(const UserMessage&) override { __builtin_trap(); }
  std::optional<std::string> PickFile(const FileToPick&) override {
    ++pickers;
    return std::nullopt;
  }
  std::optional<NetworkAnswers> AskNetworkGame(const NetworkQuestion&,
                                               const NetworkAnswers&) override {
    __builtin_trap();
  }
  void OfferAddOn(bool) override { __builtin_trap(); }
  void ArtBack() override { __builtin_trap(); }
  void EndProgram() override { __builtin_trap(); }
};

bool IsWhiteSpace(char c) {
  return std::string_view(" \t\n\v\f\r").find(c) != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  OneFile files(std::string(reinterpret_cast<const char*>(data), size));
  UntouchableStore store;
  Untouchable rest;
  CancellingView view;
  LaunchSettings settings;
  const LocateResult located =
      LoadGameDirectory(settings, view, OperatingSystem{files, store, rest, rest, rest});

  const std::string& directory = settings.m_strGameDirectory;
  if (!directory.empty() && (IsWhiteSpace(directory.front()) || IsWhiteSpace(directory.back()))) {
    __builtin_trap();
  }
  // A folder read gets the final separator a line may lack.
  if (directory.find('\n') != std::string::npos || directory.find('\0') != std::string::npos ||
      directory.size() > kMaxGameDirectoryLine + 1) {
    __builtin_trap();
  }
  const bool qualified = directory.find(":\\") != std::string::npos;
  const bool asked = located.outcome != LocateResult::Outcome::kRead;
  if (qualified != (view.pickers == 0) || view.messages != view.pickers ||
      asked != (view.pickers == 1)) {
    __builtin_trap();
  }
  if (!asked && directory.back() != '\\' && directory.back() != '/') {
    __builtin_trap();
  }
  return 0;
}
