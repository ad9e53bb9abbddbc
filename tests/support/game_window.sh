# Waits for the game's window on the current display, for test scripts. Sourced.
# Usage: wid=$(wait_for_game_window SECONDS [LOG]) || exit 1
# Prints the id of the first visible window titled "Tarvello" (the game's own, or its error dialog, which carries the
# same title) once it shows. Gives up after SECONDS, saying so and showing LOG (the program's output) on stderr.
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers

wait_for_game_window() {
  local seconds="$1" log="${2:-}" wid deadline
  deadline=$((SECONDS + seconds))
  # Asked again and again rather than with --sync, which gives up at once when a window it found (the last game's,
  # going away) is gone before it can be read.
  while [ "$SECONDS" -lt "$deadline" ]; do
    wid=$(xdotool search --onlyvisible --name '^Tarvello$' 2>/dev/null | head -n1) || true
    if [ -n "$wid" ]; then
      echo "$wid"
      return 0
    fi
    sleep 0.1
  done
  echo "no window named Tarvello within $seconds s" >&2
  if [ -n "$log" ] && [ -f "$log" ]; then cat "$log" >&2; fi
  return 1
}
