// startup_bench PROGRAM FLOOR [PAIRS]: how long PROGRAM (quenthra.exe)
// takes from process creation until its main dialog is visible and ready for
// input, against FLOOR (floor.exe, the same dialog from the same resources
// with nothing behind it), measured alternately pair by pair under the same
// conditions. Prints the medians, their ratio, the size of the program as it
// ships, the DLLs it imports and its peak working set, the ratio and the
// size each against its target. A benchmark, not a test: it reports and
// never fails on a slow machine.
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/Timing.h"
#include "tests/driver/Driver.h"

namespace {

// The targets each figure is printed against.
constexpr double kStartUpTarget = 1.05;
constexpr std::size_t kSizeTarget = 200 * 1024;

struct Run {
  double milliseconds = 0;
  SIZE_T peakWorkingSet = 0;
};

struct Search {
  DWORD pid;
  HWND found;
};

BOOL CALLBACK FindDialog(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<Search*>(parameter);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  char name[16] = {};
  if (pid == search->pid && IsWindowVisible(window) &&
      GetClassNameA(window, name, sizeof name) > 0 && std::string(name) == "#32770") {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

// From CreateProcess until the dialog is visible and its thread has handled
// a message: the moment the user can work it.
bool Measure(const std::string& program, const std::string& folder, Run& run) {
  std::string commandLine = driver::Quoted(program);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const double start = bench::Now();
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &startup, &process)) {
    return false;
  }
  Search search{process.dwProcessId, nullptr};
  DWORD_PTR ignored = 0;
  bool ready = false;
  while (bench::Now() - start < 60'000) {
    EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&search));
    if (search.found != nullptr &&
        SendMessageTimeoutA(search.found, WM_NULL, 0, 0, SMTO_NORMAL, 10'000, &ignored)) {
      ready = true;
      break;
    }
    Sleep(1);
  }
  run.milliseconds = bench::Now() - start;

  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  if (GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory)) {
    run.peakWorkingSet = memory.PeakWorkingSetSize;
  }
  if (search.found != nullptr) {
    PostMessageA(search.found, WM_CLOSE, 0, 0);
  }
  if (WaitForSingleObject(process.hProcess, 10'000) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, INFINITE);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  bench::Settle();
  return ready;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: startup_bench PROGRAM FLOOR [PAIRS]\n");
    return 2;
  }
  const std::string program = driver::WindowsPath(argv[1]);
  const std::string floor = driver::WindowsPath(argv[2]);
  const int pairs = std::max(argc > 3 ? std::atoi(argv[3]) : 11, 9);

  // A folder where the program finds its game directory and the add-on, so
  // that no first-run box stands between the start and the dialog.
  driver::TestFolder folder(driver::TestFolder::Options{R"(C:\qbench)", "run-", false});
  if (!folder.Ok() || !folder.WriteGameDirectoryFile(folder.Path() + "\\") ||
      !folder.WriteArt(driver::RestLayout())) {
    std::fprintf(stderr, "startup_bench: %s\n", folder.Error().c_str());
    return 1;
  }

  // One of each first, uncounted, so that neither pays for a cold cache.
  Run warmUp;
  if (!Measure(program, folder.Path(), warmUp) || !Measure(floor, folder.Path(), warmUp)) {
    std::fprintf(stderr, "startup_bench: a program did not show its dialog\n");
    return 1;
  }

  std::vector<double> programTimes, floorTimes, ratios;
  SIZE_T peak = 0;
  SIZE_T floorPeak = 0;
  for (int pair = 0; pair < pairs; ++pair) {
    Run a, b;
    // Which goes first alternates, so that neither always runs after the other.
    const bool ok = pair % 2 == 0
                        ? Measure(program, folder.Path(), a) && Measure(floor, folder.Path(), b)
                        : Measure(floor, folder.Path(), b) && Measure(program, folder.Path(), a);
    if (!ok) {
      std::fprintf(stderr, "startup_bench: pair %d did not complete\n", pair + 1);
      return 1;
    }
    programTimes.push_back(a.milliseconds);
    floorTimes.push_back(b.milliseconds);
    ratios.push_back(a.milliseconds / b.milliseconds);
    peak = std::max(peak, a.peakWorkingSet);
    floorPeak = std::max(floorPeak, b.peakWorkingSet);
  }

  const auto image = driver::ReadFileBytes(program);
  const std::vector<std::string> dlls =
      image ? driver::ImportedDlls(*image) : std::vector<std::string>{};
  char system[MAX_PATH] = {};
  GetSystemDirectoryA(system, MAX_PATH);
  std::string imports;
  bool onlySystem = !dlls.empty();
  for (const std::string& dll : dlls) {
    imports += (imports.empty() ? "" : ", ") + dll;
    onlySystem = onlySystem && GetFileAttributesA((std::string(system) + "\\" + dll).c_str()) !=
                                   INVALID_FILE_ATTRIBUTES;
  }

  const double ratio = bench::Median(ratios);
  const std::size_t size = image ? image->size() : 0;
  std::printf("pairs                 %d\n", pairs);
  std::printf("quenthra.exe ready    median %7.1f ms\n", bench::Median(programTimes));
  std::printf("floor.exe ready       median %7.1f ms\n", bench::Median(floorTimes));
  std::printf("quenthra / floor      median %7.3f   (target <= %.2f: %s)\n", ratio, kStartUpTarget,
              ratio <= kStartUpTarget ? "met" : "NOT met");
  std::printf("stripped size         %zu bytes (target <= 200 KB, %zu bytes: %s)\n", size,
              kSizeTarget, size > 0 && size <= kSizeTarget ? "met" : "NOT met");
  std::printf("imports               %s (system DLLs only: %s)\n", imports.c_str(),
              onlySystem ? "yes" : "NO");
  if (peak > 0) {
    std::printf("peak working set      %lu KiB once the dialog is up (floor: %lu KiB)\n",
                static_cast<unsigned long>(peak / 1024),
                static_cast<unsigned long>(floorPeak / 1024));
  } else {
    std::printf("peak working set      not reported by this system\n");
  }
  return 0;
}
