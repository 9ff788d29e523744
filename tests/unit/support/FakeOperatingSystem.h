// Fakes of the operating system's interfaces. Those that record write every
// call into a shared EventLog, so that a test can check the order across
// interfaces.
//
//   RecordingFileSystem  the files of one folder in memory by their bare
//                        names, in exact case or in any; refuses to
//                        replace, as the real one must
//   FakeFolderTree       a machine's files as a list of paths, matched in any
//                        case, with the folders they lie in
//   RecordingProgramRunner, RecordingFolderLock, RecordingJournal,
//   FakeSystemQueries
#ifndef QUENTHRA_TESTS_SUPPORT_FAKEOPERATINGSYSTEM_H
#define QUENTHRA_TESTS_SUPPORT_FAKEOPERATINGSYSTEM_H

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/ArtSwap.h"
#include "core/OperatingSystem.h"
#include "core/SwapJournal.h"
#include "tests/unit/support/EventLog.h"
#include "tests/unit/support/FileHelpers.h"

inline std::string RenameEvent(const std::string& from, const std::string& to) {
  return "rename " + from + " -> " + to;
}

// The events the renames of one half of the swap log, in order.
inline EventLog SwapEvents(std::span<const ArtRename> half) {
  EventLog events;
  for (const ArtRename& rename : half) {
    events.push_back(RenameEvent(rename.oldName, rename.newName));
  }
  return events;
}

// The part of a byte string that a read of `count` bytes at `offset` gives.
inline std::string BytesAt(const std::string& content, std::uint64_t offset, std::size_t count) {
  return offset >= content.size() ? std::string()
                                  : content.substr(static_cast<std::size_t>(offset), count);
}

class RecordingFileSystem final : public FileSystem {
 public:
  using Refusal =
      std::function<std::optional<OsError>(const std::string& from, const std::string& to)>;

  // The files of `folder` (none: the current one), each by its bare name,
  // which the log and `looks` show too. A path outside the folder names
  // nothing, and the log shows it whole.
  explicit RecordingFileSystem(EventLog& log, FolderContents initial = {}, std::string folder = {})
      : files(std::move(initial)), log_(log), folder_(std::move(folder)) {}

  // Asked before every rename, with the names as the log shows them; an
  // error makes the rename fail with it.
  void Refuse(Refusal refusal) { refusal_ = std::move(refusal); }

  // Names match in any case, as on Windows, and a rename gives a file the
  // name as written.
  bool anyCase = false;

  bool IsFile(const std::string& path) override {
    const std::string name = Shown(path);
    ++looks[name];
    return Holds(path);
  }

  std::vector<std::string> SubFolders(const std::string&) override { return {}; }

  std::optional<std::string> ReadBytes(const std::string& path, std::uint64_t offset,
                                       std::size_t count) override {
    if (!Holds(path)) {
      return std::nullopt;
    }
    return BytesAt(files.at(*Stored(path)), offset, count);
  }

  // A file written anew, with other content, has another time: the content
  // stands in for the moment it was written, so that a copy, which keeps
  // the time, has the same facts.
  std::optional<FileFacts> Facts(const std::string& path) override {
    ++looks[Shown(path)];
    if (!Holds(path)) {
      return std::nullopt;
    }
    const std::string& content = files.at(*Stored(path));
    return FileFacts{content.size(), std::hash<std::string>{}(content)};
  }

  std::optional<std::string> StoredName(const std::string& path) override {
    ++storedNameLooks;
    return Stored(path);
  }

  OsStatus RenameNoReplace(const std::string& from, const std::string& to) override {
    log_.push_back(RenameEvent(Shown(from), Shown(to)));
    if (refusal_) {
      if (std::optional<OsError> error = refusal_(Shown(from), Shown(to))) {
        return OsStatus::Failure(std::move(*error));
      }
    }
    const std::optional<std::string> source = Stored(from);
    const std::optional<std::string> target = NameIn(to);
    if (!source || !target) {
      return OsStatus::Failure({OsError::Kind::kMissing, "no " + from});
    }
    // In any case, a file may take another spelling of its own name.
    const std::optional<std::string> taken = Stored(to);
    if (taken && *taken != *source) {
      return OsStatus::Failure({OsError::Kind::kNameTaken, to + " exists"});
    }
    std::string content = std::move(files.at(*source));
    files.erase(*source);
    files.emplace(*target, std::move(content));
    return OsStatus::Success();
  }

