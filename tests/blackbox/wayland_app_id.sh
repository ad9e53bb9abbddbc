#!/usr/bin/env bash
# Starts the real program on a headless Wayland compositor (weston) with Qt's Wayland platform and reads the
# client's own protocol log (WAYLAND_DEBUG=1): its window must be a toplevel carrying the application id that
# the desktop entry is named by, titled Tarvello, and given a drawn buffer.
# Usage: wayland_app_id.sh PROGRAM APP_ID
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
set -euo pipefail
program="$(realpath "$1")"
app_id="$2"
work="$(mktemp -d)"
weston_pid="" game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
chmod 700 "$work"
export XDG_RUNTIME_DIR="$work"
socket="tarvello-test"

weston --backend=headless-backend.so --use-pixman --socket="$socket" --idle-time=0 >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do [ -S "$work/$socket" ] && break; sleep 0.1; done
[ -S "$work/$socket" ] || { echo "FAIL: weston did not open its socket" >&2; cat "$work/weston.log" >&2; exit 1; }

(cd / && exec env -u DISPLAY WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 \
  SDL_AUDIODRIVER=dummy "$program") >"$work/game.log" 2>&1 &
game_pid=$!

# The log line of each request: xdg_toplevel@ID.set_app_id("..."), wl_surface@ID.attach(...), ...commit().
shown() {
  grep -q "xdg_toplevel@[0-9]*\.set_app_id(\"$app_id\")" "$work/game.log" &&
    grep -q 'xdg_toplevel@[0-9]*\.set_title("Tarvello")' "$work/game.log" &&
    grep -q 'wl_surface@[0-9]*\.attach(wl_buffer@' "$work/game.log"
}
for _ in $(seq 300); do
  shown && break
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
if ! shown; then
  echo "FAIL: no toplevel with app id $app_id, title Tarvello and a buffer within 30 s; the client asked for:" >&2
  grep -E 'set_app_id|set_title|xdg_wm_base|Could not|qt\.' "$work/game.log" | head -n 20 >&2 || true
  exit 1
fi
kill -0 "$game_pid" 2>/dev/null || { echo "FAIL: the program ended after showing its window" >&2; exit 1; }
echo "ok: $(grep -o "xdg_toplevel@[0-9]*\.set_app_id(\"[^\"]*\")" "$work/game.log" | head -n1)"
