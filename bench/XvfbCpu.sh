#!/usr/bin/env bash
# The real game's CPU in a real X window under Xvfb (Mesa's software OpenGL behind SDL): walks
# from the splash through the name entry and the opening story to the menu, the map, a level
# and the book, and prints the cores used by the game (and by Xvfb) over SECONDS in each, and
# each against the blit floor (bench/BlitFloorBench, a full-screen copy 33 times a second)
# measured under the same X server before the walk and after it (the mean of both).
#
#   XvfbCpu.sh GAME_DIR [SECONDS] [DISPLAY_NUMBER]
# The player is the developer's name, so that F2 wins the first level and the stage result
# leads to the book. With JW_PERF_SCENE set to menu, map, level or book, that scene is also
# recorded by perf into JW_PERF_OUT (perf.data if unset); several scenes, space-separated,
# each go to JW_PERF_OUT.<scene>. With JW_SHOT_DIR set, a screenshot of each scene lands
# there; JW_GAME_LOG keeps the game's output. With JW_FPS_EVENT set to a perf event counting
# presents (a probe on SDL_RenderPresent, say), the frames a second are printed too (count
# both SDL_RenderPresent and SDL_UpdateWindowSurface: frames that our own rasteriser draws
# reach the window through the latter). JW_SCREEN sets the size of Xvfb's screen (1366x768 if
# unset); the clicks follow the game's window.
#
# Every frame the game shows is noted with its time (JW_PRESENT_LOG, platform/sdl/PresentLog.h)
# and the walk marks each of its steps in the same file: at the end each scene entry (the logos,
# the splash with the bulk load, the name entry, the opening story, the menu, the map, a level,
# the stage result, the book) prints its worst frame (the longest time between two frames shown,
# from the step that leads there to the start of the scene's measure) and how many frames took
# over 45 ms, with the worst frame at rest beside the CPU figures. The logos are the frames
# before the splash (as many as the headless driver counts on the same pack).
# Before the walk, the first frame: the time from the program's start to its first frame shown
# against a bare SDL window's (bench/StartupBench with JW_STARTUP_PROGRAM), with SDL's dummy
# drivers and under this X server (JW_STARTUP=0 leaves it out). JW_PRESENT_KEEP names a file
# to keep the frame times and marks in. With JW_FRAME_LOG naming a file, the game writes there
# where the time of each frame over 40 ms went (input, music, drawing, scene switch, pictures,
# decodes started, fade, present, sounds opened; platform/FrameProfile.h).
set -euo pipefail

game_dir=$1
seconds=${2:-20}
display=${3:-61}
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

screen=${JW_SCREEN:-1366x768}
Xvfb ":$display" -noreset -screen 0 "${screen}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 100); do
  xdotool getmouselocation >/dev/null 2>&1 && break
  sleep 0.1
done

floor_bench=${JW_FLOOR_BENCH:-$game_dir/../bench/BlitFloorBench}
floor=""
floor_mb=""
# The floor is measured before the walk and again after it; the scenes are set against the
# mean of both (on a busy machine one run alone strays).
floor_run() {
  local line
  line=$(JW_BLIT_SECONDS="$seconds" "$floor_bench" 2>/dev/null | grep floor_cores || true)
  floor_cores=$(sed -n 's/.*floor_cores=\([0-9.e-]*\).*/\1/p' <<<"$line")
  floor_mb=$(sed -n 's/.*peak_mb=\([0-9.e-]*\).*/\1/p' <<<"$line")
}
if [ -x "$floor_bench" ]; then
  floor_run
  floor=$floor_cores
  [ -n "$floor" ] && printf "floor  %.3f core  (a full-screen copy 33 times a second; peak %.0f MB)\n" "$floor" "$floor_mb"
fi

# The game in a network namespace of its own where it can: its single-instance lock is then
# its own, whatever other copies of the game run on the machine.
isolate=()
if unshare -rn true 2>/dev/null; then isolate=(unshare -rn); fi

