// A program the DOSBox tests start and wait for: DOSBox itself, or a tool
// such as genisoimage. Started with no display and no sound device, and
// with a home of the test's own, where DOSBox reads and writes its
// configuration; ended by force if a test leaves it running.
#ifndef QUENTHRA_TESTS_DOSBOX_CHILDPROCESS_H
#define QUENTHRA_TESTS_DOSBOX_CHILDPROCESS_H

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class ChildProcess {
 public:
  // `argv` starts with the program's path. What it prints goes into
  // `output`; it runs in `workingFolder`, or in this process's current
  // directory when that is empty.
  ChildProcess(std::vector<std::string> argv, const std::filesystem::path& home,
               std::filesystem::path output, const std::filesystem::path& workingFolder = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  bool Running();
  // The exit status, or nothing if the program still runs after `timeout`.
  std::optional<int> Wait(std::chrono::milliseconds timeout = std::chrono::seconds(60));
  double Seconds() const { return seconds_; }
  std::string Output() const;

 private:
  pid_t pid_ = -1;
  std::chrono::steady_clock::time_point started_;
  std::optional<int> status_;
  double seconds_ = 0;
  std::filesystem::path output_;
};

// A program of the machine's, as the shell finds it on the PATH.
std::optional<std::filesystem::path> FindOnPath(const std::string& program);

// DOSBox with these arguments after its own name.
std::vector<std::string> DosBoxArgv(const std::vector<std::string>& arguments);

#endif
