#!/usr/bin/env bash
# Cross-builds Jadewander for 64-bit Windows and packs build-win64/Jadewander-win64.zip.
#
#   packaging/windows/build.sh [--libs] [--game] [--tests] [--package]
#
# With no step named it runs all four. --tests builds the Wine test programs; --package packs
# the zip and puts the data pack beside the cross-built programs, which the Wine tests of the
# programs themselves need. The Wine tests are CTest's tests labelled wine in
# build-win64/game-build: `ctest -L wine` there runs them (./test.sh does, beside the Linux
# tests). The libraries (zlib, libpng, libjpeg-turbo, libogg, libvorbis, SDL2 and, for the
# tests, googletest) are built statically from Debian's own source packages of the versions
# the Linux build links, fetched with `apt-get source` through a source list of our own under
# build-win64/deps/apt: the machine's apt configuration is only read. They are cached under
# build-win64/deps by their versions and this script's recipe, so a second run only builds
# the game.
#
# The data pack and the program's icon (made from the pack's art, linked into Jadewander.exe
# by --package) come from a native build: build-win64/host, or the one named by
# JW_WIN_HOST_BUILD (a build folder with the pack generated in game/ and jw_icon built;
# ./test.sh passes its own). The zip holds Jadewander/: the program, the pack, LICENSE.txt,
# README.txt and, in licences/, the notices of the libraries and of the compiler's runtime
# that the program holds.
#
# Environment: JW_WIN_BUILD (default build-win64), JW_WIN_JOBS (default: the core count),
# JW_WIN_HOST_BUILD, JW_WIN_LINUX_HEADLESS (the Linux driver the Wine whole-game test compares
# with; default: the native build's).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(mkdir -p "${JW_WIN_BUILD:-$root/build-win64}" && cd "${JW_WIN_BUILD:-$root/build-win64}" && pwd)
jobs=${JW_WIN_JOBS:-$(nproc)}
source "$root/.ci/setup.sh"

