#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed headless driver from
# somewhere else: it must find the data pack under share/ from its own folder, and the
# desktop entry, the icon, the AppStream metadata, the licence and the libraries' notices must
# be in place and valid.
#
#   InstallRun.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$work/usr" >"$work/install.log" || fail "cmake --install"
id=io.jadewander.Jadewander
for f in bin/jadewander bin/jadewander-headless share/jadewander/Texts share/jadewander/Images \
  share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
  share/icons/hicolor/128x128/apps/$id.png; do
  [ -e "$work/usr/$f" ] || fail "$f was not installed"
done
doc=$work/usr/share/doc/jadewander
grep -q '^MIT License' "$doc/LICENSE" || fail "the licence is not installed"
for entry in "SDL2|Sam Lantinga" "zlib|Jean-loup Gailly" "libpng|libpng" \
  "libjpeg-turbo|Independent JPEG Group" "libogg|Xiph" "libvorbis|Xiph"; do
  grep -q "${entry#*|}" "$doc/licences/${entry%%|*}.txt" 2>/dev/null ||
    fail "no notice of ${entry%%|*} in share/doc/jadewander/licences"
done
# Nothing of the pack's programs or logs among the data.
[ ! -e "$work/usr/share/jadewander/jadewander" ] || fail "a program in the data folder"
file "$work/usr/share/icons/hicolor/128x128/apps/$id.png" | grep -q 'PNG image data, 128 x 128' ||
  fail "the icon is not a 128 x 128 PNG"
grep -q "^Exec=jadewander$" "$work/usr/share/applications/$id.desktop" || fail "desktop entry"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$work/usr/share/applications/$id.desktop" || fail "desktop entry invalid"
fi
appstreamcli validate --no-net "$work/usr/share/metainfo/$id.metainfo.xml" || fail "AppStream"

# Started from another folder, with nothing but the prefix to go by.
mkdir -p "$work/elsewhere"
cd "$work/elsewhere"
"$work/usr/bin/jadewander-headless" --home "$work/home" --autoplay --levels 1 --seed 3 \
  >"$work/run.log" 2>"$work/run.err" || { cat "$work/run.err" >&2; fail "the installed driver"; }
grep -q '^level 1-1 won' "$work/run.log" || fail "the installed driver did not play its level"
[ -f "$work/home/Jadewander/Players.dat" ] || fail "no save in the home folder"
# No fault log beside the program or in the data folder.
if find "$work/usr" -name '*.log' | grep -q .; then fail "a log file under the prefix"; fi
echo ok
