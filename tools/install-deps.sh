#!/usr/bin/env bash
# Installs, from Debian's packages, everything the build, the demo and the tests need.
# Does nothing when every package is already there.
set -euo pipefail

packages=(
  g++ make cmake pkg-config
  clang libclang-rt-14-dev
  libsdl2-dev
  libgl-dev libegl-dev libgl1-mesa-dri mesa-utils
  xvfb xauth xdotool xclip x11-utils x11-xkb-utils
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libfreetype-dev fonts-dejavu-core
  libsquish-dev libstb-dev
  imagemagick python3-pil gnuplot-nox
  apitrace
  g++-mingw-w64-x86-64-posix wine wine64 zip
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