steps=("$@")
[ ${#steps[@]} -gt 0 ] || steps=(--libs --game --tests --package)
# The native build: the given one, or our own.
native=$out/host
[ -z "${JW_WIN_HOST_BUILD:-}" ] || native=$(cd "$JW_WIN_HOST_BUILD" && pwd)
: "${JW_WIN_LINUX_HEADLESS:=$native/game/jadewander-headless}"
want() {
  local s
  for s in "${steps[@]}"; do [ "$s" = "$1" ] && return 0; done
  return 1
}
log() { echo "windows: $*"; }
stamp_now() { date +%s; }

jw_install_packages "${JW_GAME_PACKAGES[@]}" "${JW_WINDOWS_PACKAGES[@]}"

host=x86_64-w64-mingw32

# --- which versions: the source packages of the -dev packages the Linux build uses ----------
# source package, the installed package it is read from, the name of its notice in the zip
sources=(
  "zlib zlib1g-dev zlib"
  "libpng1.6 libpng-dev libpng"
  "libjpeg-turbo libjpeg62-turbo-dev libjpeg-turbo"
  "libogg libogg-dev libogg"
  "libvorbis libvorbis-dev libvorbis"
  "libsdl2 libsdl2-dev SDL2"
  "googletest googletest"
)
# The runtime the compiler links into the programs: its notices as MinGW-w64's packages ship them.
runtime_notices=(
  "mingw-w64-runtime /usr/share/doc/mingw-w64-x86-64-dev/copyright"
  "gcc-runtime /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright"
)
declare -A version
for entry in "${sources[@]}"; do
  set -- $entry
  version[$1]=$(dpkg-query -W -f='${source:Version}' "$2")
done

deps=$out/deps
apt_dir=$deps/apt
recipe=$(sed -n '/^# --- recipe begins/,/^# --- recipe ends/p' "$0" | sha256sum | cut -c1-12)
key=$( (for entry in "${sources[@]}"; do set -- $entry; echo "$1=${version[$1]}"; done; echo "$recipe") |
  sha256sum | cut -c1-16)
prefix=$deps/prefix-$key
mkdir -p "$deps/logs" "$deps/src"

apt_opts=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State=$apt_dir/state" -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache" -o "Dir::State::status=/var/lib/dpkg/status"
  -o "APT::Sandbox::User=root" -o "Debug::NoLocking=1"
)

# Unpacks one source package of the wanted version into $deps/src/<name>_<version>.
fetch_source() {
  local name=$1 ver=${version[$1]}
  local dir=$deps/src/${name}_${ver#*:}
  if [ -f "$dir/.unpacked" ]; then
    echo "$dir"
    return
  fi
  if [ ! -f "$apt_dir/lists/.updated" ]; then
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/sources.list.d" "$apt_dir/state" \
      "$apt_dir/cache/archives/partial"
    local k=/usr/share/keyrings/debian-archive-keyring.gpg
    cat >"$apt_dir/sources.list" <<EOF
deb-src [signed-by=$k] http://deb.debian.org/debian bookworm main
deb-src [signed-by=$k] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=$k] http://deb.debian.org/debian-security bookworm-security main
EOF
    apt-get "${apt_opts[@]}" -qq update >&2
    touch "$apt_dir/lists/.updated"
  fi
  local dl=$deps/src/dl-$name
  rm -rf "$dl" && mkdir -p "$dl"
  # The installed version; when the archive no longer serves it (a security revision, or a
  # suite this machine cannot reach), the newest revision of the same upstream version it does.
  local upstream=${ver%-*} v got=
  for v in "$ver" $(apt-cache "${apt_opts[@]}" showsrc "$name" | sed -n 's/^Version: //p' |
    sort -Vru); do
    [ "${v%-*}" = "$upstream" ] || continue
    if (cd "$dl" && apt-get "${apt_opts[@]}" -qq source --download-only "$name=$v" \
      >"$deps/logs/fetch-$name.log" 2>&1); then
      got=$v
      break
    fi
    rm -f "$dl"/*
  done
  [ -n "$got" ] || { echo "windows: no source of $name $upstream can be fetched" >&2; return 1; }
  [ "$got" = "$ver" ] || echo "windows: $name $ver cannot be fetched; $got (same upstream)" >&2
  rm -rf "$dir"
  (cd "$dl" && dpkg-source --no-check -x ./*.dsc "$dir" >/dev/null)
  echo "$got" >"$dir/.version"
  touch "$dir/.unpacked"
  echo "$dir"
}

# --- recipe begins (its text is part of the cache key) -----------------------------------
tc=$root/cmake/mingw-w64-x86_64.cmake
cm=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$tc" -DJW_WIN_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_C_COMPILER_LAUNCHER=ccache)
ac=(--host=$host --prefix="$prefix" --disable-shared --enable-static CC="ccache $host-gcc-posix")
lib_jobs=$(((jobs + 2) / 3))

build_zlib() {
  # Debian's tarball has no win32/ resources: only the static library, installed by hand.
  cmake -S "$1" -B "$1/b" "${cm[@]}" && cmake --build "$1/b" -j"$lib_jobs" --target zlibstatic &&
    mkdir -p "$prefix/lib/pkgconfig" "$prefix/include" &&
    cp "$1/b/libzlibstatic.a" "$prefix/lib/libz.a" &&
    cp "$1/zlib.h" "$1/b/zconf.h" "$prefix/include/" && cp "$1/b/zlib.pc" "$prefix/lib/pkgconfig/"
}
build_jpeg() {
  cmake -S "$1" -B "$1/b" "${cm[@]}" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF &&
    cmake --build "$1/b" -j"$lib_jobs" && cmake --install "$1/b"
}
build_ogg() {
  mkdir -p "$1/ba" && cd "$1/ba" && ../configure "${ac[@]}" && make -j"$lib_jobs" && make install
}
build_png() {
  cmake -S "$1" -B "$1/b" "${cm[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$prefix" && cmake --build "$1/b" -j"$lib_jobs" &&
    cmake --install "$1/b"
}
build_vorbis() {
  mkdir -p "$1/ba" && cd "$1/ba" &&
    PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig ../configure "${ac[@]}" --disable-docs \
      --disable-examples --disable-oggtest --with-ogg="$prefix" && make -j"$lib_jobs" && make install
}
build_sdl() {
  cmake -S "$1" -B "$1/b" "${cm[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF &&
    cmake --build "$1/b" -j"$jobs" && cmake --install "$1/b"
}
build_gtest() {
  cmake -S "$1" -B "$1/b" "${cm[@]}" -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON &&
    cmake --build "$1/b" -j"$lib_jobs" && cmake --install "$1/b"
}
# --- recipe ends ---------------------------------------------------------------------------

# Builds one library once per cache key; the log stays under deps/logs.
build_lib() {
  local name=$1 fn=$2
  [ -f "$prefix/.done-$name" ] && return 0
  local src t0
  src=$(fetch_source "$name")
  t0=$(stamp_now)
  rm -rf "$src/b" "$src/ba"
  if ! ( $fn "$src" ) >"$deps/logs/$name.log" 2>&1; then
    echo "windows: building $name failed; the end of $deps/logs/$name.log:" >&2
    tail -30 "$deps/logs/$name.log" >&2
    return 1
  fi
  touch "$prefix/.done-$name"
  log "$name $(cat "$src/.version") built in $(($(stamp_now) - t0)) s"
}

if want --libs && [ ! -f "$prefix/.done" ]; then
  t0=$(stamp_now)
  mkdir -p "$prefix"
  # The sources first, one at a time (one apt state folder).
  for entry in "${sources[@]}"; do set -- $entry; fetch_source "$1" >/dev/null; done
  pids=()
  build_lib libsdl2 build_sdl & pids+=($!)
  (build_lib zlib build_zlib && build_lib libpng1.6 build_png) & pids+=($!)
  (build_lib libogg build_ogg && build_lib libvorbis build_vorbis) & pids+=($!)
  (build_lib libjpeg-turbo build_jpeg && build_lib googletest build_gtest) & pids+=($!)
  failed=0
  for p in "${pids[@]}"; do wait "$p" || failed=1; done
  [ $failed -eq 0 ] || exit 1
  touch "$prefix/.done"
  log "libraries built in $(($(stamp_now) - t0)) s (cached in $prefix)"
  # Older caches of other versions go.
  for old in "$deps"/prefix-*; do [ "$old" = "$prefix" ] || rm -rf "$old"; done
fi

game_build=$out/game-build
configured=""
configure_game() {
  [ -z "$configured" ] || return 0
  [ -f "$prefix/.done" ] || { echo "windows: build the libraries first (--libs)" >&2; exit 1; }
  # Libraries of another cache key: what the last configure found there is gone.
  if [ "$(cat "$game_build/.libraries" 2>/dev/null)" != "$prefix" ]; then
    rm -rf "$game_build/CMakeCache.txt" "$game_build/CMakeFiles"
    mkdir -p "$game_build"
    echo "$prefix" >"$game_build/.libraries"
  fi
  cmake -S "$root" -B "$game_build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$tc" \
    -DJW_WIN_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DJW_DATAPACK=OFF -DJW_BENCH=OFF \
    -DJW_TESTS=ON -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
    -DJW_WIN_STAGE="$out/stage/Jadewander" -DJW_WIN_ZIP="$out/Jadewander-win64.zip" \
    -DJW_LINUX_HEADLESS="${JW_WIN_LINUX_HEADLESS:-}" \
    >/dev/null
  configured=yes
}

# Our own native build: the data pack's generator and the icon maker.
native_build() {
  cmake -S "$root" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DJW_TESTS=OFF \
    -DJW_BENCH=OFF -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
    >/dev/null
  nice cmake --build "$native" -j"$jobs" --target "$@"
}

# The programs and the test programs in one build, so that neither waits for the other.
targets=()
want --game && targets+=(jadewander jadewander-headless)
want --tests && targets+=(wine_tests)
if [ ${#targets[@]} -gt 0 ]; then
  t0=$(stamp_now)
  configure_game
  nice cmake --build "$game_build" -j"$jobs" --target "${targets[@]}"
  log "${targets[*]} built in $(($(stamp_now) - t0)) s"
fi

if want --package; then
  configure_game
  if [ -z "${JW_WIN_HOST_BUILD:-}" ]; then
    t0=$(stamp_now)
    native_build datapack jadewander-headless jw_icon
    log "data pack made in $(($(stamp_now) - t0)) s"
  fi
  hostgame=$native/game
  [ -f "$hostgame/SlotPrices.dat" ] && [ -x "$native/jw_icon" ] ||
    { echo "windows: no data pack or no jw_icon in $native" >&2; exit 1; }
  # The program's icon from the pack's art, linked into it (only a changed icon relinks).
  mkdir -p "$game_build/icon"
  "$native/jw_icon" "$hostgame" "$game_build/icon/new.ico"
  if cmp -s "$game_build/icon/new.ico" "$game_build/icon/jadewander.ico"; then
    rm "$game_build/icon/new.ico"
  else
    mv "$game_build/icon/new.ico" "$game_build/icon/jadewander.ico"
  fi
  if [ "$(sed -n 's/^JW_WIN_ICON_DIR:PATH=//p' "$game_build/CMakeCache.txt")" != "$game_build/icon" ]; then
    cmake "$game_build" -DJW_WIN_ICON_DIR="$game_build/icon" >/dev/null
  fi
  nice cmake --build "$game_build" -j"$jobs" --target jadewander
  stage=$out/stage/Jadewander
  rm -rf "$out/stage" && mkdir -p "$stage/licences"
  # The data pack is everything in the native game folder but its programs.
  (cd "$hostgame" && tar cf - --exclude=./jadewander --exclude=./jadewander-headless \
    --exclude='*.log' .) | (cd "$stage" && tar xf -)
  cp "$game_build/game/jadewander.exe" "$stage/Jadewander.exe"
  # The game's licence, a word for the player, and the notices of all that the program holds:
  # the libraries as their Debian source packages state them, and the compiler's runtime.
  # Text files in the system's line ends.
  crlf() { sed 's/\r*$/\r/' "$1" >"$2"; }
  crlf "$root/LICENSE" "$stage/LICENSE.txt"
  crlf "$root/packaging/windows/README.txt" "$stage/README.txt"
  for entry in "${sources[@]}"; do
    set -- $entry
    [ "$1" = googletest ] && continue
    src=$(fetch_source "$1")
    crlf "$src/debian/copyright" "$stage/licences/$3.txt"
  done
  for entry in "${runtime_notices[@]}"; do
    set -- $entry
    [ -s "$2" ] || { echo "windows: no notice of the runtime at $2" >&2; exit 1; }
    crlf "$2" "$stage/licences/$1.txt"
  done
  # The same data pack beside the programs of the cross build, for the Wine tests.
  (cd "$stage" && tar cf - --exclude='*.exe' --exclude=./LICENSE.txt --exclude=./README.txt \
    --exclude=./licences .) |
    (cd "$game_build/game" && tar xf -)
  rm -f "$out/Jadewander-win64.zip"
  (cd "$out/stage" && cmake -E tar cf "$out/Jadewander-win64.zip" --format=zip Jadewander)
  log "$out/Jadewander-win64.zip ($(du -h "$out/Jadewander-win64.zip" | cut -f1))"
fi
