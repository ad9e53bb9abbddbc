# A private desktop for the tests that play the built game under a window manager: a temporary folder as home and
# runtime folder, SDL's dummy audio, Xvfb and openbox, and helpers that read the window. Sourced; sets tmp, DISPLAY
# and the pids cleanup stops.
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers

tmp=$(mktemp -d)
xvfb_pid="" wm_pid="" game_pid=""
cleanup() {
  for pid in "$game_pid" "$wm_pid" "$xvfb_pid"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

# Nothing of ours or the window manager's lands in the real home or runtime folder.
export HOME=$tmp/home XDG_RUNTIME_DIR=$tmp/run XDG_CONFIG_HOME=$tmp/home/.config XDG_CACHE_HOME=$tmp/home/.cache
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
export SDL_AUDIODRIVER=dummy  # cues keep their real length without a sound card

# Polls a condition, 20 s unless a number of tenths of a second is given; the game may be waiting for a cue.
wait_for() {
  local command="$1"
  for _ in $(seq "${2:-200}"); do
    if eval "$command"; then return 0; fi
    sleep 0.1
  done
  return 1
}

source "$(dirname "${BASH_SOURCE[0]}")/../support/private_xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/game_window.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/tool_locale.sh"
start_private_xvfb 1280x800x24 "$tmp/xvfb.log" || exit 1

openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
wm_pid=$!
wait_for 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' ||
  { echo "openbox did not start" >&2; cat "$tmp/openbox.log" >&2; exit 1; }

# What the game's window shows, once the test has found it as $wid: a screenshot in $tmp/window.png, and the
# guess box read from one.
shot() { import -window "$wid" "$tmp/window.png"; }
# The width of the ink in the guess box, inside its frame: 0 when empty, 1 or 2 for the text cursor alone.
box_ink() {
  shot
  convert "$tmp/window.png" -crop 147x13+83+323 +repage -colorspace Gray -threshold 50% -format '%@' info: 2>/dev/null |
    cut -dx -f1
}
