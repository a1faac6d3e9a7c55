#!/usr/bin/env bash
# The real Jadewander.exe under Wine (SDL's dummy video and audio, an empty prefix set to
# Windows 7) over a copy of the zip's folder whose pack has sound files planted on which the
# decoding library divides by zero: a sound, a music track and a voice, all opened at the
# start. The whole-file check runs in a process of its own (the program started again for it),
# so the program must still run after 20 s, the fault log must name each planted file once,
# and no fault may reach Wine's debugger. Killed hard, the program takes its checker with it.
#
#   WineDamagedSounds.sh PROGRAM_DIR HOSTILE_DIR OUT_DIR
set -euo pipefail

program_dir=$(cd "$1" && pwd)
hostile=$(cd "$2" && pwd)
out=$3
command -v wine >/dev/null || { echo "missing wine (test.sh installs it)" >&2; exit 1; }
rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
export WINEPREFIX=$out/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
unset DISPLAY WAYLAND_DISPLAY
game_pid=""
here=$(cd "$(dirname "$0")" && pwd)
# A prefix is some 700 MB: it is kept only when the test fails.
cleanup() {
  local rc=$?
  [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null || true
  if [ "$rc" = 0 ]; then sh "$here/RemovePrefix.sh" "$WINEPREFIX"; else wineserver -k 2>/dev/null || true; fi
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  [ -f "$out/game.log" ] && tail -n 20 "$out/game.log" >&2
  exit 1
}
# The processes of this copy's program (the game and its checker), by their Windows command
# lines as Wine shows them.
checkers() { pgrep -f -- 'damaged-game.Jadewander\.exe --check-apart=' || true; }

wineboot -i >"$out/wineboot.log" 2>&1 && wineserver -w || fail "wineboot"
wine winecfg /v win7 >>"$out/wineboot.log" 2>&1 || fail "winecfg"

# The program and the planted folders copied, the rest of the pack linked.
copy=$out/damaged-game
mkdir -p "$copy"
cp "$program_dir/Jadewander.exe" "$copy/"
for entry in Images Levels Texts SlotPrices.dat; do ln -s "$program_dir/$entry" "$copy/$entry"; done
cp -r "$program_dir/Music" "$program_dir/Sounds" "$program_dir/Voices" "$copy/"
planted=(Sounds/Bells.ogg Music/Splash.ogg Voices/Tutorial/Tutorial1.ogg)
for f in "${planted[@]}"; do
  [ -f "$copy/$f" ] || fail "the pack has no $f to plant over"
  cp "$hostile/sound-fpe-residue.vorbis" "$copy/$f"
done

(cd "$copy" && exec wine Jadewander.exe >"$out/game.log" 2>&1) &
game_pid=$!
checker_seen=""
for _ in $(seq 100); do
  sleep 0.2
  [ -n "$(checkers)" ] && checker_seen=1
  kill -0 "$game_pid" 2>/dev/null || fail "the program ended within 20 s"
done
if grep -q 'Unhandled' "$out/game.log"; then fail "a fault reached Wine's debugger"; fi
[ -n "$checker_seen" ] || fail "no checker process was seen"
echo "still running after 20 s, the checker apart"

log=$(ls "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/Jadewander/Errors.log 2>/dev/null | head -n1)
[ -n "$log" ] || fail "no Errors.log in the prefix's application-data folder"
cp "$log" "$out/Errors.log"
for f in "${planted[@]}"; do
  n=$(grep -c "^Sound file refused, it cannot be decoded: .*damaged-game/$f\$" "$out/Errors.log" ||
    true)
  [ "$n" -eq 1 ] || fail "Errors.log names $f $n times"
done
refused=$(grep -c '^Sound file refused' "$out/Errors.log" || true)
[ "$refused" -eq ${#planted[@]} ] || fail "Errors.log refuses $refused files, not ${#planted[@]}"
echo "Errors.log names each planted file once"

# Killed as hard as can be, the program leaves no checker behind.
kill -9 "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=""
for _ in $(seq 50); do
  [ -z "$(checkers)" ] && break
  sleep 0.2
done
[ -z "$(checkers)" ] || fail "the checker outlived the program"
echo "ok"
