# Shared by run.sh and test.sh: installs the Debian packages a build needs when any is
# missing (with sudo when not root). Sourced, not run.

# The game, the headless driver and the data pack.
JW_GAME_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libpng-dev zlib1g-dev libjpeg62-turbo-dev libvorbis-dev libogg-dev
  libcairo2-dev fonts-dejavu-core
  librsvg2-dev abcmidi fluidsynth fluid-soundfont-gm festival festvox-us-slt-hts
)
# The tests, benchmarks and fuzzers on top of those.
JW_TEST_PACKAGES=(
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-dev clang-format xvfb xdotool x11-utils openbox imagemagick appstream
  desktop-file-utils file
)
# The Windows cross build (packaging/windows/build.sh) and its tests under Wine.
JW_WINDOWS_PACKAGES=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools nasm
  dpkg-dev debian-archive-keyring ccache wine64 wine x11-utils
)

# jw_install_packages PACKAGE...: installs those of the packages that are missing.
jw_install_packages() {
  local missing=()
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ "${#missing[@]}" -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "Missing packages (${missing[*]}) and no sudo to install them." >&2
      return 1
    fi
    sudo=(sudo)
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
    "${missing[@]}"
}
