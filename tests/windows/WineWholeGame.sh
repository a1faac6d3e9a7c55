#!/usr/bin/env bash
# The Windows build's headless driver under Wine, from an empty Wine prefix and with no
# display:
#  1. the whole game played by the bot with the system's own save folder: every level won, the
#     ending reached, the player list, the high scores and the save in the prefix's roaming
#     application-data folder and the log, each byte for byte the Linux driver's (same seed);
#  2. the reduced-effects road: the prefix set to Windows 10, a level and the book played with
#     the start-up question asked, the stories drawn from the "W10" folders alone (the normal
#     story folders are taken out of a copy of the pack).
# The whole game runs with the prefix set to Windows 7, which needs no reduced effects.
# Times go to OUT/times.txt.
#
#   WineWholeGame.sh WINDOWS_GAME_DIR LINUX_HEADLESS OUT_DIR [LEVELS]
set -euo pipefail

win_game=$(cd "$1" && pwd)
linux_headless=$2
out=$3
levels=${4:-100}
seed=20261224

command -v wine >/dev/null || { echo "missing wine (test.sh installs it)" >&2; exit 1; }
rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
export WINEPREFIX=$out/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
here=$(cd "$(dirname "$0")" && pwd)
# A prefix is some 700 MB: it is kept only when the test fails.
cleanup() {
  local rc=$?
  if [ "$rc" = 0 ]; then sh "$here/RemovePrefix.sh" "$WINEPREFIX"; else wineserver -k 2>/dev/null || true; fi
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.1f", b - a }'; }

t0=$(now)
wineboot -i >"$out/wineboot.log" 2>&1 && wineserver -w || fail "wineboot"
echo "prefix made: $(since "$t0") s" | tee -a "$out/times.txt"
wine winecfg /v win7 >>"$out/wineboot.log" 2>&1 || fail "winecfg"

# The Linux run beside the Wine one.
"$linux_headless" --home "$out/linux" --autoplay --levels "$levels" --seed "$seed" \
  >"$out/linux.log" 2>"$out/linux.err" &
linux_pid=$!

t0=$(now)
(cd "$win_game" && wine jadewander-headless.exe --autoplay --levels "$levels" --seed "$seed" \
  --system-folders >"$out/wine.log" 2>"$out/wine.err") || fail "the Wine run ended with $? (see $out/wine.err)"
echo "whole game under Wine: $(since "$t0") s" | tee -a "$out/times.txt"
wait "$linux_pid" || fail "the Linux run ended with $?"

won=$(grep -c '^level .* won' "$out/wine.log" || true)
if grep -q '^level .* lost' "$out/wine.log"; then fail "a level was lost"; fi
if [ "$levels" -ge 100 ]; then
  # Every level of the game, the ending story and the menu after it.
  grep -q 'scene gsEndingStory' "$out/wine.log" || fail "the ending story was not reached"
  grep -q '^menu after the ending' "$out/wine.log" || fail "no menu after the ending"
else
  [ "$won" -eq "$levels" ] || fail "$won of $levels levels won"
fi
echo "levels won under Wine: $won" | tee -a "$out/times.txt"
# The same bytes, line ends included.
if ! cmp "$out/linux.log" "$out/wine.log"; then
  diff -u "$out/linux.log" "$out/wine.log" >"$out/log.diff" || true
  fail "the logs differ ($out/log.diff; $(grep -c $'\r$' "$out/wine.log" || true) lines end in CR LF)"
fi
echo "same bytes: the log ($(stat -c %s "$out/linux.log") bytes)"

# The prefix's roaming application-data folder, under the Unix user's name.
appdata=$(ls -d "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/Jadewander 2>/dev/null | grep -v /Public/ | head -n1)
[ -n "$appdata" ] || fail "no Jadewander folder in the prefix's application-data folder"
echo "save folder: ${appdata#"$WINEPREFIX"/}" | tee -a "$out/times.txt"
[ -f "$appdata/Players.dat" ] || fail "no Players.dat in $appdata"
saves=$(cd "$appdata" && ls ./*.sav 2>/dev/null | wc -l)
[ "$saves" -ge 1 ] || fail "no save file in $appdata"
for f in "$out/linux/Jadewander"/*; do
  name=$(basename "$f")
  [ -f "$f" ] || continue
  case $name in *.log) continue ;; esac
  cmp "$f" "$appdata/$name" || fail "$name differs from the Linux run's"
  echo "same bytes: $name ($(stat -c %s "$f") bytes)"
done
[ -f "$out/linux/Jadewander/Players.dat" ] || fail "the Linux run left no Players.dat"

# 2. Reduced effects: a copy of the pack without the normal story folders.
w10=$out/w10-game
mkdir -p "$w10"
(cd "$win_game" && tar cf - --exclude=./Images/Story --exclude=./Images/Ending .) | (cd "$w10" && tar xf -)
[ -d "$w10/Images/StoryW10" ] && [ ! -d "$w10/Images/Story" ] || fail "the W10 copy of the pack"
wine winecfg /v win10 >>"$out/wineboot.log" 2>&1 || fail "winecfg"
t0=$(now)
(cd "$w10" && wine jadewander-headless.exe --autoplay --levels 1 --seed "$seed" \
  --home "$out/w10-home" --shots "$out/w10-shots" >"$out/w10.log" 2>"$out/w10.err") ||
  fail "the reduced-effects run ended with $? (see $out/w10.err)"
echo "reduced-effects level under Wine: $(since "$t0") s" | tee -a "$out/times.txt"
grep -q '^Windows 10 Info: If you are using Windows 10' "$out/w10.err" ||
  fail "the start-up question was not asked"
grep -q '^level 1-1 won' "$out/w10.log" || fail "the level was not won"
grep -q 'scene gsOpeningStory' "$out/w10.log" || fail "no opening story"
grep -q 'scene gsStickerBook' "$out/w10.log" || fail "the book was not shown"
if grep -q 'fault in a frame' "$out/w10.err"; then fail "a fault in a frame"; fi
# The opening story in a picture: drawn from StoryW10 under Windows 10; with the prefix set to
# Windows 7 the same copy has no story pictures to draw (the frame stays all but black).
for v in win10 win7; do
  wine winecfg /v "$v" >>"$out/wineboot.log" 2>&1 || fail "winecfg"
  (cd "$w10" && wine jadewander-headless.exe --autoplay --levels 1 --seed "$seed" --frames 320 \
    --home "$out/w10-home-$v" --shot "300:$out/story-$v.png" >"$out/story-$v.log" 2>&1) ||
    fail "the story run on $v"
  grep -q 'scene gsOpeningStory' "$out/story-$v.log" || fail "no opening story on $v"
done
if command -v convert >/dev/null; then
  w10_colours=$(convert "$out/story-win10.png" -format %k info:)
  plain_colours=$(convert "$out/story-win7.png" -format %k info:)
  echo "story colours: $w10_colours (W10 folder), $plain_colours (normal folder taken out)"
  [ "$w10_colours" -gt $((4 * plain_colours)) ] || fail "the W10 story picture was not drawn"
fi
echo "ok"
