#!/usr/bin/env bash
# Installs what the build needs, builds Jadewander in Release, generates the data pack and
# starts the game.
set -euo pipefail
cd "$(dirname "$0")"
source .ci/setup.sh

jw_install_packages
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build
jw_build_datapack build

if [ -x build/game/jadewander ]; then
  exec build/game/jadewander "$@"
fi
echo "The game program is not part of this build yet (build/game/jadewander)." >&2
exit 1
