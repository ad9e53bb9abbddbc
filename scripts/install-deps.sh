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
# The Debian package's build: build-essential, which dpkg-buildpackage takes for granted on every build machine,
# the Build-Depends besides what playing needs (debhelper over CMake, GoogleTest for the rules tests), and Python for
# the copy of the project's files the package is made from.
package=(build-essential dpkg-dev debhelper libgtest-dev libgmock-dev python3)
# The suites (GoogleTest comes with the package's list), the benchmarks, the fuzzers, the second compiler with its
# format and static analysis tools, the checks on a virtual X display and a headless Wayland compositor, the screen
# reader a blind player hears the game through (Orca, speaking through speech-dispatcher's dummy module into libao's
# null output), the package and licence checkers (hardening-check comes with devscripts), the fresh Debian roots the
# package is built, installed and run through its autopkgtest in, and ffmpeg's loudness meter for the cues.
test=(
  libbenchmark-dev
  xvfb xauth xdotool x11-utils x11-xkb-utils imagemagick openbox
  clang clang-tidy clang-format libclang-rt-dev llvm
  ffmpeg strace python3 dbus pulseaudio pulseaudio-utils at-spi2-core python3-pyatspi
  orca speech-dispatcher speech-dispatcher-audio-plugins libao4
  weston
  lintian devscripts autopkgtest appstream desktop-file-utils debootstrap wget reuse
  locales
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

# Without root and without sudo nothing can be installed from here; whoever has root can, with this very command.
install=(apt-get install -y --no-install-recommends "${missing[@]}")
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    {
      echo "install-deps: these packages are missing, and installing them needs root, or sudo, which is not installed:"
      echo "  ${missing[*]}"
      echo "install-deps: as root, run:"
      echo "  apt-get update && ${install[*]}"
      echo "install-deps: then run this again."
    } >&2
    exit 1
  fi
  sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}" >&2
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive "${install[@]}" -q
