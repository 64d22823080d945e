#!/usr/bin/env bash
# Shared by play.sh and test.sh: install what is missing, then build the game and its data in Release.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-mixer-dev libspng-dev
  libgtest-dev googletest libbenchmark-dev
  librsvg2-bin fonts-dejavu-core espeak-ng sox swh-plugins
  xvfb xdotool imagemagick x11-utils libx11-dev weston
  clang clang-format libclang-rt-14-dev valgrind time
  openbox desktop-file-utils appstream man-db dpkg-dev lintian
)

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
cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
