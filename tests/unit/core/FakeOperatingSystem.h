// Fakes of the operating-system interfaces that write every call into a
// shared EventLog. The file system keeps its files in memory and refuses to
// replace, as the real one must, so a rename's outcome depends on the layout.
#ifndef QUENTHRA_TESTS_UNIT_CORE_FAKEOPERATINGSYSTEM_H
#define QUENTHRA_TESTS_UNIT_CORE_FAKEOPERATINGSYSTEM_H

#include <functional>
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
  explicit RecordingFileSystem(EventLog& log, FolderContents initial = {})
      : files(std::move(initial)), log_(log) {}

  bool RenameNoReplace(const std::string& from, const std::string& to) override {
    log_.push_back(RenameEvent(from, to));
    const auto source = files.find(from);
    if (source == files.end() || files.contains(to)) {
      return false;
    }
    files.emplace(to, std::move(source->second));
    files.erase(source);
    return true;
  }

  bool Exists(const std::string& name) override {
    log_.push_back("exists " + name);
    return files.contains(name);
  }

  FolderContents files;

 private:
  EventLog& log_;
};

class RecordingProgramRunner final : public ProgramRunner {
 public:
  explicit RecordingProgramRunner(EventLog& log) : log_(log) {}

  // Runs inside RunAndWait, that is while the game would be running.
  void WhileRunning(std::function<void()> game) { game_ = std::move(game); }

  void Start(const std::string& commandLine) override { log_.push_back("Start " + commandLine); }

  void RunAndWait(const std::string& commandLine) override {
    log_.push_back("RunAndWait " + commandLine);
    if (game_) {
      game_();
    }
  }

 private:
  EventLog& log_;
  std::function<void()> game_;
};

#endif
