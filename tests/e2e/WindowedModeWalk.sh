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

start_xvfb "${screen_w}x${screen_h}"
start_window_manager openbox
start_game "$game_dir"
game_window 60

# geometry: the client area's x y width height on the screen.
geometry() {
  xwininfo -id "$window" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}
extents() { xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ','; }
above() { xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
full_screen() { [ "$(geometry)" = "0 0 $screen_w $screen_h" ]; }
windowed() { [ "$(geometry | cut -d' ' -f3-)" = "800 600" ]; }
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
# The options' full-screen box, their OK, then Yes on the question that follows; the screen
# is checked only once the window's mode changed.
switch_from_options() {
  step options 3 click 1184 548
  click 512 352
  sleep 1
  step question 2 click 761 405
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

within 30 full_screen || fail "the game did not start in full screen: $(geometry)"
# The splash, a new player, the story skipped: the menu.
sleep 7.5
keep splash
limit=600 step name-entry 3 click 683 384
xdotool type --delay 60 tester
once=1 step opening-story 5 xdotool key Return
step menu 4 click 1300 745

switch_from_options
within 60 windowed || fail "not windowed at 800 x 600 after the options: $(geometry)"
# The changes that count are those of the window's picture now.
picture_area=$((800 * 600))
sleep 1
keep windowed
check_windowed
first=$(geometry)

switch_from_options
within 60 full_screen || fail "not back in full screen: $(geometry)"
unset picture_area
above || fail "the full-screen window is not above the others"
sleep 1
keep full-screen

switch_from_options
within 60 windowed || fail "not windowed again: $(geometry)"
picture_area=$((800 * 600))
sleep 1
keep windowed-again
check_windowed
[ "$(geometry)" = "$first" ] || fail "the window came back at $(geometry), not at $first"
find "$work/data" -type f -iname '*tester*' | grep -q . || fail "no player was added"
say "windowed mode walk passed"
