#!/usr/bin/env bash
# Installs what the game needs, builds the game, the headless driver and the data pack in
# Release (no tests, benchmarks or fuzzers: ./test.sh builds those) and starts the game.
set -euo pipefail
cd "$(dirname "$0")"
source .ci/setup.sh

jw_install_packages "${JW_GAME_PACKAGES[@]}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DJW_TESTS=OFF -DJW_BENCH=OFF
cmake --build build --target jadewander jadewander-headless datapack
exec build/game/jadewander "$@"
