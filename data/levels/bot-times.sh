#!/usr/bin/env bash
# Plays the whole game headless from an empty home with the autoplay bot and writes what it
# measured, one line per level, to bot-times.txt beside this script (or to the file given).
#   data/levels/bot-times.sh [OUTPUT] [HEADLESS]
# HEADLESS defaults to build-rel/game/jadewander-headless (a Release build with the data pack).
# JW_SEED=N starts the game's random source at N, which plays another game.
# JW_PACE=person plays at a person's pace (the bot's default is fast); JW_THINK=SECONDS sets the
# person's median thought before an action (3 by default) and implies the person's pace.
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
[ -n "${JW_PACE:-}" ] && seed+=(--pace "$JW_PACE")
[ -n "${JW_THINK:-}" ] && seed+=(--think "$JW_THINK")
# The bot ends the run on the menu after the ending story; the frame limit guards a run that
# waits somewhere for ever, the level budget leaves room for replays.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  timeout 1800 "$headless" --home "$home" --autoplay --levels 200 --frames 3000000 "${seed[@]}" \
  >"$log" 2>&1 || true

{
  echo "# Measured by bot-times.sh${JW_SEED:+ with seed $JW_SEED}${JW_PACE:+ at the $JW_PACE pace}${JW_THINK:+ with $JW_THINK s of thought}: one pass of the autoplay bot from an empty home."
  echo "# level used-s level-s medal tools gathered (the gold medal's bonus apart): fruit flower potion goldtile spider, bonus kind count"
  awk '
    # level 1-4 won in 20 s of 200 medal gold tools 3 gathered fruit 139.0 flower 0.0
    #   potion 0.0 goldtile 4.0 spider 0.0 bonus fruit 7
    # played 3-5 for 412 s: the time at the person pace, past the level time too
    /^played [0-9]+-[0-9]+ for/ { played = $4; next }
    /^level [0-9]+-[0-9]+ (won|lost)/ {
      used = $5
      if (played != "" && used >= $8 && played > used) used = played
      played = ""
      split($2, il, "-")
      g["fruit"] = $15; g["flower"] = $17; g["potion"] = $19; g["goldtile"] = $21
      g["spider"] = $23
      medal = $3 == "won" ? $10 : "lost"
      printf "%d-%02d %4d %4d %-6s %3d %8.1f %7.1f %5.1f %6.1f %5.1f %-8s %3d\n", il[1], il[2],
             used, $8, medal, $12, g["fruit"], g["flower"], g["potion"], g["goldtile"], g["spider"],
             $25, $26
      next
    }
    /^bought / { print "# " $0 }
    /^gave up/ { print "# " $0 }
    /^ending reached/ { print "# " $0 }
    # The headless clock moves 30 ms a frame.
    /^frame [0-9]+ scene gsEndingStory/ { printf "# game time %d s to the ending\n", $2 * 0.03 }
  ' "$log"
} >"$out"
echo "wrote $out"