  FolderContents files;
  // How often each name was looked at, by IsFile or Facts.
  std::map<std::string, int> looks;
  // How often a name's spelling was asked for.
  int storedNameLooks = 0;

 private:
  // The bare name a path gives inside the folder; none outside it.
  std::optional<std::string> NameIn(const std::string& path) const {
    std::string name = path;
    if (!folder_.empty()) {
      // As the core joins a name to it: a folder written with slashes only
      // gets one.
      const char separator =
          folder_.find('\\') == std::string::npos && folder_.find('/') != std::string::npos ? '/'
                                                                                            : '\\';
      const std::string prefix =
          folder_.back() == '\\' || folder_.back() == '/' ? folder_ : folder_ + separator;
      if (path.rfind(prefix, 0) != 0) {
        return std::nullopt;
      }
      name = path.substr(prefix.size());
    }
    if (name.empty() || name.find_first_of("\\/") != std::string::npos) {
      return std::nullopt;
    }
    return name;
  }

  // The name the folder holds the path's file under; none when it holds none.
  std::optional<std::string> Stored(const std::string& path) const {
    const std::optional<std::string> name = NameIn(path);
    if (!name) {
      return std::nullopt;
    }
    for (const auto& [stored, content] : files) {
      if (stored == *name || (anyCase && Lowered(stored) == Lowered(*name))) {
        return stored;
      }
    }
    return std::nullopt;
  }

  std::string Shown(const std::string& path) const { return NameIn(path).value_or(path); }

  bool Holds(const std::string& path) const {
    const std::optional<std::string> stored = Stored(path);
    return stored && files.at(*stored) != kDirectoryMark;
  }

  static std::string Lowered(std::string text) {
    for (char& c : text) {
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
  }

  EventLog& log_;
  std::string folder_;
  Refusal refusal_;
};

// Paths as Windows answers for them: names match in any case, either slash
// separates, folders exist where files lie below them.
class FakeFolderTree final : public FileSystem {
 public:
  explicit FakeFolderTree(std::vector<std::string> files = {}) {
    for (std::string& file : files) {
      Add(std::move(file));
    }
  }

  void Add(std::string path, std::string content = {}) {
    contents_[Key(path)] = std::move(content);
    paths_.push_back(std::move(path));
  }

  bool IsFile(const std::string& path) override {
    asked.push_back(path);
    return contents_.contains(Key(path));
  }

  std::vector<std::string> SubFolders(const std::string& folder) override {
    std::string prefix = Key(folder);
    if (!prefix.empty() && prefix.back() != '\\') {
      prefix += '\\';
    }
    std::set<std::string> seen;
    std::vector<std::string> names;
    for (const std::string& file : paths_) {
      if (Key(file).rfind(prefix, 0) != 0) {
        continue;
      }
      const std::string rest = file.substr(prefix.size());
      const std::size_t slash = rest.find_first_of("\\/");
      if (slash != std::string::npos && seen.insert(Key(rest.substr(0, slash))).second) {
        names.push_back(rest.substr(0, slash));
      }
    }
    // The file system's own order, which a search must not rely on.
    std::reverse(names.begin(), names.end());
    return names;
  }

  std::optional<std::string> ReadBytes(const std::string& path, std::uint64_t offset,
                                       std::size_t count) override {
    const auto found = contents_.find(Key(path));
    if (found == contents_.end()) {
      return std::nullopt;
    }
    return BytesAt(found->second, offset, count);
  }

  std::optional<FileFacts> Facts(const std::string& path) override {
    const auto found = contents_.find(Key(path));
    if (found == contents_.end()) {
      return std::nullopt;
    }
    return FileFacts{found->second.size(), 0};
  }

  std::optional<std::string> StoredName(const std::string& path) override {
    for (const std::string& file : paths_) {
      if (Key(file) == Key(path)) {
        return file.substr(file.find_last_of("\\/") + 1);
      }
    }
    return std::nullopt;
  }

  OsStatus RenameNoReplace(const std::string& from, const std::string&) override {
    return OsStatus::Failure(
        {OsError::Kind::kAccessDenied, "a fake tree renames nothing: " + from});
  }

  std::vector<std::string> asked;

 private:
  static std::string Key(const std::string& path) {
    std::string key;
    for (const char c : path) {
      key += static_cast<char>(std::tolower(static_cast<unsigned char>(c == '/' ? '\\' : c)));
    }
    return key;
  }

