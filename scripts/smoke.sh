#!/usr/bin/env bash
# Starts the built game on a virtual X display from another folder, plays New Game, Spin and one guess with the
# mouse and keyboard, and saves a screenshot. Fails when the window does not appear, the game draws nothing,
# or the program dies, and, for a sanitized build, on any report. Usage: scripts/smoke.sh [build dir, default build]
# TARVELLO_SMOKE_WRAPPER, when set, is a command the program is started under (scripts/strace-check.sh uses strace);
# TARVELLO_SMOKE_AUDIODRIVER sets the SDL audio driver (default dummy). An installed game is played instead with
# TARVELLO_SMOKE_PROGRAM, its program file as this machine sees it, and TARVELLO_SMOKE_START, the command that starts
# it (scripts/fresh-install.sh starts it inside a fresh root); the wrapper then goes before that command.
# The screenshots land in the build dir's smoke/: new-game.png right after New Game, screenshot.png at the end.
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
set -euo pipefail
cd "$(dirname "$0")/.."

build=$(realpath "${1:-build}")
program=${TARVELLO_SMOKE_PROGRAM:-$build/stage/tarvello}
out=$build/smoke
[ -x "$program" ] || { echo "smoke: no program at $program; build the tarvello target first" >&2; exit 1; }
mkdir -p "$out"
rm -f "$out"/*.png "$out"/program.log

tmp=$(mktemp -d)
xvfb_pid="" game_pid="" started_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$started_pid" ] && kill "$started_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

source tests/support/private_xvfb.sh  # the working folder is the project's, set above
source tests/support/game_window.sh
source tests/support/tool_locale.sh
start_private_xvfb 1024x768x24 "$tmp/xvfb.log" || exit 1
unset QT_QPA_PLATFORM
export SDL_AUDIODRIVER=${TARVELLO_SMOKE_AUDIODRIVER:-dummy}  # dummy: real cue timing without a sound card

alive() {
  kill -0 "$game_pid" 2>/dev/null || { echo "smoke: the program died ($1)" >&2; cat "$out/program.log" >&2; exit 1; }
}
# How many colours the wheel's picture shows: one while it is blank, dozens once a wheel is drawn.
wheel_colours() {
  convert "$1" -crop 361x413+456+8 +repage -format %k info:
}
shot() {
  import -window "$wid" "$out/$1.png"
}

# Started from an unrelated folder: the game must find its library and cues beside itself.
read -r -a wrapper <<<"${TARVELLO_SMOKE_WRAPPER:-}"
read -r -a start <<<"${TARVELLO_SMOKE_START:-$program}"
(cd "$tmp" && exec "${wrapper[@]}" "${start[@]}") >"$out/program.log" 2>&1 &
started_pid=$!
game_pid=$started_pid
# The process below the wrapper that runs the program itself. Other children come and go on the way there (a
# Python launcher's own helpers, say), so the first child is not necessarily the game.
game_below() {
  local pids=$1 p next
  while [ -n "$pids" ]; do
    next=""
    for p in $pids; do
      [ "$(readlink "/proc/$p/exe" 2>/dev/null)" = "$program" ] && { echo "$p"; return 0; }
      next+=" $(pgrep -P "$p" | tr '\n' ' ')"
    done
    pids=${next// /}
    [ -n "$pids" ] && pids=$next
  done
  return 1
}
if [ ${#wrapper[@]} -gt 0 ] || [ "${start[*]}" != "$program" ]; then
  # Watch and stop the game rather than the wrapper.
  game_pid=""
  for _ in $(seq 100); do game_pid=$(game_below "$started_pid") && break; sleep 0.1; done
  [ -n "$game_pid" ] || { echo "smoke: ${wrapper[*]} did not start the program" >&2; cat "$out/program.log" >&2; exit 1; }
fi

wid=$(wait_for_game_window 30) || { alive "before its window appeared"; exit 1; }
sleep 1
alive "after its window appeared"
shot before
before=$(wheel_colours "$out/before.png")

xdotool mousemove --window "$wid" 392 368 click 1   # New Game
sleep 3
alive "after New Game"
shot new-game
xdotool mousemove --window "$wid" 392 328 click 1   # Spin
sleep 5
alive "after Spin"
xdotool mousemove --window "$wid" 156 329 click 1   # the guess box
xdotool type --window "$wid" --delay 50 T
xdotool key --window "$wid" Return
sleep 3
alive "after a guess"
shot screenshot
after=$(wheel_colours "$out/screenshot.png")

echo "smoke: wheel picture showed $before colour(s) before New Game and $after after the spin" >&2
if [ "$before" -gt 2 ] || [ "$after" -lt 8 ]; then
  echo "smoke: the wheel was not drawn by New Game and Spin; see $out/before.png and $out/screenshot.png" >&2
  exit 1
fi
# Without a window manager nothing can ask the window to close, so the game's link to the display is cut,
# which ends it. A signal would not do: the sound library turns SIGTERM and SIGINT into events the game never reads.
xdotool windowkill "$wid"
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game_pid" 2>/dev/null; then
  echo "smoke: the program did not end when its display connection closed" >&2
  kill -KILL "$game_pid"
  exit 1
fi
wait "$started_pid" 2>/dev/null || true
game_pid="" started_pid=""
# A sanitized build reports at exit; the game has ended by now, so its log is complete.
if grep -E "ERROR: (Address|Leak)Sanitizer|runtime error:" "$out/program.log" >&2; then
  echo "smoke: the sanitizers reported a fault; see $out/program.log" >&2
  exit 1
fi
echo "smoke: passed; screenshot in $out/screenshot.png" >&2
