#!/usr/bin/env bash
# Plays the whole game headless from an empty home with the autoplay bot and writes what it
# measured, one line per level, to bot-times.txt beside this script (or to the file given).
#   data/levels/bot-times.sh [OUTPUT] [HEADLESS]
# HEADLESS defaults to build-rel/game/jadewander-headless (a Release build with the data pack).
# JW_SEED=N starts the game's random source at N, which plays another game.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${1:-$here/bot-times.txt}
headless=${2:-$root/build-rel/game/jadewander-headless}
[ -x "$headless" ] || { echo "no headless program at $headless" >&2; exit 1; }

home=$(mktemp -d)
log=$(mktemp)
trap 'rm -rf "$home" "$log"' EXIT
seed=()
[ -n "${JW_SEED:-}" ] && seed=(--seed "$JW_SEED")
# The bot ends the run on the menu after the ending story; the frame limit guards a run that
# waits somewhere for ever, the level budget leaves room for replays.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  timeout 900 "$headless" --home "$home" --autoplay --levels 100 --frames 900000 "${seed[@]}" \
  >"$log" 2>&1 || true

{
  echo "# Measured by bot-times.sh${JW_SEED:+ with seed $JW_SEED}: one pass of the autoplay bot from an empty home."
  echo "# level used-s level-s medal tools gathered (the gold medal's bonus included): fruit flower potion goldtile spider"
  awk '
    # level 1-4 won in 20 s of 200 medal gold tools 3 gathered fruit 139.0 flower 0.0
    #   potion 0.0 goldtile 4.0 spider 0.0 bonus fruit 7
    /^level [0-9]+-[0-9]+ (won|lost)/ {
      split($2, il, "-")
      g["fruit"] = $15; g["flower"] = $17; g["potion"] = $19; g["goldtile"] = $21
      g["spider"] = $23
      if ($3 == "won") g[$25] += $26
      medal = $3 == "won" ? $10 : "lost"
      printf "%d-%02d %4d %4d %-6s %3d %8.1f %7.1f %5.1f %6.1f %5.1f\n", il[1], il[2], $5, $8,
             medal, $12, g["fruit"], g["flower"], g["potion"], g["goldtile"], g["spider"]
      next
    }
    /^bought / { print "# " $0 }
    /^ending reached/ { print "# " $0 }
  ' "$log"
} >"$out"
echo "wrote $out"
