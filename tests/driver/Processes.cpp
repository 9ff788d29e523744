// Waiting with a deadline, and the processes a test starts.
#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "tests/driver/Driver.h"
#include "tests/driver/Internal.h"

namespace driver {

using internal::Clock;
using internal::LastError;

namespace {

// Each look at windows goes to the Wine server, which serves every program
// of the session on one thread: a dozen tests looking every few milliseconds
// through a wait of many seconds would slow the programs they wait for.
constexpr Duration kFirstPoll{5};
constexpr Duration kLongestPoll{100};

}  // namespace

bool WaitUntil(const std::function<bool()>& condition, Duration timeout) {
  const auto deadline = Clock::now() + timeout;
  Duration poll = kFirstPoll;
  for (;;) {
    if (condition()) {
      return true;
    }
    const auto now = Clock::now();
    if (now >= deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::min<Clock::duration>(poll, deadline - now));
    poll = std::min(poll * 2, kLongestPoll);
  }
}

Program::~Program() { Kill(); }

Program::Program(Program&& other) noexcept
    : process_(std::exchange(other.process_, nullptr)),
      pid_(std::exchange(other.pid_, 0)),
      error_(std::move(other.error_)) {}

Program& Program::operator=(Program&& other) noexcept {
  if (this != &other) {
    Kill();
    process_ = std::exchange(other.process_, nullptr);
    pid_ = std::exchange(other.pid_, 0);
    error_ = std::move(other.error_);
  }
  return *this;
}

bool Program::Start(const std::string& commandLine, const std::string& currentDirectory) {
  Kill();
  std::vector<char> buffer(commandLine.begin(), commandLine.end());
  buffer.push_back('\0');
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      currentDirectory.empty() ? nullptr : currentDirectory.c_str(), &startup,
                      &info)) {
    error_ = LastError("starting " + commandLine);
    return false;
  }
  CloseHandle(info.hThread);
  process_ = info.hProcess;
  pid_ = info.dwProcessId;
  error_.clear();
  return true;
}

bool Program::Running() const {
  return process_ != nullptr && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

std::optional<DWORD> Program::WaitForExit(Duration timeout) {
  if (process_ == nullptr ||
      WaitForSingleObject(process_, internal::Milliseconds(timeout)) != WAIT_OBJECT_0) {
    return std::nullopt;
  }
  DWORD code = 0;
  GetExitCodeProcess(process_, &code);
  return code;
}

void Program::Kill() {
  if (process_ == nullptr) {
    return;
  }
  if (Running()) {
    TerminateProcess(process_, 1);
    // Ended, not only told to end: a next start in the same folder must not
    // find this one still holding its files.
    WaitForSingleObject(process_, internal::Milliseconds(kDefaultTimeout));
  }
  CloseHandle(process_);
  process_ = nullptr;
}

}  // namespace driver
