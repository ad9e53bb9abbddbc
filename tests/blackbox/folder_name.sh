#!/usr/bin/env bash
# Copies the staged game into a folder whose name is not valid UTF-8 and starts it from another folder on a
# virtual display: the game must find its library there and show its window, not an error.
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
stage="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
dir="$work/caf"$'\xe9'
mkdir "$dir"
cp -r "$stage"/. "$dir"/

cat > "$work/drive.sh" <<DRIVE
set -u
source "$here/../support/game_window.sh"
cd /
SDL_AUDIODRIVER=dummy "$dir/tarvello" 2> "$work/stderr" &
pid=\$!
win=\$(wait_for_game_window 10 "$work/stderr") || { kill \$pid 2>/dev/null; exit 90; }
xdotool getwindowgeometry "\$win" | sed -n 's/.*Geometry: //p' > "$work/geometry"
kill \$pid
wait \$pid 2>/dev/null || true
DRIVE
"$here/on_private_display.sh" bash "$work/drive.sh"
geometry=$(cat "$work/geometry")
if [ "$geometry" != "822x428" ]; then
  echo "FAIL: a window of $geometry in place of the game's 822x428; standard error:" >&2
  cat "$work/stderr" >&2
  exit 1
fi
echo "ok: the game started from a folder named with the byte 0xE9 and showed its window"
