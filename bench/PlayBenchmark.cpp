// play_bench PROGRAM FLOOR [PAIRS]: how long Play takes in PROGRAM
// (quenthra.exe), from the click until the stand-in game has started and
// recorded itself, in a base mode and in an add-on mode (which swaps the
// art in first), against a floor: the same click in FLOOR (floor.exe, the
// same dialog with nothing behind it), which starts the same line itself.
// A click reaches any dialog through the window system, which under Wine
// takes some milliseconds; the floor pays that too, so what lies above it
// is Quenthra's own. Starting the line straight from this benchmark, with
// no dialog at all, is timed as well and shown beside it. Measured in
// rounds, each in another order; prints the medians and the ratios, the
// ratio to the floor against its target. A benchmark, not a test: it
// reports and never fails on a slow machine.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/Timing.h"
#include "res/resource.h"
#include "tests/driver/Driver.h"

namespace {

// What each ratio is printed against.
constexpr double kPlayTarget = 1.05;

// Until the stand-in has recorded its start, looked for every millisecond:
// the driver's waits look every 20 ms, a step that would round each time of
// some 80 ms up by as much as a quarter.
bool WaitForRecord(const driver::TestFolder& folder, std::size_t count) {
  const double deadline = bench::Now() + 30'000;
  while (folder.StandInRecords().size() < count) {
    if (bench::Now() > deadline) {
      return false;
    }
    Sleep(1);
  }
  return true;
}

// The game of the last record has ended, and the dialog it was started
// from, if any, takes input again under its own caption: an add-on play is
// over only once the art is back, and until then the dialog takes no click.
bool WaitForTheEnd(const driver::TestFolder& folder, HWND dialog) {
  const std::vector<driver::StandInRecord> records = folder.StandInRecords();
  if (records.empty()) {
    return false;
  }
  if (const HANDLE game = OpenProcess(SYNCHRONIZE, FALSE, records.back().pid)) {
    const DWORD ended =
        WaitForSingleObject(game, static_cast<DWORD>(driver::kDefaultTimeout.count()));
    CloseHandle(game);
    if (ended != WAIT_OBJECT_0) {
      return false;
    }
  }
  return dialog == nullptr ||
         (driver::WaitUntil([dialog] {
            return IsWindowEnabled(dialog) && driver::Caption(dialog) == "Quenthra";
          }) &&
          driver::Responsive(dialog, driver::kDefaultTimeout));
}

// One Play click, posted so that an add-on play, which blocks the dialog
// until the game ends, does not block the measurement.
bool TimePlay(HWND dialog, const driver::TestFolder& folder, double& milliseconds) {
  const std::size_t before = folder.StandInRecords().size();
  const double start = bench::Now();
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_PLAY, BN_CLICKED),
               reinterpret_cast<LPARAM>(driver::Control(dialog, IDC_PLAY)));
  const bool ok = WaitForRecord(folder, before + 1);
  milliseconds = bench::Now() - start;
  return ok && WaitForTheEnd(folder, dialog);
}

// The same line started straight from here.
bool TimeDirectStart(const std::string& line, const driver::TestFolder& folder,
                     double& milliseconds) {
  const std::size_t before = folder.StandInRecords().size();
  driver::Program game;
  const double start = bench::Now();
  const bool started = game.Start(line, folder.Path());
  const bool ok = started && WaitForRecord(folder, before + 1);
  milliseconds = bench::Now() - start;
  return ok && game.WaitForExit().has_value();
}

// A dialog program started in the folder, with its main dialog ready.
struct Launcher {
  driver::Program process;
  HWND dialog = nullptr;

