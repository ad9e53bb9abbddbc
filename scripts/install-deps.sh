#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages Tarvello needs, skipping what is already there.
# Usage: scripts/install-deps.sh [play|package|test]   play: build and play the game; package: also build the
# .deb; test (the default): everything the test run uses, packaging included.
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
set -euo pipefail

# Building and playing: the compiler and libraries, the fonts the window is measured with, and Qt's Wayland
# platform plugin for Wayland desktops.
play=(
  g++ cmake make pkg-config
  qt6-base-dev libgl-dev
  libsdl2-dev
  fonts-liberation fonts-dejavu-core
  qt6-wayland
)
# The Debian package's build (debian/rules: debhelper over CMake) and its rules tests; the Build-Depends besides
# what playing needs.
package=(dpkg-dev debhelper libgtest-dev libgmock-dev)
# The suites (GoogleTest comes with the package's list), the benchmarks, the fuzzers, the second compiler with its
# format and static analysis tools, the checks on a virtual X display and a headless Wayland compositor, the screen
# reader a blind player hears the game through (Orca, speaking through speech-dispatcher's dummy module into libao's
# null output), the package and licence checkers, the fresh Debian roots the package is built and installed in, and
# ffmpeg's loudness meter for the cues.
test=(
  libbenchmark-dev
  xvfb xauth xdotool x11-apps x11-utils x11-xkb-utils imagemagick openbox
  clang clang-tidy clang-format libclang-rt-dev llvm
  sox ffmpeg strace python3 dbus pulseaudio pulseaudio-utils at-spi2-core python3-pyatspi
  orca speech-dispatcher speech-dispatcher-audio-plugins libao4
  weston
  lintian appstream desktop-file-utils debootstrap wget reuse
)

case "${1:-test}" in
  play) packages=("${play[@]}") ;;
  package) packages=("${play[@]}" "${package[@]}") ;;
  test) packages=("${play[@]}" "${package[@]}" "${test[@]}") ;;
  *) echo "usage: $0 [play|package|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "install-deps: these packages are missing and installing them needs root or sudo: ${missing[*]}" >&2
    exit 1
  fi
  sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}" >&2
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
