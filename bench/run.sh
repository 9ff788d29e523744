#!/usr/bin/env bash
# Benchmarks under Wine, on a private X display: start-up and footprint of
# quenthra.exe against the floor program, then Play's latency against the
# same click in the floor program, which starts the game directly. Not a
# test: it reports, never fails on a slow machine. PAIRS (default 15) sets
# how many alternating pairs, or rounds, each times.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${QUENTHRA_BUILD_ROOT:-$root/build}/win32

bash "$root/scripts/install-deps.sh"
# The release build, as it ships: it links quenthra.exe without symbols.
cmake -S "$root" -B "$build" --toolchain "$root/cmake/mingw-i686.cmake" \
  -DCMAKE_BUILD_TYPE=Release </dev/null >/dev/null
cmake --build "$build" -j"$(nproc)" --target quenthra quenthra_floor startup_bench play_bench \
  </dev/null >/dev/null

source "$root/scripts/lib/wine-session.sh"
trap wine_session_end EXIT
trap 'exit 1' INT TERM HUP
wine_session_start
wine "$build/bench/startup_bench.exe" "$build/ui/quenthra.exe" "$build/bench/floor.exe" \
  "${PAIRS:-15}" </dev/null | tr -d '\r'
wine "$build/bench/play_bench.exe" "$build/ui/quenthra.exe" "$build/bench/floor.exe" \
  "${PAIRS:-15}" </dev/null | tr -d '\r'
