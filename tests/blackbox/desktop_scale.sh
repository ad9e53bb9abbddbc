#!/usr/bin/env bash
# Starts the real program on a virtual X display whose desktop scale is set the way desktops set it (Xft.dpi in the
# X resources): the window must take the scale as it is, fractional ones included, not rounded to a whole number.
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
set -euo pipefail
program="$(realpath "$1")"
work="$(mktemp -d)"
xvfb_pid="" game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The private server does not reset when a client leaves, so the root window's resources stay from one game to the
# next.
source "$(dirname "$0")/../support/private_xvfb.sh"
source "$(dirname "$0")/../support/game_window.sh"
start_private_xvfb 1920x1200x24 "$work/xvfb.log" || exit 1
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING
export SDL_AUDIODRIVER=dummy

failed=0
# Desktop setting (dpi), then the window's size in screen pixels: 822 x 428 of its own, times the scale.
while read -r dpi width height; do
  xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t%s\n' "$dpi")"
  (cd "$work" && exec "$program") >"$work/program.log" 2>&1 &
  game_pid=$!
  if ! win=$(wait_for_game_window 30 "$work/program.log"); then
    echo "FAIL at $dpi dpi: no window" >&2
    exit 1
  fi
  read -r shown_width shown_height < <(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
  kill "$game_pid" && wait "$game_pid" 2>/dev/null || true
  game_pid=""
  if [ $((shown_width - width)) -lt -1 ] || [ $((shown_width - width)) -gt 1 ] ||
     [ $((shown_height - height)) -lt -1 ] || [ $((shown_height - height)) -gt 1 ]; then
    echo "FAIL at $dpi dpi: window ${shown_width}x${shown_height}, expected about ${width}x${height}" >&2
    failed=1
  else
    echo "ok at $dpi dpi: window ${shown_width}x${shown_height}"
  fi
done <<'CASES'
96 822 428
120 1028 535
144 1233 642
CASES
exit "$failed"
