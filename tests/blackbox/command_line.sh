#!/usr/bin/env bash
# Runs the real program with information options and with bad ones, with no display at all: each must answer
# on the right stream with the right exit status and never start the game. Qt's own options stay accepted.
# Usage: command_line.sh PROGRAM VERSION
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
set -uo pipefail
program="$1"
version="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0

# arguments | exit status | stream | extended regular expression the stream must match
cases=(
  "--version|0|out|^Tarvello $version\$"
  "-v|0|out|^Tarvello $version\$"
  "--help|0|out|--version +Displays version information"
  "-h|0|out|^Usage: .* \[options\]"
  "-platform offscreen --version|0|out|^Tarvello $version\$"
  "--help-all|0|out|--platform <platformName"
  "--no-such-option|1|err|Unknown option 'no-such-option'"
  # Qt's own single-dash options are whole words, not bundles of letters: no -h in -stylesheet, no -v in -reverse.
  "-reverse --no-such-option|1|err|Unknown option 'no-such-option'"
  "-stylesheet /dev/null --no-such-option|1|err|Unknown option 'no-such-option'"
)

for entry in "${cases[@]}"; do
  IFS='|' read -r args want_status stream pattern <<<"$entry"
  read -r -a argv <<<"$args"
  # --help-all and a bad option get past the information pass and need a platform to reach the parser.
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
    timeout 20 "$program" "${argv[@]}" >"$work/out" 2>"$work/err"
  status=$?
  if [ "$status" -ne "$want_status" ]; then
    echo "FAIL tarvello $args: exit status $status, expected $want_status" >&2
    failed=1
  elif ! grep -Eq -- "$pattern" "$work/$stream"; then
    echo "FAIL tarvello $args: standard $stream does not match /$pattern/:" >&2
    cat "$work/$stream" >&2
    failed=1
  else
    echo "ok tarvello $args"
  fi
done

# The information pass must not need a window system: no platform named, no display.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$program" --version >"$work/out" 2>"$work/err"
status=$?
if [ "$status" -ne 0 ] || ! grep -qx "Tarvello $version" "$work/out"; then
  echo "FAIL tarvello --version without a display: exit status $status" >&2
  cat "$work/out" "$work/err" >&2
  failed=1
else
  echo "ok tarvello --version without a display"
fi
exit "$failed"
