#!/usr/bin/env bash
# What the Windows zip gives its player: Jadewander/ with the program (its icon made from the
# pack's art, its version information, only the system's DLLs imported), the data pack, the
# game's licence, a README and, in licences/, the notice of every library and runtime built
# into the program; text files with CR LF line ends.
#
#   ZipContents.sh ZIP OUT_DIR
set -euo pipefail
zip=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
out=$2
rm -rf "$out"
mkdir -p "$out"
cd "$out"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
[ -f "$zip" ] || fail "no zip at $zip"
cmake -E tar xf "$zip"
[ "$(ls)" = Jadewander ] || fail "the zip holds more than the Jadewander folder: $(ls | tr '\n' ' ')"
cd Jadewander

expected="Images Jadewander.exe LICENSE.txt Levels Music README.txt SlotPrices.dat Sounds Texts
Voices licences"
[ "$(ls | sort | tr '\n' ' ')" = "$(echo $expected | tr ' ' '\n' | sort | tr '\n' ' ')" ] ||
  fail "the folder holds: $(ls | tr '\n' ' ')"
if find . -name '*.log' | grep -q .; then fail "a log file in the zip"; fi

grep -q '^MIT License' LICENSE.txt || fail "LICENSE.txt is not the MIT licence"
grep -q 'Copyright (c) 2026 The Jadewander developers' LICENSE.txt || fail "LICENSE.txt: holder"
grep -q 'Jadewander.exe' README.txt || fail "README.txt says nothing of the program"
grep -q 'licences' README.txt || fail "README.txt does not point to the notices"

# Each notice, and a line only its own text holds.
notices=(
  "SDL2|Sam Lantinga"
  "zlib|Jean-loup Gailly"
  "libpng|libpng"
  "libjpeg-turbo|Independent JPEG Group"
  "libogg|Xiph"
  "libvorbis|Xiph"
  "mingw-w64-runtime|winpthreads"
  "gcc-runtime|GCC RUNTIME LIBRARY EXCEPTION"
)
for entry in "${notices[@]}"; do
  name=${entry%%|*}
  [ -s "licences/$name.txt" ] || fail "no notice of $name"
  grep -q "${entry#*|}" "licences/$name.txt" || fail "licences/$name.txt is not $name's notice"
done
[ "$(ls licences | wc -l)" -eq ${#notices[@]} ] || fail "other files in licences/: $(ls licences)"
for f in LICENSE.txt README.txt licences/*.txt; do
  if grep -qv $'\r$' "$f"; then fail "$f has lines without CR LF"; fi
done

# The program: no library DLL of its own to ship, its icon in every size from 16 to 256 and
# its version.
imports=$(x86_64-w64-mingw32-objdump -p Jadewander.exe | sed -n 's/^\s*DLL Name: //p')
echo "imports: $(echo $imports)"
for dll in $imports; do
  case ${dll,,} in
  advapi32.dll | gdi32.dll | imm32.dll | kernel32.dll | msvcrt.dll | ole32.dll | oleaut32.dll | \
    setupapi.dll | shell32.dll | user32.dll | version.dll | winmm.dll) ;;
  *) fail "Jadewander.exe needs $dll" ;;
  esac
done
x86_64-w64-mingw32-windres -i Jadewander.exe -O rc -o "$out/resources.rc" 2>/dev/null ||
  fail "the program's resources cannot be read"
rc=$out/resources.rc
grep -q 'RT_GROUP_ICON' "$rc" || fail "Jadewander.exe has no icon"
sizes=$(grep -o '"\\[0-7]*\\[0-7]*\\000\\000", 1, 32' "$rc" | sed 's/^"\\\([0-7]*\).*/\1/' |
  while read -r o; do echo $((8#$o)); done | sort -n | tr '\n' ' ')
echo "icon sizes: $sizes (0 stands for 256)"
for s in 0 16 32 48; do
  echo " $sizes" | grep -q " $s " || fail "the icon has no ${s/#0/256} x ${s/#0/256} picture"
done
grep -q 'VALUE "ProductName", "Jadewander"' "$rc" || fail "no version information"
grep -q 'VALUE "OriginalFilename", "Jadewander.exe"' "$rc" || fail "version: file name"
grep -q 'VALUE "LegalCopyright", "Copyright (c) 2026 The Jadewander developers' "$rc" ||
  fail "version: copyright"
grep -q 'FILEVERSION 1, 0, 0, 0' "$rc" || fail "version: the file version"
echo ok
