#!/usr/bin/env bash
# Installs what the build needs, builds everything with AddressSanitizer and UBSan (-Werror)
# and runs every test through CTest with no display; beside it, the Windows cross build
# (packaging/windows/build.sh, its libraries cached in build-win64/deps) and its tests under
# Wine. Exits non-zero on any failure.
#
# The work overlaps so that the cores are busy and the waiting is done beside the work:
#  - the Windows libraries and programs build from the start;
#  - the game, its data pack and the headless driver build first; the real-window checks
#    (each on an Xvfb of its own, mostly waiting on what the screen shows) start on them while
#    the tests build, at a lower priority than the checks;
#  - the Linux tests start once they are built, the longest first; the Wine tests once the
#    Windows build is packed with that pack, beside them.
# Logs: build-asan/real-window.log, build-win64/build.log and build-win64/wine-tests.log.
set -euo pipefail
cd "$(dirname "$0")"
source .ci/setup.sh

jw_install_packages "${JW_GAME_PACKAGES[@]}" "${JW_TEST_PACKAGES[@]}" "${JW_WINDOWS_PACKAGES[@]}"
# The builds and the Wine prefixes take some 6 GB at their peak.
free_kb=$(df -Pk . | awk 'NR == 2 { print $4 }')
if [ "${free_kb:-0}" -lt $((8 * 1024 * 1024)) ]; then
  echo "test.sh: warning: only $((free_kb / 1024)) MB free here; the build and its tests need about 6 GB" >&2
fi
started=$(date +%s)
say() { echo "test.sh: $(($(date +%s) - started)) s: $*"; }
jobs=$(nproc)

scratch=$(mktemp -d)
# Kills what is still running of the background parts, then removes the scratch folder.
background=()
kill_tree() {
  local child
  for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do kill_tree "$child"; done
  kill "$1" 2>/dev/null || true
}
end() {
  local p
  for p in "${background[@]}"; do
    kill -0 "$p" 2>/dev/null && kill_tree "$p"
  done
  rm -rf "$scratch"
}
trap end EXIT

# Leak checks stay on; only the named third-party caches are excused.
export LSAN_OPTIONS="suppressions=$PWD/.ci/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The tests' environment: they never touch the real home folder and never open a window or a
# sound device (the real-window checks start their own Xvfb).
test_env() {
  mkdir -p "$scratch/home" "$scratch/data" "$scratch/config" "$scratch/runtime"
  chmod 700 "$scratch/runtime"
  export HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config"
  export XDG_RUNTIME_DIR="$scratch/runtime" XDG_CACHE_HOME="$scratch/home/.cache"
  export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_BATCHING=1
  unset DISPLAY WAYLAND_DISPLAY
  export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=0}"
}

# The Windows part: the libraries, the programs and the test programs; then, once the Linux
# build has made the pack and its headless driver, the zip and the Wine tests.
mkdir -p build-win64
rm -f build-win64/wine-tests.log
(
  # The libraries at the Linux build's priority (SDL's configure is long and on one core),
  # the rest at the lower one the script gives its own builds.
  JW_WIN_JOBS="$jobs" nice -n 5 packaging/windows/build.sh --libs --game --tests
  echo "windows: built at $(($(date +%s) - started)) s"
  until [ -e "$scratch/pack-made" ]; do sleep 1; done
  JW_WIN_HOST_BUILD=build-asan packaging/windows/build.sh --package
  echo "windows: packed at $(($(date +%s) - started)) s"
  test_env
  cd build-win64/game-build
  nice -n 10 ctest -L wine -j4 --output-on-failure >../wine-tests.log 2>&1
) >build-win64/build.log 2>&1 &
windows_pid=$!
background+=("$windows_pid")

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DJW_SANITIZE=ON \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
# What the real-window checks and the Windows package need.
cmake --build build-asan --target real_window_programs jadewander-headless jw_icon
touch "$scratch/pack-made"
say "the game, its pack and the window check built"
(
  test_env
  cd build-asan/tests/real-window
  ctest -j"$jobs" --output-on-failure
) >build-asan/real-window.log 2>&1 &
window_pid=$!
background+=("$window_pid")

nice -n 5 cmake --build build-asan
say "the Linux build done"
test_env
linux_status=0
(cd build-asan && ctest -LE real_window -j"$jobs" --output-on-failure) || linux_status=$?
say "the Linux tests done"

window_status=0
wait "$window_pid" || window_status=$?
say "the real-window checks done"
grep -E '^ *[0-9]+/[0-9]+ Test' build-asan/real-window.log | sed 's/^/real window: /' || true
if [ "$window_status" -ne 0 ]; then
  sed -n '/tests passed/,$p' build-asan/real-window.log >&2
  echo "Real-window checks failed (build-asan/real-window.log)." >&2
fi

windows_status=0
wait "$windows_pid" || windows_status=$?
say "the Windows part done"
grep -E '^windows: ' build-win64/build.log || true
if [ ! -s build-win64/wine-tests.log ]; then
  tail -n 60 build-win64/build.log >&2
  echo "The Windows build failed (build-win64/build.log)." >&2
  windows_status=1
else
  grep -E '^(Total Test time|[0-9]+% tests passed)' build-win64/wine-tests.log |
    sed 's/^/Wine tests: /' || true
  if [ "$windows_status" -ne 0 ]; then
    grep -E 'FAIL|Failed|\*\*\*' build-win64/wine-tests.log | tail -n 40 >&2
    echo "Wine tests failed (build-win64/wine-tests.log)." >&2
  fi
fi
[ "$linux_status" -eq 0 ] && [ "$window_status" -eq 0 ] && [ "$windows_status" -eq 0 ]
