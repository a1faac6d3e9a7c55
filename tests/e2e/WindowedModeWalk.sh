#!/usr/bin/env bash
# The real program under a window manager (openbox) on an Xvfb screen that lists none of the
# wanted modes: it starts in full screen at the screen's size; windowed from the options it is
# an 800 x 600 window with its frame, not kept above the others, inside the work area; full
# screen and windowed again from the options, it comes back the same at the same place.
#
#   WindowedModeWalk.sh GAME_DIR OUT_DIR
set -euo pipefail

game_dir=$1
out_dir=$2
screen_w=1920
screen_h=1080
for tool in Xvfb openbox xdotool xwininfo xprop import; do
  command -v "$tool" >/dev/null || { echo "missing $tool (test.sh installs it)" >&2; exit 1; }
done
mkdir -p "$out_dir"
rm -f "$out_dir"/*.png
work=$(mktemp -d)
source "$(dirname "$0")/XSession.sh"
fail() {
  echo "$*" >&2
  cat "$work/game.log" >&2 2>/dev/null || true
  exit 1
}

start_xvfb "${screen_w}x${screen_h}"
start_window_manager openbox
start_game "$game_dir"

window=""
for _ in $(seq 200); do
  window=$(xdotool search --name '^Jadewander$' 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended at start"
  sleep 0.1
done
[ -n "$window" ] || fail "no game window"

# geometry: the client area's x y width height on the screen.
geometry() {
  xwininfo -id "$window" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}
extents() { xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ','; }
above() { xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
full_screen() { [ "$(geometry)" = "0 0 $screen_w $screen_h" ]; }
windowed() { [ "$(geometry | cut -d' ' -f3-)" = "800 600" ]; }
# until SECONDS CONDITION: waits for it.
until_true() {
  local tenths=$(($1 * 10))
  shift
  for _ in $(seq "$tenths"); do
    "$@" && return 0
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended"
    sleep 0.1
  done
  return 1
}
# click X Y: a left click at game-screen coordinates, through the window's picture placement.
click() {
  local x y w h px py
  read -r x y w h < <(geometry)
  read -r px py < <(awk -v x="$x" -v y="$y" -v w="$w" -v h="$h" -v gx="$1" -v gy="$2" 'BEGIN {
    s = w / 1366; if (h / 768 < s) s = h / 768
    printf "%d %d\n", x + (w - 1366 * s) / 2 + gx * s + 0.5, y + (h - 768 * s) / 2 + gy * s + 0.5 }')
  xdotool mousemove "$px" "$py"
  sleep 0.3
  xdotool click 1
}
# The options' full-screen box, their OK, then OK on the question that follows.
switch_from_options() {
  click 1184 548
  sleep 3
  click 512 352
  sleep 1
  click 761 405
  sleep 3
  click 597 449
}
# A window with its frame, not above the others, wholly inside the work area.
check_windowed() {
  local x y w h l r t b wa_x wa_y wa_w wa_h
  read -r x y w h < <(geometry)
  read -r l r t b < <(extents)
  read -r wa_x wa_y wa_w wa_h _ < <(xprop -root _NET_WORKAREA | sed -n 's/.*= //p' | tr -d ',')
  [ "$t" -gt 0 ] || fail "windowed without its frame (extents $l $r $t $b)"
  ! above || fail "the window is still kept above the others"
  [ $((x - l)) -ge "$wa_x" ] && [ $((y - t)) -ge "$wa_y" ] &&
    [ $((x + w + r)) -le $((wa_x + wa_w)) ] && [ $((y + h + b)) -le $((wa_y + wa_h)) ] ||
    fail "the window ($x $y $w $h, frame $l $r $t $b) leaves the work area ${wa_w}x${wa_h}"
}

until_true 30 full_screen || fail "the game did not start in full screen: $(geometry)"
# The splash, a new player, the story skipped: the menu.
sleep 6
for _ in $(seq 20); do
  click 683 384
  sleep 3
  xdotool type --delay 60 tester
  xdotool key Return
  sleep 5
  find "$work/data" -type f -iname '*tester*' | grep -q . && break
done
find "$work/data" -type f -iname '*tester*' | grep -q . || fail "no player was added"
click 1300 745
sleep 4

switch_from_options
until_true 20 windowed || fail "not windowed at 800 x 600 after the options: $(geometry)"
sleep 1
import -window root "$out_dir/01-windowed.png"
check_windowed
first=$(geometry)

switch_from_options
until_true 20 full_screen || fail "not back in full screen: $(geometry)"
above || fail "the full-screen window is not above the others"
import -window root "$out_dir/02-full-screen.png"

switch_from_options
until_true 20 windowed || fail "not windowed again: $(geometry)"
sleep 1
import -window root "$out_dir/03-windowed-again.png"
check_windowed
[ "$(geometry)" = "$first" ] || fail "the window came back at $(geometry), not at $first"
echo "windowed mode walk passed"