  std::vector<std::string> paths_;
  std::map<std::string, std::string> contents_;
};

inline const char* WaitName(Wait wait) {
  switch (wait) {
    case Wait::kNo:
      return "no wait";
    case Wait::kBriefly:
      return "brief wait";
    case Wait::kUntilEnded:
      return "wait until ended";
  }
  return "?";
}

inline std::string RunEvent(const std::string& commandLine, Wait wait,
                            const std::string& workingFolder = {}) {
  std::string event = std::string("run [") + WaitName(wait) + "] " + commandLine;
  if (!workingFolder.empty()) {
    event += " (in " + workingFolder + ")";
  }
  return event;
}

class RecordingProgramRunner final : public ProgramRunner {
 public:
  explicit RecordingProgramRunner(EventLog& log) : log_(log) {}

  // Runs inside Run, that is while the game would be running.
  void WhileRunning(std::function<void()> game) { game_ = std::move(game); }
  // What the next runs answer; a start that fails runs no game.
  void Answer(Result result) { answers_ = {std::move(result)}; }
  // What the runs answer in turn; the last answer stays.
  void AnswerInTurn(std::vector<Result> results) { answers_ = std::move(results); }

  Result Run(const ProgramStart& start, const WhenRunning& whenRunning) override {
    log_.push_back(RunEvent(start.commandLine, start.wait, start.workingFolder));
    starts.push_back(start);
    Result answer = answers_.empty() ? Result{OsStatus::Success(), std::nullopt} : answers_.front();
    if (answers_.size() > 1) {
      answers_.erase(answers_.begin());
    }
    if (answer.start.Ok()) {
      const ProcessIdentity process{nextProcessId++, 1};
      answer.process = process;
      running.push_back(process);
      if (whenRunning) {
        whenRunning(process);
      }
      if (game_) {
        game_();
      }
      if (start.wait != Wait::kNo && !answer.waitGivenUp) {
        std::erase(running, process);
      }
    }
    return answer;
  }

  // A program started and not waited for to its end runs on until a test
  // says otherwise.
  bool StillRuns(const ProcessIdentity& process) override {
    return std::ranges::find(running, process) != running.end();
  }

  // What a test says has ended, handed over once.
  std::vector<EndedProgram> TakeEnded() override { return std::exchange(ended, {}); }

  std::vector<ProgramStart> starts;
  std::vector<EndedProgram> ended;
  std::vector<ProcessIdentity> running;
  std::uint32_t nextProcessId = 1000;

 private:
  EventLog& log_;
  std::function<void()> game_;
  std::vector<Result> answers_;
};

class RecordingFolderLock final : public FolderLock {
 public:
  explicit RecordingFolderLock(EventLog& log) : log_(log) {}

  bool TryHold(const std::string& folder) override {
    folders.push_back(folder);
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
  // The folder of every hold asked for, in turn.
  std::vector<std::string> folders;

 private:
  EventLog& log_;
};

// The swap journal in memory: what was kept is found, until it is dropped.
class RecordingJournal final : public SwapJournalPlace {
 public:
  explicit RecordingJournal(EventLog& log) : log_(log) {}

  FoundJournal Find() override { return found; }

  OsStatus Keep(const SwapJournal& journal) override {
    log_.push_back(journal.game ? "keep journal with the game" : "keep journal");
    if (refusal) {
      return OsStatus::Failure(*refusal);
    }
    found = {FoundJournal::Kind::kRead, journal};
    return OsStatus::Success();
  }

  void Drop() override {
    log_.push_back("drop journal");
    found = {};
  }

  FoundJournal found;
  // Every Keep fails with it, as on a full disk.
  std::optional<OsError> refusal;

 private:
  EventLog& log_;
};

// A machine that answers what the test set.
class FakeSystemQueries final : public SystemQueries {
 public:
  std::string CurrentFolder() override { return currentFolder; }
  std::string ProgramFolder() override { return programFolder; }
  std::string Environment(const std::string& name) override {
    const auto found = environment.find(name);
    return found == environment.end() ? std::string() : found->second;
  }
  bool RunsDosPrograms() override { return runsDosPrograms; }
  std::optional<std::string> MachineSetting(const std::string& key,
                                            const std::string& value) override {
    const auto found = machineSettings.find(key + "|" + value);
    if (found == machineSettings.end()) {
      return std::nullopt;
    }
    return found->second;
  }

  std::string currentFolder = R"(C:\Start)";
  std::string programFolder;
  std::map<std::string, std::string> environment;
  bool runsDosPrograms = true;
  // By "key|value".
  std::map<std::string, std::string> machineSettings;
};

#endif
