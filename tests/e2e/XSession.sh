# Sourced by the real-window checks, once "$work" is made: an Xvfb of their own, a window
# manager on it, and the game started in folders of its own under "$work". What it started
# ends, and "$work" goes, when the script exits.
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

# start_xvfb WIDTHxHEIGHT: an Xvfb on a free display number; sets xvfb_pid and DISPLAY.
start_xvfb() {
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  exec 3>&-
  [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
}

# start_window_manager NAME: the window manager, up once it names itself on the root window;
# sets wm_pid.
start_window_manager() {
  command -v "$1" >/dev/null || { echo "missing $1 (test.sh installs it)" >&2; exit 1; }
  "$1" >"$work/wm.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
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