startup_bench=${JW_STARTUP_BENCH:-$game_dir/../bench/StartupBench}
first_frame() {
  local video=$1 line
  line=$(env -u DISPLAY JW_STARTUP_VIDEO="$video" ${2:+DISPLAY="$2"} \
    JW_STARTUP_PROGRAM="$(realpath "$game_dir/jadewander")" "${isolate[@]}" "$startup_bench" 2>/dev/null |
    grep BM_StartupToFirstFrame || true)
  awk -v v="$video" -v l="$line" 'BEGIN {
    g = l; sub(/.*game_ms=/, "", g); sub(/[^0-9.e+-].*/, "", g)
    b = l; sub(/.*bare_ms=/, "", b); sub(/[^0-9.e+-].*/, "", b)
    if (g + 0 > 0 && b + 0 > 0)
      printf "first  frame %-5s %.0f ms after the start = %.1f times a bare SDL window (%.1f ms)\n", v, g, g / b, b
    else
      printf "first  frame %-5s not measured\n", v }'
}
if [ "${JW_STARTUP:-1}" != 0 ] && [ -x "$startup_bench" ]; then
  first_frame dummy
  first_frame x11 "$DISPLAY"
fi

# The frames before the splash: the logos.
logo_frames=$("$game_dir/jadewander-headless" --game "$game_dir" --home "$work/headless" \
  --frames 400 2>/dev/null | awk '$3 == "scene" && $4 == "gsSplash" { print $2 - 1; exit }' || true)
logo_frames=${logo_frames:-0}

presents=$work/presents.log
: >"$presents"
mark() { echo "# $1" >>"$presents"; }

mkdir -p "$work/home" "$work/data" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" \
  XDG_RUNTIME_DIR="$work/runtime" XDG_CACHE_HOME="$work/home/.cache" SDL_VIDEODRIVER=x11 \
  SDL_AUDIODRIVER=dummy \
  JW_PRESENT_LOG="$presents" "${isolate[@]}" "$game_dir/jadewander" >"${JW_GAME_LOG:-$work/game.log}" 2>&1 &
game_pid=$!
for _ in $(seq 200); do
  xdotool search --name '^Jadewander$' >/dev/null 2>&1 && break
  sleep 0.1
done
# The process that runs the game (unshare execs it, so the pid is the same).
pid=$game_pid

scenes=()
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
measure() {
  local name=$1 g0 x0 g1 x1 hz
  if [ -n "${JW_SHOT_DIR:-}" ] && command -v import >/dev/null; then
    import -window root "$JW_SHOT_DIR/$name.png"
  fi
  if [ -n "${JW_FPS_EVENT:-}" ]; then
    perf stat -x, -e "$JW_FPS_EVENT" -p "$pid" -o "$work/fps.$name" -- sleep "$seconds" \
      >/dev/null 2>&1 &
  fi
  local perf_out=${JW_PERF_OUT:-perf.data}
  case "${JW_PERF_SCENE:-}" in
    *" "*) perf_out="$perf_out.$name" ;;  # several scenes: one file each
  esac
  if [[ " ${JW_PERF_SCENE:-} " == *" $name "* ]]; then
    perf record -F 499 -g -p "$pid" -o "$perf_out" -- sleep "$seconds" >/dev/null 2>&1 &
  fi
  hz=$(getconf CLK_TCK)
  mark "rest $name"
  g0=$(ticks "$pid")
  x0=$(ticks "$xvfb_pid")
  sleep "$seconds"
  g1=$(ticks "$pid")
  x1=$(ticks "$xvfb_pid")
  awk -v n="$name" -v g=$((g1 - g0)) -v x=$((x1 - x0)) -v s="$seconds" -v hz="$hz" \
    -v t="$(ls "/proc/$pid/task" | wc -l)" \
    -v f="${floor:-0}" \
    'BEGIN { printf "%-6s game %.3f core  xvfb %.3f core  (%d threads)", n, g / s / hz, x / s / hz, t
             if (f > 0) printf "  = %.1f blit floors (the first)", g / s / hz / f
             printf "\n" }'
  scenes+=("$name $(awk -v g=$((g1 - g0)) -v s="$seconds" -v hz="$hz" 'BEGIN { print g / s / hz }')")
  if [ -n "${JW_FPS_EVENT:-}" ]; then
    sleep 1
    awk -F, -v s="$seconds" '$1 ~ /^[0-9]+$/ { n += $1 }
      END { printf "       %.1f frames a second\n", n / s }' "$work/fps.$name"
  fi
}
click() {
  # Game pixels to the screen's, through the window's place and size (the game fits in it).
  local wx=0 wy=0 ww=1366 wh=768 x y
  eval "$(xdotool search --name '^Jadewander$' getwindowgeometry --shell 2>/dev/null |
    awk -F= '$1 == "X" { print "wx=" $2 } $1 == "Y" { print "wy=" $2 }
             $1 == "WIDTH" { print "ww=" $2 } $1 == "HEIGHT" { print "wh=" $2 }')"
  read -r x y < <(awk -v x="$1" -v y="$2" -v ox="$wx" -v oy="$wy" -v w="$ww" -v h="$wh" 'BEGIN {
    s = w / 1366 < h / 768 ? w / 1366 : h / 768
    printf "%d %d\n", ox + (w - 1366 * s) / 2 + x * s, oy + (h - 768 * s) / 2 + y * s }')
  xdotool mousemove "$x" "$y"
  sleep 0.3
  xdotool click 1
}

