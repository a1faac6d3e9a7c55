# Sourced by the real-window checks, once "$work" is made: an Xvfb of their own, a window
# manager on it, the game started in folders of its own under "$work", and the steps of a walk
# that wait on what the screen shows. What it started ends, and "$work" goes, when the script
# exits. Each line of progress tells the seconds since the start, so a slow machine shows
# where it was slow.
xvfb_pid=""
wm_pid=""
game_pid=""
end_x_session() {
  local p
  for p in "$game_pid" "$wm_pid" "$xvfb_pid"; do
    [ -n "$p" ] && kill "$p" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap end_x_session EXIT

say() { echo "${SECONDS} s: $*"; }
# What the X server was doing when a step failed: a game that cannot reach it says little more.
x_state() {
  local n=${DISPLAY#:}
  if [ -n "$xvfb_pid" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "Xvfb on $DISPLAY still runs; its socket file is $([ -S "/tmp/.X11-unix/X$n" ] || echo "not ")there" >&2
  else
    echo "Xvfb on $DISPLAY has ended" >&2
  fi
  cat "$work/xvfb.log" >&2 2>/dev/null || true
}
fail() {
  echo "${SECONDS} s: $*" >&2
  x_state
  cat "$work/game.log" >&2 2>/dev/null || true
  exit 1
}

# start_xvfb WIDTHxHEIGHT: an Xvfb on a display number the server finds free itself (no
# number is chosen here, so checks side by side never meet); sets xvfb_pid and DISPLAY.
# -noreset: by default the server starts over each time its last client leaves, and a client
# that connects meanwhile (the game, while a poll of the screen has just ended) is refused;
# on a loaded machine that window is wide enough to hit.
start_xvfb() {
  exec 3>"$work/display"
  Xvfb -displayfd 3 -noreset -screen 0 "$1x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  for _ in $(seq 300); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
  say "Xvfb on $DISPLAY at $1"
}

# start_window_manager NAME: the window manager, up once it names itself on the root window;
# sets wm_pid.
start_window_manager() {
  command -v "$1" >/dev/null || { echo "missing $1 (test.sh installs it)" >&2; exit 1; }
  "$1" >"$work/wm.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 300); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  echo "$1 did not start" >&2
  cat "$work/wm.log" >&2
  exit 1
}

# start_game GAME_DIR: the game with its home, data, settings and runtime folders under
# "$work", its output in "$work/game.log"; sets game_pid.
start_game() {
  mkdir -p "$work/home" "$work/data" "$work/config" "$work/runtime"
  chmod 700 "$work/runtime"
  # The single-instance lock is an abstract socket, shared by the whole machine: a network
  # namespace of its own keeps another copy of the game (another checkout's test) out of it.
  local isolate=()
  if unshare -rn true 2>/dev/null; then isolate=(unshare -rn); fi
  # The X and D-Bus client libraries keep caches to the end; leaks are checked by the other
  # tests.
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
    HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" \
    XDG_RUNTIME_DIR="$work/runtime" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    "${isolate[@]}" "$1/jadewander" >"$work/game.log" 2>&1 &
  game_pid=$!
}

# game_window SECONDS: the game's window, once it is there; sets window.
game_window() {
  window=""
  local tenths=$(($1 * 10))
  for _ in $(seq "$tenths"); do
    window=$(xdotool search --name '^Jadewander$' 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && return 0
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended at start"
    sleep 0.1
  done
  fail "no game window after $1 s"
}

# The walk's screenshots: OUT_DIR/NN-NAME.png, the last one in `last` (and uncompressed, to
# compare with quickly, in `last_raw`).
shot_no=0
last=""
last_raw=""
shoot() { import -window root "$1"; }
# keep_as NAME RAW_SHOT: that shot as the walk's next screenshot.
keep_as() {
  shot_no=$((shot_no + 1))
  last=$(printf '%s/%02d-%s.png' "$out_dir" "$shot_no" "$1")
  last_raw="$work/last.ppm"
  [ "$2" = "$last_raw" ] || cp "$2" "$last_raw"
  convert "$last_raw" -define png:compression-level=1 "$last"
}
# keep NAME: the screen now as the walk's next screenshot.
keep() {
  shoot "$work/last.ppm"
  keep_as "$1" "$work/last.ppm"
}

# changed BEFORE AFTER: whether more than 2 % of the game's picture differs clearly between
# the two shots (picture_area pixels: the whole screen unless set).
changed() {
  local diff
  diff=$(compare -metric AE -fuzz 8% "$1" "$2" null: 2>&1 || true)
  diff=${diff%% *}
  awk -v d="$diff" -v n="${picture_area:-$((screen_w * screen_h))}" \
    'BEGIN { exit !(d + 0 > 0.02 * n) }'
}

# step NAME SECONDS ACTION...: runs the action, then waits until the screen has changed from
# the previous shot and settled (two looks a second apart agree), or, for a scene that never
# rests, moved on for SECONDS more; at least SECONDS and at most `limit` seconds (two minutes
# unless set). While nothing changes the action is repeated every 8 s (a click the game was
# not ready for yet), unless `once` is set (a key that must not come twice). The screen it
# came to is the step's shot.
step() {
  local name=$1 wait=$2
  shift 2
  local before=$last_raw probe="$work/probe.ppm" prev="$work/prev.ppm" waited=0 since=0
  "$@"
  sleep "$wait"
  shoot "$prev"
  while :; do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended during $name"
    sleep 1
    waited=$((waited + 1))
    since=$((since + 1))
    shoot "$probe"
    if [ -z "$before" ] || changed "$before" "$probe"; then
      # Settled, or a scene that never rests (shines, fog and dust move all the time): the
      # change from the previous step is what counts.
      changed "$prev" "$probe" || break
      [ "$waited" -ge "$wait" ] && break
    elif [ "$since" -ge 8 ] && [ -z "${once:-}" ]; then
      "$@"
      since=0
    fi
    [ "$waited" -lt "${limit:-120}" ] ||
      fail "nothing changed on screen (or it never settled) after: $name"
    cp "$probe" "$prev"
  done
  keep_as "$name" "$probe"
  say "$name (after $((wait + waited)) s)"
}

# within SECONDS CONDITION...: whether the condition holds within that many seconds.
within() {
  local tenths=$(($1 * 10))
  shift
  for _ in $(seq "$tenths"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# ended_cleanly SECONDS: the game ends by itself within that many seconds, with status 0.
game_gone() { ! kill -0 "$game_pid" 2>/dev/null; }
ended_cleanly() {
  local status=0
  within "$1" game_gone || fail "the game did not end within $1 s"
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "the game ended with status $status"
}
