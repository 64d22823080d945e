#!/usr/bin/env bash
# Shared by play.sh and test.sh: installs what is missing, then builds in Release in BUILD_DIR (build/ unless set).
#
#   scripts/setup.sh           what building and playing need, and the game with its data alone (play.sh)
#   scripts/setup.sh --tests   also what the tests, benchmarks, packaging checks and sanitizers need, and all of
#                              them built (test.sh)
set -euo pipefail

tests=false
case "${1:-}" in
  "") ;;
  --tests) tests=true ;;
  *) echo "usage: $0 [--tests]" >&2; exit 2 ;;
esac

# The compiler and CMake, the libraries the game links, the fonts its letters and drawings are drawn in, and the
# tools that make its data from assets/ (gettext's make its languages' catalogues, libxml2 reads the drawings'
# words for them).
PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libfontconfig-dev librsvg2-dev zlib1g-dev libspng-dev libx11-dev libvorbis-dev
  libspeechd-dev
  librsvg2-bin fonts-dejavu-core espeak-ng sox swh-plugins vorbis-tools gettext libxml2-dev
)
# The unit tests and benchmarks, the end-to-end runs (an X server, a window manager, a Wayland compositor, input
# and screenshots, the speech service narration speaks through), the layout check, the sanitizers, and the checks
# of the install and of the Debian package.
TEST_PACKAGES=(
  git libgtest-dev googletest libbenchmark-dev
  xvfb xdotool imagemagick x11-utils openbox weston
  clang clang-format libclang-rt-14-dev valgrind time
  desktop-file-utils appstream man-db dpkg-dev lintian
  speech-dispatcher speech-dispatcher-espeak-ng
)
if $tests; then PACKAGES+=("${TEST_PACKAGES[@]}"); fi

missing=()
for package in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  # Another install running at the same time (a second build, the package test) holds dpkg's lock for a while.
  $SUDO apt-get -o DPkg::Lock::Timeout=600 update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}"
fi

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
# A new folder for playing gets the game alone; one that has been built for the tests keeps them, so that playing
# between two test runs takes nothing away from a developer.
wanted=()
if $tests; then
  wanted=(-DBUILD_TESTING=ON -DQUORVANE_BENCHMARKS=ON)
elif [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
  wanted=(-DBUILD_TESTING=OFF -DQUORVANE_BENCHMARKS=OFF)
fi
cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release "${wanted[@]}" >/dev/null
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
