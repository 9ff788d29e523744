// What the benchmarks share: a clock in milliseconds and the median.
#ifndef QUENTHRA_BENCH_TIMING_H
#define QUENTHRA_BENCH_TIMING_H

#include <windows.h>

#include <algorithm>
#include <vector>

namespace bench {

// Between two timings: Wine clears away what is left of a process after
// its handle has told of its end, and that work would otherwise fall into
// the next timing. A player's next start or click comes later still.
inline void Settle() { Sleep(100); }

inline double Now() {
  static const double frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return static_cast<double>(counter.QuadPart) * 1000.0 / frequency;
}

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace bench

#endif
