#!/usr/bin/env bash
# Installs the build into a throwaway prefix, moves it, and runs the game through the link the PATH would find: the
# relative link must still reach the program, the links beside it its library and cues, every argument must arrive
# (Qt's own options and ours) and the game must answer from its own folder.
# Usage: installed_launcher.sh BUILD_DIR VERSION
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
set -euo pipefail
build="$1"
version="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" || { cat "$work/install.log" >&2; exit 1; }
# Moved after installing: the link leads to the program relative to itself.
mv "$work/prefix" "$work/moved"
launcher="$work/moved/bin/tarvello"
[ -x "$launcher" ] || { echo "FAIL: no launcher at bin/tarvello" >&2; exit 1; }

failed=0
# The library and cues the game reads beside itself: links into the data folder, which must still lead there, to
# the very files the build stages beside the built program.
folder=$(dirname "$(readlink -f "$launcher")")
for staged in "$build"/stage/*; do
  name=$(basename "$staged")
  [ "$name" = tarvello ] && continue
  if cmp -s "$folder/$name" "$staged"; then
    echo "ok $name beside the moved program ($(readlink "$folder/$name" || echo "a file of its own"))"
  else
    echo "FAIL $name beside the moved program ($folder) is missing or differs from the built one" >&2
    failed=1
  fi
done

check() {  # expected status, expected standard output line, arguments...
  local want_status="$1" want_out="$2" status
  shift 2
  set +e
  (cd / && env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy timeout 20 "$launcher" "$@") >"$work/out" 2>"$work/err"
  status=$?
  set -e
  if [ "$status" -ne "$want_status" ] || { [ -n "$want_out" ] && ! grep -qxF "$want_out" "$work/out"; }; then
    echo "FAIL launcher $*: exit status $status (expected $want_status)" >&2
    cat "$work/out" "$work/err" >&2
    failed=1
  else
    echo "ok launcher $*"
  fi
}
check 0 "Tarvello $version" --version
check 0 "Tarvello $version" -platform offscreen --version
check 1 "" -platform offscreen --no-such-option
exit "$failed"
