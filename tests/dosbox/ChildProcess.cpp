#include "tests/dosbox/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <thread>

#include "tests/unit/support/FileHelpers.h"

extern char** environ;

ChildProcess::ChildProcess(std::vector<std::string> argv, const std::filesystem::path& home,
                           std::filesystem::path output, const std::filesystem::path& workingFolder)
    : output_(std::move(output)) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view variable = *entry;
    if (!variable.starts_with("HOME=") && !variable.starts_with("SDL_VIDEODRIVER=") &&
        !variable.starts_with("SDL_AUDIODRIVER=")) {
      environment.emplace_back(variable);
    }
  }
  environment.push_back("HOME=" + home.string());
  environment.push_back("SDL_VIDEODRIVER=dummy");
  environment.push_back("SDL_AUDIODRIVER=dummy");

  std::vector<char*> argvPointers;
  for (std::string& argument : argv) {
    argvPointers.push_back(argument.data());
  }
  argvPointers.push_back(nullptr);
  std::vector<char*> environmentPointers;
  for (std::string& variable : environment) {
    environmentPointers.push_back(variable.data());
  }
  environmentPointers.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output_.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  if (!workingFolder.empty()) {
    posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
  }
  started_ = std::chrono::steady_clock::now();
  if (posix_spawn(&pid_, argvPointers[0], &actions, nullptr, argvPointers.data(),
                  environmentPointers.data()) != 0) {
    pid_ = -1;
  }
  posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
  if (Running()) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

bool ChildProcess::Running() {
  if (!Started() || status_) {
    return false;
  }
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    status_ = status;
    seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    return false;
  }
  return true;
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (Running() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!status_) {
    return std::nullopt;
  }
  return WIFEXITED(*status_) ? WEXITSTATUS(*status_) : 128 + WTERMSIG(*status_);
}

std::string ChildProcess::Output() const { return ReadFileBytes(output_).value_or(""); }

std::optional<std::filesystem::path> FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path != nullptr ? path : "";
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::filesystem::path candidate = std::filesystem::path(rest.substr(0, colon)) / program;
    if (access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    rest.remove_prefix(colon == std::string_view::npos ? rest.size() : colon + 1);
  }
  return std::nullopt;
}

std::vector<std::string> DosBoxArgv(const std::vector<std::string>& arguments) {
  std::vector<std::string> argv = {QUENTHRA_DOSBOX};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return argv;
}
