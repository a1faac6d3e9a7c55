#!/usr/bin/env bash
# Installs what the build needs, builds everything with AddressSanitizer and UBSan and runs
# every test through CTest with no display. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
source .ci/setup.sh

jw_install_packages "${JW_GAME_PACKAGES[@]}" "${JW_TEST_PACKAGES[@]}"
# Leak checks stay on; only the named third-party caches are excused.
export LSAN_OPTIONS="suppressions=$PWD/.ci/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DJW_SANITIZE=ON \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build build-asan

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

cd build-asan
ctest --output-on-failure -j"$(nproc)"
