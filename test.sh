#!/usr/bin/env bash
# Installs what the build needs, builds everything with AddressSanitizer and UBSan and runs
# every test through CTest with no display; beside it, the Windows cross build
# (packaging/windows/build.sh, its libraries cached in build-win64/deps) and its tests under Wine.
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
source .ci/setup.sh

jw_install_packages "${JW_GAME_PACKAGES[@]}" "${JW_TEST_PACKAGES[@]}" "${JW_WINDOWS_PACKAGES[@]}"
# Leak checks stay on; only the named third-party caches are excused.
export LSAN_OPTIONS="suppressions=$PWD/.ci/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DJW_SANITIZE=ON \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
# The Windows libraries, programs and test programs build at a lower priority meanwhile.
mkdir -p build-win64
(
  started=$(date +%s)
  JW_WIN_JOBS=$(( ($(nproc) + 1) / 2 )) nice -n 5 packaging/windows/build.sh --libs --game --tests
  echo "windows: built in $(( $(date +%s) - started )) s"
) >build-win64/build.log 2>&1 &
win_pid=$!
cmake --build build-asan
if ! wait "$win_pid"; then
  tail -n 60 build-win64/build.log >&2
  echo "The Windows build failed (build-win64/build.log)." >&2
  exit 1
fi
# Its data pack is the one just generated; the Wine whole-game run is compared with this
# build's Linux driver.
JW_WIN_HOST_BUILD=build-asan \
  packaging/windows/build.sh --package >>build-win64/build.log 2>&1 ||
  { tail -n 30 build-win64/build.log >&2; exit 1; }

# Tests never touch the real home folder and never open a window or a sound device.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/data" "$scratch/config" "$scratch/runtime"
chmod 700 "$scratch/runtime"
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config"
export XDG_RUNTIME_DIR="$scratch/runtime"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_BATCHING=1
unset DISPLAY WAYLAND_DISPLAY
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=0}"

# The Wine tests at a lower priority beside the Linux ones (the real-window walks keep their
# pace); their log is build-win64/wine-tests.log.
(cd build-win64/game-build && nice -n 10 ctest -L wine -j4 --output-on-failure) \
  >build-win64/wine-tests.log 2>&1 &
wine_pid=$!

cd build-asan
linux_status=0
ctest --output-on-failure -j"$(nproc)" || linux_status=$?
cd ..
wine_status=0
wait "$wine_pid" || wine_status=$?
# The Windows part's own times, each spent beside the Linux part's.
grep -E '^windows: (built in|libraries built)' build-win64/build.log || true
grep -E '^(Total Test time|[0-9]+% tests passed)' build-win64/wine-tests.log | sed 's/^/Wine tests: /' || true
if [ "$wine_status" -ne 0 ]; then
  grep -E 'FAIL|Failed|\*\*\*' build-win64/wine-tests.log | tail -n 40 >&2
  echo "Wine tests failed (build-win64/wine-tests.log)." >&2
fi
[ "$linux_status" -eq 0 ] && [ "$wine_status" -eq 0 ]
