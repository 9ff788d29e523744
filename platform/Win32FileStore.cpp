#include "platform/Win32FileStore.h"

#include <windows.h>

#include <optional>

#include "platform/Win32Error.h"

namespace {

class Win32OutputFile final : public OutputFile {
 public:
  explicit Win32OutputFile(HANDLE handle) : handle_(handle) {}
  ~Win32OutputFile() override {
    if (handle_ != INVALID_HANDLE_VALUE) {
      CloseHandle(handle_);
    }
  }
  Win32OutputFile(const Win32OutputFile&) = delete;
  Win32OutputFile& operator=(const Win32OutputFile&) = delete;

  OsStatus Write(std::string_view bytes) override {
    while (!bytes.empty()) {
      // WriteFile takes a 32-bit count.
      const DWORD chunk =
          bytes.size() > 0x10000000u ? 0x10000000u : static_cast<DWORD>(bytes.size());
      DWORD written = 0;
      if (!WriteFile(handle_, bytes.data(), chunk, &written, nullptr)) {
        return OsStatus::Failure(LastWin32Error());
      }
      if (written == 0) {
        return OsStatus::Failure(Win32Error(ERROR_WRITE_FAULT));
      }
      bytes.remove_prefix(written);
    }
    return OsStatus::Success();
  }

  OsStatus Close() override {
    const DWORD flushed = FlushFileBuffers(handle_) ? ERROR_SUCCESS : GetLastError();
    const DWORD closed = CloseHandle(handle_) ? ERROR_SUCCESS : GetLastError();
    handle_ = INVALID_HANDLE_VALUE;
    const DWORD error = flushed != ERROR_SUCCESS ? flushed : closed;
    return error == ERROR_SUCCESS ? OsStatus::Success() : OsStatus::Failure(Win32Error(error));
  }

 private:
  HANDLE handle_;
};

// What stands under `path` when it is no plain file: the system refuses to
// put a file in the place of a folder, a device or a pipe, and says only
// "Access is denied.", which sends the player looking for permissions.
// Opened for no access at all, which neither blocks on a pipe nor is kept
// from a file that another program holds open.
std::optional<OsError::Kind> NoPlainFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return OsError::Kind::kIsFolder;
  }
  const HANDLE handle =
      CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    return std::nullopt;
  }
  const DWORD type = GetFileType(handle);
  CloseHandle(handle);
  if (type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE) {
    return OsError::Kind::kNotAFile;
  }
  return std::nullopt;
}

// The system's reason, and what stands in the way where that is what
// refused.
OsError ReplaceError(DWORD code, const std::string& to) {
  OsError error = Win32Error(code);
  error.kind = NoPlainFile(to).value_or(error.kind);
  return error;
}

}  // namespace

CreatedFile Win32FileStore::CreateBeside(const std::string& target) {
  // Named after the target, so that one left behind by a crash shows what
  // it was meant to become.
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::string name = target + "." + std::to_string(GetCurrentProcessId()) + "-" +
                       std::to_string(++counter_) + ".tmp";
    const HANDLE handle = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      return {std::make_unique<Win32OutputFile>(handle), std::move(name), OsStatus::Success()};
    }
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
      return {nullptr, {}, OsStatus::Failure(Win32Error(error))};
    }
  }
  return {nullptr, {}, OsStatus::Failure(Win32Error(ERROR_FILE_EXISTS))};
}

OsStatus Win32FileStore::Replace(const std::string& from, const std::string& to) {
  // Windows will not move a file over a read-only one, but Wine does.
  // Asking first leaves a read-only file alone on both, as whoever set the
  // attribute meant.
  const DWORD attributes = GetFileAttributesA(to.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    return OsStatus::Failure(ReplaceError(ERROR_ACCESS_DENIED, to));
  }
  // Within one folder the move is a rename, done by the file system in one
  // step; write-through returns only once it is on the disk.
  if (!MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return OsStatus::Failure(ReplaceError(GetLastError(), to));
  }
  return OsStatus::Success();
}

void Win32FileStore::Remove(const std::string& name) { DeleteFileA(name.c_str()); }

OsStatus Win32FileStore::MakeFolders(const std::string& folder) {
  if (folder.empty() || GetFileAttributesA(folder.c_str()) != INVALID_FILE_ATTRIBUTES) {
    return OsStatus::Success();
  }
  const std::size_t slash = folder.find_last_of("\\/", folder.size() - 2);
  if (slash != std::string::npos && slash > 0 && folder[slash - 1] != ':') {
    if (OsStatus above = MakeFolders(folder.substr(0, slash)); !above.Ok()) {
      return above;
    }
  }
  if (!CreateDirectoryA(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    return OsStatus::Failure(LastWin32Error());
  }
  return OsStatus::Success();
}
