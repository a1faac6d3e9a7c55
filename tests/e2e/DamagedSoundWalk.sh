#!/usr/bin/env bash
# The real-window walk over a copy of the game whose pack has sound files planted on which the
# decoding library divides by zero: the splash's music, a level's music, the button click, a
# sound and the first tutorial voice. The program must stay up through the splash, the menu
# and a level, as RealWindowWalk.sh checks.
#
#   DamagedSoundWalk.sh GAME_DIR OUT_DIR HOSTILE_DIR [WIDTH HEIGHT]
set -euo pipefail

game_dir=$(cd "$1" && pwd)
out_dir=$2
hostile=$3
shift 3
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
# The program reads its pack beside its own file: the program is copied, the pack linked
# folder by folder but for the planted ones.
cp "$game_dir/jadewander" "$copy/"
for entry in Images Levels Texts SlotPrices.dat; do ln -s "$game_dir/$entry" "$copy/$entry"; done
cp -r "$game_dir/Music" "$game_dir/Sounds" "$game_dir/Voices" "$copy/"
cp "$hostile/sound-fpe-residue.vorbis" "$copy/Music/Splash.ogg"
cp "$hostile/sound-fpe-residue.vorbis" "$copy/Sounds/Bells.ogg"
cp "$hostile/sound-fpe-residue.vorbis" "$copy/Voices/Tutorial/Tutorial1.ogg"
cp "$hostile/sound-fpe-residue-small.vorbis" "$copy/Sounds/Click.ogg"
cp "$hostile/sound-fpe-residue-small.vorbis" "$copy/Music/MainGame1.ogg"
cp "$hostile/sound-fpe-residue-small.vorbis" "$copy/Music/MainGame2.ogg"
cp "$hostile/sound-fpe-residue-small.vorbis" "$copy/Music/MainGame3.ogg"
bash "$(dirname "$0")/RealWindowWalk.sh" "$copy" "$out_dir" "$@"
