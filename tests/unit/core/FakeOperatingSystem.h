// Fakes of the operating-system interfaces that write every call into a
// shared EventLog. The file system keeps its files in memory and refuses to
// replace, as the real one must, so a rename's outcome depends on the layout;
// a test may make it refuse any rename besides.
#ifndef QUENTHRA_TESTS_UNIT_CORE_FAKEOPERATINGSYSTEM_H
#define QUENTHRA_TESTS_UNIT_CORE_FAKEOPERATINGSYSTEM_H

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "core/OperatingSystem.h"
#include "tests/unit/support/EventLog.h"
#include "tests/unit/support/FileHelpers.h"

inline std::string RenameEvent(const std::string& from, const std::string& to) {
  return "rename " + from + " -> " + to;
}

class RecordingFileSystem final : public FileSystem {
 public:
  using Refusal =
      std::function<std::optional<OsError>(const std::string& from, const std::string& to)>;

  explicit RecordingFileSystem(EventLog& log, FolderContents initial = {})
      : files(std::move(initial)), log_(log) {}

  // Asked before every rename; an error makes the rename fail with it.
  void Refuse(Refusal refusal) { refusal_ = std::move(refusal); }

  bool IsFile(const std::string& name) override {
    const auto found = files.find(name);
    return found != files.end() && found->second != kDirectoryMark;
  }

  OsStatus RenameNoReplace(const std::string& from, const std::string& to) override {
    log_.push_back(RenameEvent(from, to));
    if (refusal_) {
      if (std::optional<OsError> error = refusal_(from, to)) {
        return OsStatus::Failure(std::move(*error));
      }
    }
    const auto source = files.find(from);
    if (source == files.end()) {
      return OsStatus::Failure({OsError::Kind::kMissing, "no " + from});
    }
    if (files.contains(to)) {
      return OsStatus::Failure({OsError::Kind::kNameTaken, to + " exists"});
    }
    files.emplace(to, std::move(source->second));
    files.erase(source);
    return OsStatus::Success();
  }

  FolderContents files;

 private:
  EventLog& log_;
  Refusal refusal_;
};

inline const char* WaitName(ProgramRunner::Wait wait) {
  switch (wait) {
    case ProgramRunner::Wait::kNo:
      return "no wait";
    case ProgramRunner::Wait::kBriefly:
      return "brief wait";
    case ProgramRunner::Wait::kUntilEnded:
      return "wait until ended";
  }
  return "?";
}

inline std::string RunEvent(const std::string& commandLine, ProgramRunner::Wait wait) {
  return std::string("run [") + WaitName(wait) + "] " + commandLine;
}

class RecordingProgramRunner final : public ProgramRunner {
 public:
  explicit RecordingProgramRunner(EventLog& log) : log_(log) {}

  // Runs inside Run, that is while the game would be running.
  void WhileRunning(std::function<void()> game) { game_ = std::move(game); }
  // What the next runs answer; a start that fails runs no game.
  void Answer(Result result) { answer_ = std::move(result); }

  Result Run(const std::string& commandLine, Wait wait) override {
    log_.push_back(RunEvent(commandLine, wait));
    if (game_ && answer_.start.Ok()) {
      game_();
    }
    return answer_;
  }

 private:
  EventLog& log_;
  std::function<void()> game_;
  Result answer_{OsStatus::Success(), std::nullopt};
};

class RecordingFolderLock final : public FolderLock {
 public:
  explicit RecordingFolderLock(EventLog& log) : log_(log) {}

  bool TryHold() override {
    log_.push_back(heldElsewhere ? "lock busy" : "lock");
    held = !heldElsewhere;
    return held;
  }
  void Release() override {
    log_.push_back("unlock");
    held = false;
  }

  // Another process holds it.
  bool heldElsewhere = false;
  bool held = false;

 private:
  EventLog& log_;
};

#endif
