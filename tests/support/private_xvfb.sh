# Starts Xvfb on a display of its own for a test script: sets DISPLAY and xvfb_pid; the caller stops the server.
# Sourced. The number is drawn at random from a wide range and redrawn if taken. Xvfb's own -displayfd choice takes
# the lowest free number, which the tests beside it keep freeing and taking again: a server stopping on :5 then
# removes the socket of the one just started there, and the game finds no display.
# Usage: start_private_xvfb SCREEN LOG [XVFB_OPTION...]  (SCREEN as WIDTHxHEIGHTxDEPTH)
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers

start_private_xvfb() {
  local screen="$1" log="$2" ready attempt number
  shift 2
  ready=$(mktemp)
  for attempt in $(seq 20); do
    number=$((1000 + RANDOM % 30000))
    : >"$ready"
    # -noreset: by default the server resets when its last client leaves, and a program that connects just then
    # (a game started as the one before it ends, a helper before the game) finds no display.
    Xvfb ":$number" -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset "$@" 3>"$ready" 2>"$log" &
    xvfb_pid=$!
    # -displayfd writes the number once the server listens; a taken number ends the server at once.
    for _ in $(seq 200); do
      [ -s "$ready" ] && break
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.05
    done
    if [ -s "$ready" ]; then
      rm -f "$ready"
      export DISPLAY=":$number"
      return 0
    fi
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  done
  rm -f "$ready"
  echo "Xvfb did not start on any of 20 display numbers; the last said:" >&2
  cat "$log" >&2
  return 1
}