sleep 8
# The splash says "Click to begin" once every picture is in: click until the name entry shows.
mark name
for _ in $(seq 10); do
  click 683 384
  sleep 2
done
# The developer's name: F2 then finishes a level, the way to the book.
xdotool type --delay 60 JWDEVMOD
mark stories
xdotool key Return
sleep 5
mark menu
click 1300 745   # the opening story's Skip
sleep 5
measure menu
mark map
click 1184 361
sleep 5
measure map
mark level
click 1282 702
sleep 9
click 679 447    # the first level's tutorial page: OK, then the board itself
sleep 3
measure level
# F2 wins the level; the stage result's OK leads to the book.
mark result
xdotool key F2
sleep 10
mark book
click 680 569
sleep 8
measure book
mark end
peak=$(awk '/^VmHWM:/ { print $2 / 1024 }' "/proc/$pid/status")
kill "$game_pid" 2>/dev/null || true
wait "$game_pid" 2>/dev/null || true
game_pid=""
if [ -n "$floor" ]; then
  floor_run
  if [ -n "$floor_cores" ]; then
    floor=$(awk -v a="$floor" -v b="$floor_cores" 'BEGIN { print (a + b) / 2 }')
    printf "floor  %.3f core after the walk; mean %.3f core\n" "$floor_cores" "$floor"
  fi
  for entry in "${scenes[@]}"; do
    read -r name cores <<<"$entry"
    awk -v n="$name" -v c="$cores" -v f="$floor" \
      'BEGIN { printf "%-6s %.3f core = %.1f blit floors\n", n, c, c / f }'
  done
fi
# Each scene entry's worst frame: the longest time between two frames shown from the step that
# leads there to the next mark (its measure at rest, or the next step); then the worst at rest.
awk -v logos="$logo_frames" '
  /^#/ {
    if ($2 == "rest") { window = "rest " $3 } else { window = $2; order[++n] = $2 }
    next
  }
  {
    ++frames
    if (frames == 1) { if (logos > 0) { window = "logos"; order[++n] = "logos" } }
    else if (frames == logos + 1 && logos > 0) { window = "splash"; order[++n] = "splash" }
    if (frames > 1 && window != "") {
      d = ($1 - last) / 1000
      if (d > worst[window]) worst[window] = d
      if (d > 45) ++over[window]
      ++count[window]
      if (!(window in from)) from[window] = last
      to[window] = $1
    }
    last = $1
  }
  END {
    printf "entry   worst frame  over 45 ms  frames  (at rest: worst frame, frames a second)\n"
    for (i = 1; i <= n; ++i) {
      w = order[i]
      if (w == "end") continue
      printf "%-7s %6.0f ms   %6d      %6d", w, worst[w], over[w], count[w]
      r = "rest " w
      if (r in count && to[r] > from[r])
        printf "  (%.0f ms, %.1f)", worst[r], count[r] / ((to[r] - from[r]) / 1e6)
      printf "\n"
    }
  }' "$presents"
if [ -n "${JW_PRESENT_KEEP:-}" ]; then cp "$presents" "$JW_PRESENT_KEEP"; fi
if [ -n "$floor_mb" ]; then
  awk -v p="$peak" -v f="$floor_mb" 'BEGIN { printf "peak   %.0f MB  (%.1f times the floor program'"'"'s %.0f MB)\n", p, p / f, f }'
else
  awk -v p="$peak" 'BEGIN { printf "peak   %.0f MB\n", p }'
fi
