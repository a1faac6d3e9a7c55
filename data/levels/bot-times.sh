#!/usr/bin/env bash
# Plays the whole game headless from an empty home with the autoplay bot and writes what it
# measured, one line per level, to bot-times.txt beside this script (or to the file given).
#   data/levels/bot-times.sh [OUTPUT] [HEADLESS]
# HEADLESS defaults to build-rel/game/jadewander-headless (a Release build with the data pack).
# JW_AUTOPLAY_DELAY=N delays the bot's first click by N frames, which plays another game.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${1:-$here/bot-times.txt}
headless=${2:-$root/build-rel/game/jadewander-headless}
[ -x "$headless" ] || { echo "no headless program at $headless" >&2; exit 1; }

home=$(mktemp -d)
log=$(mktemp)
trap 'rm -rf "$home" "$log"' EXIT
# The bot stops after its 74th level; the timeout guards a run that hangs in a menu.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  timeout 900 "$headless" --home "$home" --autoplay --levels 74 >"$log" 2>&1 || true

{
  echo "# Measured by bot-times.sh: one pass of the autoplay bot from an empty home."
  echo "# level used-s level-s medal tools gathered: fruit flower potion goldtile spider"
  awk '
    /^level [0-9]+-[0-9]+ won/ {
      split($2, il, "-")
      printf "%d-%02d %4d %4d %-6s %3d %8s %7s %5s %6s %5s\n", il[1], il[2], $5, $8, $10, $12,
             $14, $15, $16, $17, $18
      next
    }
    /^level [0-9]+-[0-9]+ lost/ {
      split($2, il, "-")
      printf "%d-%02d %4d %4d lost     needs%s\n", il[1], il[2], $5, $8,
             substr($0, index($0, "needs") + 5)
      next
    }
    /^bought / { print "# " $0 }
    /^ending reached/ { print "# " $0 }
  ' "$log"
} >"$out"
echo "wrote $out"
