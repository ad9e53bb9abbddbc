#!/usr/bin/env bash
# The built game under a real window manager (openbox) on a virtual X display, during a long synchronous cue:
# keys and clicks wait for the cue and then act in their order, while the window manager's close request ends the
# program at once. Usage: input_during_cue.sh PROGRAM_FOLDER
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
set -euo pipefail
stage=$(realpath "$1")

source "$(dirname "$0")/openbox_desktop.sh"

# A new-puzzle cue of 8 s and no other cue: every check below falls well inside it.
readonly cue_seconds=8
game=$tmp/game
mkdir -p "$game"
cp "$stage/tarvello" "$stage/puzzle.tarvello" "$game/"
python3 - "$game/sn00036a.wav" "$cue_seconds" <<'PY'
import math, struct, sys, wave
path, seconds = sys.argv[1], float(sys.argv[2])
with wave.open(path, "wb") as w:
    w.setnchannels(1); w.setsampwidth(2); w.setframerate(22050)
    w.writeframes(b"".join(struct.pack("<h", int(3000 * math.sin(2 * math.pi * 700 * i / 22050)))
                           for i in range(int(22050 * seconds))))
PY

now_ms() { echo $(($(date +%s%N) / 1000000)); }

failures=0
pass() { echo "ok: $1"; }
fail() { echo "FAIL: $1" >&2; failures=$((failures + 1)); }
check() { if wait_for "$2" "${3:-200}"; then pass "$1"; else fail "$1"; fi; }

wid=""
start_game() {
  (cd "$tmp" && exec "$game/tarvello") >"$tmp/program.log" 2>&1 &
  game_pid=$!
  wid=$(wait_for_game_window 30 "$tmp/program.log") || exit 1
  xdotool windowactivate --sync "$wid"
}

wheel() { convert "$tmp/window.png" -crop 361x413+456+8 +repage -format '%#' info:; }
blank_wheel=""
box_empty() { [ "$(box_ink)" -le 2 ]; }
wheel_blank() { shot; [ "$(wheel)" = "$blank_wheel" ]; }
wheel_moves() { shot; local a; a=$(wheel); sleep 0.1; shot; [ "$(wheel)" != "$a" ]; }

# New Game clears the guess box and only then waits for its cue: a cleared box under a blank wheel is the wait.
start_new_game_and_wait_for_its_cue() {
  xdotool type x
  wait_for '! box_empty' || { echo "the typed x never showed" >&2; exit 1; }
  shot
  blank_wheel=$(wheel)
  xdotool mousemove --window "$wid" 392 368 click 1
  wait_for 'box_empty' || { echo "New Game did not clear the guess box" >&2; exit 1; }
  started=$(now_ms)
  wheel_blank || { echo "the puzzle came before the cue could be caught" >&2; exit 1; }
}

# Keys during the cue: Alt+S (Spin is disabled until the puzzle is drawn) and a letter.
start_game
start_new_game_and_wait_for_its_cue
xdotool key alt+s
xdotool type q
held=true
for _ in 1 2 3 4 5; do
  box_empty && wheel_blank || held=false
done
elapsed=$(($(now_ms) - started))
if [ "$elapsed" -lt $(((cue_seconds - 1) * 1000)) ]; then
  if $held; then pass "keys during the cue change nothing while it plays"; else fail "keys during the cue acted in it"; fi
else
  fail "the checks during the cue took ${elapsed} ms, past the cue's end"
fi
check "after the cue the letter typed in it is in the guess box" '! box_empty' 150
check "after the cue the Alt+S pressed in it spins the wheel" 'wheel_moves' 150
kill "$game_pid" 2>/dev/null || true
wait "$game_pid" 2>/dev/null || true
game_pid=""

# The window manager's close request during the cue.
start_game
start_new_game_and_wait_for_its_cue
pid=$game_pid
xdotool key alt+F4
if wait_for '! kill -0 "$pid" 2>/dev/null' 20; then
  wait "$pid" && status=0 || status=$?
  game_pid=""
  elapsed=$(($(now_ms) - started))
  if [ "$status" -eq 0 ]; then pass "a close request during the cue ends the program at once (${elapsed} ms into it)"
  else fail "a close request during the cue ended the program with status $status"; fi
else
  fail "the program still ran 2 s after a close request, during a ${cue_seconds} s cue"
fi

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; cat "$tmp/program.log" >&2; exit 1; }
