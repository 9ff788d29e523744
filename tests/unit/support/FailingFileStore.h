// FailingFileStore: the real file store in the test's folder, made to fail
// at one chosen step, the way a full disk, a locked file or a vanished
// folder would. Failing midway, it first writes half of the content for
// real, so that a test sees whether a partial file is left behind.
#ifndef QUENTHRA_TESTS_SUPPORT_FAILINGFILESTORE_H
#define QUENTHRA_TESTS_SUPPORT_FAILINGFILESTORE_H

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "core/OperatingSystem.h"
#include "platform/LinuxFileStore.h"

enum class FailAt { kCreate, kWrite, kClose, kReplace };

inline const char* FailAtName(FailAt step) {
  switch (step) {
    case FailAt::kCreate:
      return "Create";
    case FailAt::kWrite:
      return "Write";
    case FailAt::kClose:
      return "Close";
    case FailAt::kReplace:
      return "Replace";
  }
  return "?";
}

inline void PrintTo(FailAt step, std::ostream* out) { *out << FailAtName(step); }

// The system's own words for what typically goes wrong at each step.
inline OsError FailureAt(FailAt step) {
  switch (step) {
    case FailAt::kCreate:
      return {OsError::Kind::kAccessDenied, "Access is denied."};
    case FailAt::kWrite:
    case FailAt::kClose:
      return {OsError::Kind::kNoSpace, "There is not enough space on the disk."};
    case FailAt::kReplace:
      return {OsError::Kind::kInUse,
              "The process cannot access the file because it is being used by another process."};
  }
  return {};
}

class FailingFileStore final : public FileStore {
 public:
  explicit FailingFileStore(FailAt step) : step_(step) {}

  CreatedFile CreateBeside(const std::string& target) override {
    if (step_ == FailAt::kCreate) {
      return {nullptr, {}, OsStatus::Failure(FailureAt(step_))};
    }
    CreatedFile created = real_.CreateBeside(target);
    if (created.status.Ok()) {
      created.file = std::make_unique<FailingFile>(std::move(created.file), step_);
    }
    return created;
  }

  OsStatus Replace(const std::string& from, const std::string& to) override {
    return step_ == FailAt::kReplace ? OsStatus::Failure(FailureAt(step_))
                                     : real_.Replace(from, to);
  }

  void Remove(const std::string& name) override { real_.Remove(name); }

  OsStatus MakeFolders(const std::string& folder) override {
    return step_ == FailAt::kCreate ? OsStatus::Failure(FailureAt(step_))
                                    : real_.MakeFolders(folder);
  }

 private:
  class FailingFile final : public OutputFile {
   public:
    FailingFile(std::unique_ptr<OutputFile> real, FailAt step)
        : real_(std::move(real)), step_(step) {}

    OsStatus Write(std::string_view bytes) override {
      if (step_ != FailAt::kWrite) {
        return real_->Write(bytes);
      }
      [[maybe_unused]] const OsStatus half = real_->Write(bytes.substr(0, bytes.size() / 2));
      return OsStatus::Failure(FailureAt(step_));
    }

    OsStatus Close() override {
      const OsStatus closed = real_->Close();
      return step_ == FailAt::kClose ? OsStatus::Failure(FailureAt(step_)) : closed;
    }

   private:
    std::unique_ptr<OutputFile> real_;
    FailAt step_;
  };

  FailAt step_;
  LinuxFileStore real_;
};

#endif
