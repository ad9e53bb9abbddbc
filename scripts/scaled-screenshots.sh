#!/usr/bin/env bash
# Takes the README's pictures of the wheel at scale factors 1, 1.5 and 2: the built game on Xvfb, New Game, Spin,
# then the wheel's picture cut from a screenshot into docs/wheel-<factor>x.png. Usage: scripts/scaled-screenshots.sh
# [build dir, default build]
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
set -euo pipefail
cd "$(dirname "$0")/.."

build=$(realpath "${1:-build}")
program=$build/stage/tarvello
[ -x "$program" ] || { echo "scaled-screenshots: no program at $program; build the tarvello target first" >&2; exit 1; }

tmp=$(mktemp -d)
xvfb_pid="" game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

source tests/support/private_xvfb.sh  # the working folder is the project's, set above
source tests/support/game_window.sh
start_private_xvfb 1920x1200x24 "$tmp/xvfb.log" || exit 1
unset QT_QPA_PLATFORM QT_SCREEN_SCALE_FACTORS
export SDL_AUDIODRIVER=dummy

# A point of the window's own layout, in the screen's pixels at this factor.
at() { echo "$(awk -v v="$1" -v f="$factor" 'BEGIN { printf "%d", v * f }')"; }

for factor in 1 1.5 2; do
  (cd "$tmp" && QT_SCALE_FACTOR=$factor exec "$program") >"$tmp/program-$factor.log" 2>&1 &
  game_pid=$!
  wid=$(wait_for_game_window 30 "$tmp/program-$factor.log") || { echo "scaled-screenshots: at factor $factor" >&2; exit 1; }
  sleep 1
  xdotool mousemove --window "$wid" "$(at 392)" "$(at 368)" click 1  # New Game
  sleep 3
  xdotool mousemove --window "$wid" "$(at 392)" "$(at 328)" click 1  # Spin
  sleep 5
  import -window "$wid" "$tmp/window-$factor.png"
  # The picture stands at (456, 8) and is 361 x 413 of the window's own pixels.
  convert "$tmp/window-$factor.png" -crop "$(at 361)x$(at 413)+$(at 456)+$(at 8)" +repage "docs/wheel-${factor}x.png"
  kill "$game_pid" && wait "$game_pid" 2>/dev/null || true
  game_pid=""
  echo "scaled-screenshots: docs/wheel-${factor}x.png ($(identify -format %wx%h "docs/wheel-${factor}x.png"))"
done
