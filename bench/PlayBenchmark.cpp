// play_bench PROGRAM [PAIRS]: how long Play takes in PROGRAM (quenthra.exe),
// from the click until the stand-in game has started and recorded itself,
// in a base mode and in an add-on mode (which swaps the art in first),
// against a floor: this benchmark starting the same stand-in with the same
// line itself. Measured alternately pair by pair under the same conditions;
// prints the medians and the ratios, each ratio against its target. A
// benchmark, not a test: it reports and never fails on a slow machine.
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

// One Play click, posted so that an add-on play, which blocks the dialog
// until the game ends, does not block the measurement.
bool TimePlay(HWND dialog, const driver::TestFolder& folder, double& milliseconds) {
  const std::size_t before = folder.StandInRecords().size();
  const double start = bench::Now();
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_PLAY, BN_CLICKED),
               reinterpret_cast<LPARAM>(driver::Control(dialog, IDC_PLAY)));
  const bool ok = WaitForRecord(folder, before + 1);
  milliseconds = bench::Now() - start;
  return ok && driver::Responsive(dialog, driver::kDefaultTimeout);
}

// The floor: the same line started straight from here.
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

struct Mode {
  const char* name;
  int button;
  const char* extra;  // what the line carries beyond the program
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: play_bench PROGRAM [PAIRS]\n");
    return 2;
  }
  const std::string program = driver::WindowsPath(argv[1]);
  const int pairs = std::max(argc > 2 ? std::atoi(argv[2]) : 11, 5);

  driver::TestFolder folder(driver::TestFolder::Options{R"(C:\qbench)", "play-", true});
  if (!folder.Ok() || !folder.WriteGameDirectoryFile(folder.Path() + "\\") ||
      !folder.WriteArt(driver::RestLayout())) {
    std::fprintf(stderr, "play_bench: %s\n", folder.Error().c_str());
    return 1;
  }
  driver::Program quenthra;
  HWND dialog = nullptr;
  if (quenthra.Start(driver::Quoted(program), folder.Path())) {
    dialog = driver::WaitForWindow(quenthra.Pid(), "#32770", "Quenthra");
  }
  if (dialog == nullptr || !driver::Responsive(dialog)) {
    std::fprintf(stderr, "play_bench: no main dialog\n");
    return 1;
  }

  const Mode kModes[] = {{"base mode", IDC_MODE_SINGLE, ""},
                         {"add-on mode", IDC_MODE_CRYPTIC_SINGLE, " -ini cryptic.ini"}};
  std::printf("pairs                 %d\n", pairs);
  for (const Mode& mode : kModes) {
    if (driver::Click(dialog, mode.button) != driver::Reply::kReturned) {
      std::fprintf(stderr, "play_bench: the mode could not be chosen\n");
      return 1;
    }
    const std::string line = folder.BloodExe() + mode.extra;
    std::vector<double> plays, floors, ratios;
    double warmUp = 0;
    if (!TimePlay(dialog, folder, warmUp) || !TimeDirectStart(line, folder, warmUp)) {
      std::fprintf(stderr, "play_bench: the game did not start\n");
      return 1;
    }
    for (int pair = 0; pair < pairs; ++pair) {
      double play = 0;
      double floor = 0;
      const bool ok = pair % 2 == 0
                          ? TimePlay(dialog, folder, play) && TimeDirectStart(line, folder, floor)
                          : TimeDirectStart(line, folder, floor) && TimePlay(dialog, folder, play);
      if (!ok) {
        std::fprintf(stderr, "play_bench: pair %d did not complete\n", pair + 1);
        return 1;
      }
      plays.push_back(play);
      floors.push_back(floor);
      ratios.push_back(play / floor);
    }
    std::printf("%-12s Play     median %7.1f ms\n", mode.name, bench::Median(plays));
    std::printf("%-12s floor    median %7.1f ms\n", mode.name, bench::Median(floors));
    const double ratio = bench::Median(ratios);
    std::printf("%-12s ratio    median %7.3f   (target <= %.2f: %s)\n", mode.name, ratio,
                kPlayTarget, ratio <= kPlayTarget ? "met" : "NOT met");
  }
  PostMessageA(dialog, WM_CLOSE, 0, 0);
  if (!quenthra.WaitForExit(driver::Duration{10'000})) {
    quenthra.Kill();
  }
  return folder.ReadArt() == driver::RestLayout() ? 0 : 1;
}
