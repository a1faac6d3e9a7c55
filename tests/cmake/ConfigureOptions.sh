#!/usr/bin/env bash
# The option sets the README names configure on this machine, each in a folder of its own: a
# native build without the data pack's generator, the installing build without tests or
# benchmarks, and the fuzzers with clang.
#
#   ConfigureOptions.sh SOURCE_DIR
set -uo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
configure() {
  local name=$1
  shift
  if "$@" -S "$src" -B "$work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release >"$work/$name.log" 2>&1
  then
    echo "configures: $name"
  else
    echo "does not configure: $name" >&2
    grep -A8 'CMake Error' "$work/$name.log" >&2
    failed=1
  fi
}
configure without-the-pack cmake -DJW_DATAPACK=OFF
configure to-install cmake -DJW_TESTS=OFF -DJW_BENCH=OFF
if command -v clang++ >/dev/null; then
  configure fuzzers env CC=clang CXX=clang++ cmake -DJW_FUZZ=ON -DJW_SANITIZE=ON -DJW_TESTS=OFF
fi
exit "$failed"
