#!/usr/bin/env bash
# A message box over the full-screen window, on its own Xvfb (with a window manager when one is
# named): the box shows over the game's picture; SIGTERM to the program while it is open ends
# the program and the box; a kill -9 of the program ends the box's process too; SIGTERM to the
# box's process closes it and the program goes on.
#
#   MessageBoxOverFullScreen.sh WINDOW_CHECK OUT_DIR [WINDOW_MANAGER]
set -euo pipefail

check=$1
out_dir=$2
wm=${3:-}
for tool in Xvfb xwininfo xprop import convert; do
  command -v "$tool" >/dev/null || { echo "missing $tool (test.sh installs it)" >&2; exit 1; }
done
mkdir -p "$out_dir"
work=$(mktemp -d)
source "$(dirname "$0")/XSession.sh"
fail() {
  echo "${SECONDS} s: $*" >&2
  x_state
  cat "$work/check.log" >&2 2>/dev/null || true
  exit 1
}

start_xvfb 1366x768
[ -z "$wm" ] || start_window_manager "$wm"

gone() { ! kill -0 "$1" 2>/dev/null || [ "$(ps -o stat= -p "$1" | cut -c1)" = Z ]; }
box_window() {
  xwininfo -root -tree 2>/dev/null | awk '/"Jadewander box check"/ {print $1; exit}'
}
box_shown() { [ -n "$(box_window)" ]; }
box_closed() { ! box_shown; }

# start SECONDS: the program in full screen for that long, until its box shows; sets game_pid
# and box_pid.
start() {
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    "$check" --message-over "$1" >"$work/check.log" 2>&1 &
  game_pid=$!
  box_or_end() { box_shown || gone "$game_pid"; }
  within 60 box_or_end && box_shown || fail "no message box came"
  # The box's process is the newest child (the sound checker's helper came at the start).
  kids=$(ps -o pid= --ppid "$game_pid" --sort=-start_time | tr -d ' ')
  box_pid=$(echo "$kids" | head -n1)
  [ -n "$box_pid" ] || fail "the box has no process of its own"
}
all_gone() {
  local k
  for k in $kids; do gone "$k" || return 1; done
}

# 1. The box over the full-screen picture: at the box's place the screen shows the box's own
# grey, and around it the picture.
start 3
shot="$out_dir/box-over-full-screen${wm:+-$wm}.png"
# The box's window is listed before it is drawn: shots until its grey shows (or 20 s pass).
box_grey_seen() {
  import -window root "$shot"
  read -r bw bh bx by < <(xwininfo -id "$(box_window)" |
    awk '/Width:/ {w=$2} /Height:/ {h=$2} /Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
         END {print w, h, x, y}')
  grey=$(convert "$shot" -crop "$((bw / 5))x$((bh / 4))+$((bx + bw / 20))+$((by + bh * 5 / 8))" \
    +repage -fuzz 3% -fill black +opaque 'rgb(56,54,53)' -fill white -opaque 'rgb(56,54,53)' \
    -format '%[fx:mean]' info:)
  awk -v g="$grey" 'BEGIN { exit !(g > 0.9) }'
}
within 20 box_grey_seen || fail "the box is not seen over the game ($grey)"
# The test picture, drawn twice its size about the centre, shows below the box.
edge=$(convert "$shot" -crop "400x50+480+$((by + bh + 20))" +repage \
  -format '%[fx:standard_deviation]' info:)
awk -v e="$edge" 'BEGIN { exit !(e > 0.02) }' || fail "the game's picture is not seen ($edge)"

# 2. SIGTERM to the program while the box is open: both end.
kill -TERM "$game_pid"
within 10 gone "$game_pid" || fail "SIGTERM did not end the program while its box was open"
within 5 all_gone || fail "the box's or the sound checker's process outlived the program"
within 5 box_closed || fail "the box stayed on screen"
wait "$game_pid" || true
game_pid=""

# 3. A kill -9 of the program: the box's process ends too.
start 3
kill -9 "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=""
within 5 all_gone || fail "the box's or the sound checker's process outlived a killed program"
within 5 box_closed || fail "the box of a killed program stayed on screen"

# 4. SIGTERM to the box's process: the box closes and the program goes on to its end.
start 3
kill -TERM "$box_pid"
within 5 gone "$box_pid" || fail "the box's process did not end on SIGTERM"
within 10 grep -q '^answered' "$work/check.log" || fail "the program did not go on after its box"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"

# 5. SIGTERM while the program runs with no box open (its first box closed as in 4): it shows
# no box on its way out, and says so on its output.
start 30
kill -TERM "$box_pid"
within 10 grep -q '^answered' "$work/check.log" || fail "the program did not go on after its box"
kill -TERM "$game_pid"
within 10 gone "$game_pid" || fail "a box on the way out held the program after SIGTERM"
wait "$game_pid" || true
game_pid=""
grep -q 'on the way out' "$work/check.log" || fail "the way out's message went nowhere"
say "message box checks passed${wm:+ under $wm}"
