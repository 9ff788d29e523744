#include "platform/LinuxFileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <utility>

#include "platform/PosixError.h"

namespace {

class LinuxOutputFile final : public OutputFile {
 public:
  explicit LinuxOutputFile(int descriptor) : descriptor_(descriptor) {}
  ~LinuxOutputFile() override {
    if (descriptor_ >= 0) {
      close(descriptor_);
    }
  }
  LinuxOutputFile(const LinuxOutputFile&) = delete;
  LinuxOutputFile& operator=(const LinuxOutputFile&) = delete;

  OsStatus Write(std::string_view bytes) override {
    while (!bytes.empty()) {
      const ssize_t written = write(descriptor_, bytes.data(), bytes.size());
      if (written < 0) {
        if (errno == EINTR) {
          continue;
        }
        return OsStatus::Failure(PosixError(errno));
      }
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return OsStatus::Success();
  }

  OsStatus Close() override {
    const int synced = fsync(descriptor_) == 0 ? 0 : errno;
    const int closed = close(descriptor_) == 0 ? 0 : errno;
    descriptor_ = -1;
    const int error = synced != 0 ? synced : closed;
    return error == 0 ? OsStatus::Success() : OsStatus::Failure(PosixError(error));
  }

 private:
  int descriptor_;
};

}  // namespace

CreatedFile LinuxFileStore::CreateBeside(const std::string& target) {
  // Named after the target, so that one left behind by a crash shows what
  // it was meant to become.
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::string name =
        target + "." + std::to_string(getpid()) + "-" + std::to_string(++counter_) + ".tmp";
    const int descriptor = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor >= 0) {
      return {std::make_unique<LinuxOutputFile>(descriptor), std::move(name), OsStatus::Success()};
    }
    if (errno != EEXIST) {
      return {nullptr, {}, OsStatus::Failure(PosixError(errno))};
    }
  }
  return {nullptr, {}, OsStatus::Failure(PosixError(EEXIST))};
}

OsStatus LinuxFileStore::Replace(const std::string& from, const std::string& to) {
  // Windows puts a file in the place of neither a folder nor a device or a
  // pipe, and neither does this: rename() would replace a pipe.
  if (struct stat info{}; stat(to.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    OsError error = PosixError(S_ISDIR(info.st_mode) ? EISDIR : EACCES);
    error.kind = S_ISDIR(info.st_mode) ? OsError::Kind::kIsFolder : OsError::Kind::kNotAFile;
    return OsStatus::Failure(std::move(error));
  }
  // Windows refuses to replace a read-only file; rename() would not care,
  // and the native tests would then pass for the wrong reason.
  if (access(to.c_str(), F_OK) == 0 && access(to.c_str(), W_OK) != 0) {
    return OsStatus::Failure(PosixError(errno));
  }
  if (rename(from.c_str(), to.c_str()) != 0) {
    return OsStatus::Failure(PosixError(errno));
  }
  // The new name is on the disk only once its folder is.
  std::filesystem::path folder = std::filesystem::path(to).parent_path();
  if (folder.empty()) {
    folder = ".";
  }
  if (const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      descriptor >= 0) {
    fsync(descriptor);
    close(descriptor);
  }
  return OsStatus::Success();
}

void LinuxFileStore::Remove(const std::string& name) { unlink(name.c_str()); }

OsStatus LinuxFileStore::MakeFolders(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return error ? OsStatus::Failure(PosixError(error.value())) : OsStatus::Success();
}
