#!/usr/bin/env bash
# The whole test suite, from a fresh clone:
#   1. the packages it needs (scripts/install-deps.sh)
#   2. the native build and its unit tests              build/native
#   3. the same with AddressSanitizer and UBSan          build/native-asan
#   4. the fuzz targets, each for a few seconds          build/fuzz
#   5. the Windows build, as it ships, and its unit and
#      end-to-end tests under Wine in a private X display  build/win32
#   6. the release zip, from a build of the program alone,
#      holding the very program the tests ran             build/release
# Without the packages nothing can run; after them, every stage runs even when
# an earlier one failed, so that one run shows everything that is wrong; the
# exit status is non-zero if anything failed.
# QUENTHRA_BUILD_ROOT puts the five build folders somewhere else than build/.
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_root=${QUENTHRA_BUILD_ROOT:-$root/build}
jobs=$(nproc)
failed=()
summary=()

source "$root/scripts/lib/wine-session.sh"
trap wine_session_end EXIT
trap 'exit 1' INT TERM HUP

stage() {
  echo
  echo "=== $*"
}

build() {
  local dir=$1
  shift
  cmake -S "$root" -B "$dir" "$@" </dev/null && cmake --build "$dir" -j"$jobs" </dev/null
}

# Runs CTest in a build folder and keeps its summary lines for the end.
run_tests() {
  local name=$1 dir=$2 output status
  output=$(mktemp)
  ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout 300 </dev/null 2>&1 |
    tee "$output"
  status=${PIPESTATUS[0]}
  while IFS= read -r line; do
    summary+=("$name: $line")
  done < <(grep -E 'tests passed|tests failed|No tests were found|Total Test time' "$output")
  rm -f "$output"
  if ((status != 0)); then
    failed+=("$name tests")
  fi
}

stage "Packages"
if ! "$root/scripts/install-deps.sh"; then
  echo "test.sh: the packages could not be installed" >&2
  exit 1
fi

stage "Native build"
if build "$build_root/native"; then
  run_tests native "$build_root/native"
else
  failed+=("native build")
fi

stage "Native build with sanitizers"
if build "$build_root/native-asan" -DQUENTHRA_SANITIZE=ON; then
  run_tests native-asan "$build_root/native-asan"
else
  failed+=("sanitizer build")
fi

stage "Fuzzing"
# A short, bounded run of each fuzz target with clang's libFuzzer, after
# replaying every crash input kept from earlier runs. A new crash input is
# written next to those, so that it stays a regression case once committed.
# Each target by its name after fuzz_, which also names its folder of kept
# crash inputs.
fuzz_targets=(compose game_directory swap_journal)
fuzz() {
  local target=$1
  local program=$fuzz_dir/tests/fuzz/fuzz_$target
  local kept=$root/tests/fuzz/regressions/$target
  local corpus=$fuzz_dir/corpus/$target
  local log=$fuzz_dir/fuzz_$target.log
  mkdir -p "$kept" "$corpus"
  if ! "$program" -runs=0 "$kept" </dev/null >"$log" 2>&1; then
    cat "$log"
    echo "fuzz_$target: a kept crash input in $kept fails again"
    return 1
  fi
  "$program" -max_total_time="${QUENTHRA_FUZZ_SECONDS:-10}" -artifact_prefix="$kept/" \
    "$corpus" "$kept" </dev/null >"$log" 2>&1
  local status=$?
  tail -n 1 "$log" | sed "s/^/fuzz_$target: /"
  ((status == 0)) || { cat "$log"; echo "fuzz_$target: the crash input is kept in $kept"; }
  return $status
}

fuzz_dir=$build_root/fuzz
if cmake -S "$root" -B "$fuzz_dir" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
     -DQUENTHRA_FUZZ=ON -DQUENTHRA_SANITIZE=ON </dev/null >/dev/null &&
   cmake --build "$fuzz_dir" -j"$jobs" --target "${fuzz_targets[@]/#/fuzz_}" </dev/null; then
  for target in "${fuzz_targets[@]}"; do
    fuzz "$target" || failed+=("fuzzing $target")
  done
else
  failed+=("fuzz build")
fi

stage "Windows build"
windows_built=false
if build "$build_root/win32" --toolchain "$root/cmake/mingw-i686.cmake" -DCMAKE_BUILD_TYPE=Release; then
  windows_built=true
  stage "Windows tests under Wine"
  if wine_session_start; then
    run_tests win32 "$build_root/win32"
  else
    failed+=("Wine session")
  fi
  wine_session_end
else
  failed+=("Windows build")
fi

stage "Release zip"
# Built apart, with no tests, as the read-me says; the program it holds must
# be, byte for byte, the one the Windows tests started.
release_dir=$build_root/release
rm -f "$release_dir"/quenthra-*-win32.zip
if cmake -S "$root" -B "$release_dir" --toolchain "$root/cmake/mingw-i686.cmake" \
     -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF </dev/null >/dev/null &&
   cmake --build "$release_dir" -j"$jobs" --target package </dev/null; then
  zips=("$release_dir"/quenthra-*-win32.zip)
  unpacked=$(mktemp -d)
  if ! (cd "$unpacked" && cmake -E tar xf "${zips[0]}"); then
    failed+=("release zip unpacking")
  elif $windows_built && ! cmp "$unpacked/quenthra.exe" "$build_root/win32/ui/quenthra.exe"; then
    failed+=("release zip: not the program the tests ran")
  else
    summary+=("release zip: ${zips[0]##*/}, $(stat -c %s "$unpacked/quenthra.exe") bytes of quenthra.exe")
  fi
  rm -rf "$unpacked"
else
  failed+=("release zip")
fi

stage "Summary"
printf '%s\n' "${summary[@]}"
if ((${#failed[@]} > 0)); then
  printf 'FAILED: %s\n' "${failed[@]}"
  exit 1
fi
echo "All tests passed."
