#!/usr/bin/env bash
# The real Jadewander.exe under Wine on its own Xvfb, from an empty prefix set to Windows 10:
# the system's classification brings up the start-up question "Windows 10 Info" before the
# window; "Run normally" (Return) lets the game open its window and draw its logos and splash,
# with our own rasteriser (Wine's Direct3D runs on the CPU here).
# A second start shows "Application is already running." and ends. Screenshots land in
# OUT_DIR (dialog.png, logos.png, splash.png, second.png); the start-up time goes to
# OUT_DIR/times.txt. Fails when the question or the window does not appear, when a screenshot
# shows one colour only, or when no save folder was made in the prefix.
#
#   WineWindow.sh PROGRAM_DIR OUT_DIR
set -euo pipefail

program_dir=$(cd "$1" && pwd)
out=$2
for tool in wine Xvfb xdotool xprop import convert; do
  command -v "$tool" >/dev/null || { echo "missing $tool (test.sh installs it)" >&2; exit 1; }
done
rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
export WINEPREFIX=$out/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The program gets the system's own video driver, whatever the test run sets for its others.
unset SDL_VIDEODRIVER SDL_RENDER_BATCHING
xvfb_pid=""
here=$(cd "$(dirname "$0")" && pwd)
# A prefix is some 700 MB: it is kept only when the test fails.
cleanup() {
  local rc=$?
  WINEPREFIX=$out/prefix wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  if [ "$rc" = 0 ]; then sh "$here/RemovePrefix.sh" "$out/prefix"; fi
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.1f", b - a }'; }
colours() { convert "$1" -format %k info:; }
shot() { import -display "$DISPLAY" -window root "$out/$1"; }

# Made without a display; its Wine server ends before the game starts one on the Xvfb.
(unset DISPLAY; wineboot -i && wine winecfg /v win10 && wineserver -w) >"$out/wineboot.log" 2>&1 ||
  fail "wineboot"

exec 3>"$out/display"
Xvfb -displayfd 3 -noreset -screen 0 1366x768x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$out/display" ] && break
  sleep 0.1
done
exec 3>&-
[ -s "$out/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$out/display")"

t0=$(now)
(cd "$program_dir" && exec wine Jadewander.exe >"$out/game.log" 2>&1) &
game_pid=$!

wait_window() {  # NAME SECONDS: the window's id
  local i id
  for i in $(seq $(($2 * 5))); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
}

dialog=$(wait_window '^Windows 10 Info$' 60) || { shot none.png; fail "no start-up question"; }
echo "start-up question after $(since "$t0") s" | tee -a "$out/times.txt"
sleep 1
shot dialog.png
[ "$(colours "$out/dialog.png")" -gt 2 ] || fail "the question's screenshot is blank"
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
xdotool key --window "$dialog" Return
window=$(wait_window '^Jadewander$' 60) || { shot none.png; fail "no game window"; }
echo "game window after $(since "$t0") s" | tee -a "$out/times.txt"
# The window shows the program's own icon, the pack's yellow fruit (Wine's default icon has no
# yellow): _NET_WM_ICON holds pictures of width, height, then ARGB pixels.
xprop -id "$window" -notype -f _NET_WM_ICON 32c '=$0+' _NET_WM_ICON >"$out/icon.txt" 2>&1 || true
yellow=$(sed 's/^[^=]*=//' "$out/icon.txt" | tr ',' '\n' | awk '
  left == 0 && w == "" { w = $1 + 0; next }
  left == 0 { left = w * $1; w = ""; next }
  { v = $1 + 0; a = int(v / 16777216) % 256; r = int(v / 65536) % 256; g = int(v / 256) % 256
    b = v % 256; if (a > 128 && r > 150 && g > 120 && b < 110) n++; left-- }
  END { print n + 0 }')
echo "window icon: $yellow yellow pixels" | tee -a "$out/times.txt"
[ "$yellow" -ge 30 ] || fail "the window does not show the program's icon ($out/icon.txt)"
# A picture a second: the logos first, then the splash (a picture of many colours, where the
# logos have few); the first picture that shows something is logos.png (a loaded machine may
# take a few seconds to draw it), the first of many colours after it splash.png.
splash="" logos=""
for i in $(seq -w 1 40); do
  sleep 1
  shot "frame-$i.png"
  n=$(colours "$out/frame-$i.png")
  if [ -z "$logos" ]; then
    [ "$n" -gt 50 ] && logos=$i && cp "$out/frame-$i.png" "$out/logos.png"
    continue
  fi
  if [ "$n" -gt 20000 ]; then
    splash=$i
    cp "$out/frame-$i.png" "$out/splash.png"
    break
  fi
done
[ -n "$logos" ] || fail "logos.png shows next to nothing"
[ -n "$splash" ] || fail "no splash within 40 s of the window"
echo "splash after $(since "$t0") s" | tee -a "$out/times.txt"
for f in logos.png splash.png; do
  [ "$(colours "$out/$f")" -gt 50 ] || fail "$f shows next to nothing"
done
# Xvfb's OpenGL is Mesa's on the CPU, and Wine's Direct3D draws through it: the game must see
# that and draw its frames itself.
grep -q '^jadewander: .* runs on the CPU (.*); our own rasteriser draws instead' "$out/game.log" ||
  fail "the renderer on the CPU was not seen (game.log)"
ticks() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat"; }
c0=$(ticks) s0=$(now)
sleep 5
c1=$(ticks)
awk -v c=$((c1 - c0)) -v hz="$(getconf CLK_TCK)" -v a="$s0" -v b="$(now)" \
  'BEGIN { printf "game CPU at the splash: %.0f%%\n", 100 * c / hz / (b - a) }' | tee -a "$out/times.txt"
# A second start meets the named mutex: the system's message box, then it ends alone.
(cd "$program_dir" && wine Jadewander.exe >"$out/second.log" 2>&1) &
second_pid=$!
box=$(wait_window '^Message$' 30) || { shot none.png; fail "no message for the second start"; }
shot second.png
xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool key --window "$box" Return
for _ in $(seq 50); do kill -0 "$second_pid" 2>/dev/null || break; sleep 0.2; done
if kill -0 "$second_pid" 2>/dev/null; then fail "the second start did not end"; fi
wait_window '^Jadewander$' 1 >/dev/null || fail "the first start ended too"
echo "second start told and ended" | tee -a "$out/times.txt"
ls -d "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/Jadewander >/dev/null 2>&1 ||
  fail "no save folder in the prefix's application-data folder"
echo "ok"
