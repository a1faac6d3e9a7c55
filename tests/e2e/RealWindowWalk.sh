#!/usr/bin/env bash
# The real program in a real X window: starts its own Xvfb with one screen size (no preferred
# display mode among its modes), clicks through the front end with xdotool, into a level and
# back out, and leaves by the menu's Exit. A screenshot of every scene it passes lands in
# OUT_DIR. Fails when the window does not take the screen's size, when a click does not change
# what the screen shows, or when the program does not end cleanly.
#
#   RealWindowWalk.sh GAME_DIR OUT_DIR [WIDTH HEIGHT]
set -euo pipefail

game_dir=$1
out_dir=$2
screen_w=${3:-1920}
screen_h=${4:-1080}

for tool in Xvfb xdotool import compare; do
  command -v "$tool" >/dev/null || { echo "missing $tool (test.sh installs it)" >&2; exit 1; }
done

mkdir -p "$out_dir"
rm -f "$out_dir"/*.png
work=$(mktemp -d)
source "$(dirname "$0")/XSession.sh"
start_xvfb "${screen_w}x${screen_h}"
start_game "$game_dir"

game_window 60

# The picture's placement on this screen: one scale for both axes, centred.
read -r scale left top < <(awk -v w="$screen_w" -v h="$screen_h" 'BEGIN {
  s = w / 1366; if (h / 768 < s) s = h / 768
  printf "%.9f %d %d\n", s, int((w - 1366 * s) / 2 + 0.5), int((h - 768 * s) / 2 + 0.5) }')
# at OFFSET GAME_COORD: the screen coordinate of a game-screen coordinate.
at() { awk -v o="$1" -v c="$2" -v s="$scale" 'BEGIN { printf "%d\n", int(o + c * s + 0.5) }'; }

# click X Y: a left click at game-screen coordinates, through the picture's placement.
click() {
  local x y
  x=$(at "$left" "$1")
  y=$(at "$top" "$2")
  xdotool mousemove "$x" "$y"
  sleep 0.3
  xdotool click 1
}
# bars: the strips outside the picture are black and the picture's own edge rows are not, so
# the picture keeps its aspect (checked on a screen whose shape leaves bars).
bars() {
  local pw ph strips=() edges=() s
  pw=$(at 0 1366)
  ph=$(at 0 768)
  if [ "$top" -gt 1 ]; then
    strips+=("${screen_w}x$((top - 1))+0+0" "${screen_w}x$((top - 1))+0+$((top + ph + 1))")
    edges+=("${pw}x2+${left}+$((top + 2))" "${pw}x2+${left}+$((top + ph - 4))")
  fi
  if [ "$left" -gt 1 ]; then
    strips+=("$((left - 1))x${screen_h}+0+0" "$((left - 1))x${screen_h}+$((left + pw + 1))+0")
    edges+=("2x${ph}+$((left + 2))+${top}" "2x${ph}+$((left + pw - 4))+${top}")
  fi
  for s in "${strips[@]}"; do
    [ "$(convert "$last" -crop "$s" +repage -format '%[fx:maxima]' info:)" = 0 ] ||
      fail "the bar $s is not black in $last"
  done
  for s in "${edges[@]}"; do
    [ "$(convert "$last" -crop "$s" +repage -format '%[fx:maxima]' info:)" != 0 ] ||
      fail "the picture's edge $s is black in $last"
  done
}
type_text() { xdotool type --delay 60 "$1"; }
key() { xdotool key "$1"; }

# The window fills the screen: the desktop's size, as no preferred mode exists.
geometry() { xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p'; }
fills_screen() { [ "$(geometry)" = "${screen_w}x${screen_h}" ]; }
within 30 fills_screen || fail "the window is $(geometry), not the screen's ${screen_w}x${screen_h}"

# The logos, then the splash while the pictures load; how long that takes depends on the
# machine, so "Click to begin" is clicked again until the name entry shows.
sleep 1.5
keep logos
sleep 6
keep splash
limit=600 step name-entry 3 click 683 384
type_text tester
# A new player's opening story: it moves all the time, so it is shot once it shows, and
# skipped.
once=1 step opening-story 5 key Return
step menu 4 click 1300 745    # the story's Skip button
bars
step options 3 click 1184 548
step credits 3 click 566 405
step menu-after-credits 4 click 649 540
step high-scores 3 click 1184 594
step menu-after-scores 3 click 649 540
step help 3 click 1184 640
step menu-after-help 3 click 683 687
step map 4 click 1184 361
step level 8 click 1282 702
step in-game-menu 3 click 153 29
step quit-level-confirm 3 click 682 533
step back-in-menu 6 click 597 449      # Yes: the level is left
step exit-confirm 3 click 1184 707
# OK on the quit question ends the program, cleanly.
click 597 449
ended_cleanly 60
# The player the walk created was saved.
find "$work/data" -type f -iname '*tester*' | grep -q . ||
  fail "no save of the new player under $work/data: $(find "$work/data")"
say "walked ${shot_no} scenes at ${screen_w}x${screen_h}; screenshots in $out_dir"