  bool Start(const std::string& commandLine, const driver::TestFolder& folder) {
    if (process.Start(commandLine, folder.Path())) {
      dialog = driver::WaitForWindow(process.Pid(), "#32770", "Quenthra");
    }
    return dialog != nullptr && driver::Responsive(dialog);
  }
  void Close() {
    PostMessageA(dialog, WM_CLOSE, 0, 0);
    if (!process.WaitForExit(driver::Duration{10'000})) {
      process.Kill();
    }
  }
};

struct Mode {
  const char* name;
  int button;
  const char* extra;  // what the line carries beyond the program
};

// Times taken in one round, and in which order: each round starts with
// another of the three, so that none always comes first.
struct Round {
  double play = 0;
  double floor = 0;
  double direct = 0;
};

bool TimeRound(int round, Launcher& quenthra, Launcher& floor, const std::string& line,
               const driver::TestFolder& folder, Round& times) {
  for (int step = 0; step < 3; ++step) {
    bool ok = false;
    switch ((round + step) % 3) {
      case 0:
        ok = TimePlay(quenthra.dialog, folder, times.play);
        break;
      case 1:
        ok = TimePlay(floor.dialog, folder, times.floor);
        break;
      default:
        ok = TimeDirectStart(line, folder, times.direct);
        break;
    }
    if (!ok) {
      return false;
    }
    bench::Settle();
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: play_bench PROGRAM FLOOR [PAIRS]\n");
    return 2;
  }
  const std::string program = driver::WindowsPath(argv[1]);
  const std::string floorProgram = driver::WindowsPath(argv[2]);
  const int rounds = std::max(argc > 3 ? std::atoi(argv[3]) : 11, 5);

  driver::TestFolder folder(driver::TestFolder::Options{R"(C:\qbench)", "play-", true});
  if (!folder.Ok() || !folder.WriteGameDirectoryFile(folder.Path() + "\\") ||
      !folder.WriteArt(driver::RestLayout())) {
    std::fprintf(stderr, "play_bench: %s\n", folder.Error().c_str());
    return 1;
  }
  Launcher quenthra;
  if (!quenthra.Start(driver::Quoted(program), folder)) {
    std::fprintf(stderr, "play_bench: no main dialog\n");
    return 1;
  }

  const Mode kModes[] = {{"base mode", IDC_MODE_SINGLE, ""},
                         {"add-on mode", IDC_MODE_CRYPTIC_SINGLE, " -ini cryptic.ini"}};
  std::printf("pairs                 %d\n", rounds);
  for (const Mode& mode : kModes) {
    if (driver::Click(quenthra.dialog, mode.button) != driver::Reply::kReturned) {
      std::fprintf(stderr, "play_bench: the mode could not be chosen\n");
      return 1;
    }
    const std::string line = folder.BloodExe() + mode.extra;
    Launcher floor;
    if (!floor.Start(driver::Quoted(floorProgram) + " " + line, folder)) {
      std::fprintf(stderr, "play_bench: no floor dialog\n");
      return 1;
    }
    Round warmUp;
    if (!TimeRound(0, quenthra, floor, line, folder, warmUp)) {
      std::fprintf(stderr, "play_bench: the game did not start\n");
      return 1;
    }
    std::vector<double> plays, floors, directs, ratios, directRatios;
    for (int round = 0; round < rounds; ++round) {
      Round times;
      if (!TimeRound(round, quenthra, floor, line, folder, times)) {
        std::fprintf(stderr, "play_bench: round %d did not complete\n", round + 1);
        return 1;
      }
      plays.push_back(times.play);
      floors.push_back(times.floor);
      directs.push_back(times.direct);
      ratios.push_back(times.play / times.floor);
      directRatios.push_back(times.play / times.direct);
    }
    floor.Close();
    const double ratio = bench::Median(ratios);
    std::printf("%-12s Play     median %7.1f ms\n", mode.name, bench::Median(plays));
    std::printf("%-12s floor    median %7.1f ms   (the same click in floor.exe)\n", mode.name,
                bench::Median(floors));
    std::printf("%-12s ratio    median %7.3f   (target <= %.2f: %s)\n", mode.name, ratio,
                kPlayTarget, ratio <= kPlayTarget ? "met" : "NOT met");
    std::printf("%-12s direct   median %7.1f ms   (no dialog; Play / direct %.3f)\n", mode.name,
                bench::Median(directs), bench::Median(directRatios));
  }
  quenthra.Close();
  return folder.ReadArt() == driver::RestLayout() ? 0 : 1;
}
