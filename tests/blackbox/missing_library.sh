#!/usr/bin/env bash
# Starts the real program beside a broken library on a virtual display: one error dialog, the same line on
# standard error, a non-zero exit once the dialog is closed, and the game window never shown. Each case is one
# kind of file a player may find beside the program, from a missing one to a pipe or a link to a device.
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

run_case() {  # name, how to prepare the folder, text the error must hold
  local name="$1" prepare="$2" expected="$3"
  local dir="$work/$name"
  mkdir -p "$dir"
  cp "$program" "$dir/tarvello"
  (cd "$dir" && eval "$prepare")
  cat > "$work/drive.sh" <<DRIVE
set -u
source "$here/../support/game_window.sh"
cd /
# The system's own words for a failed open ("No such file or directory") are checked below, as C.UTF-8 says them.
env -u LANGUAGE LC_ALL=C.UTF-8 "$dir/tarvello" 2> "$dir/stderr" &
pid=\$!
# The dialog appears once the start-up cue has played; give it time on a loaded machine.
win=\$(wait_for_game_window 30 "$dir/stderr") || { kill \$pid 2>/dev/null; exit 90; }
geometry=\$(xdotool getwindowgeometry "\$win" | sed -n 's/.*Geometry: //p')
echo "\$geometry" > "$dir/geometry"
xdotool windowactivate --sync "\$win" 2>/dev/null || xdotool windowfocus "\$win" 2>/dev/null || true
# On a loaded machine the first Return can reach the dialog before its button takes the key; press again each second.
for i in \$(seq 1 150); do
  kill -0 \$pid 2>/dev/null || break
  [ \$((i % 10)) -eq 1 ] && xdotool key Return
  sleep 0.1
done
if kill -0 \$pid 2>/dev/null; then echo "still running after the dialog was closed" >&2; kill \$pid; exit 91; fi
wait \$pid
DRIVE
  set +e
  "$here/on_private_display.sh" bash "$work/drive.sh"
  local status=$?
  set -e
  if [ "$status" -eq 0 ] || [ "$status" -ge 90 ]; then
    echo "FAIL $name: exit status $status" >&2
    cat "$dir/stderr" >&2 || true
    return 1
  fi
  if ! grep -q "puzzle.tarvello" "$dir/stderr" || ! grep -qF "$expected" "$dir/stderr"; then
    echo "FAIL $name: standard error does not name the file and the problem:" >&2
    cat "$dir/stderr" >&2
    return 1
  fi
  if [ "$(cat "$dir/geometry")" = "822x428" ]; then
    echo "FAIL $name: the game window was shown" >&2
    return 1
  fi
  echo "ok $name: exit $status, dialog $(cat "$dir/geometry"); $(grep puzzle.tarvello "$dir/stderr")"
}

# A library of 602 good records whose seventh is the line given.
with_record7() {
  local k
  for ((k = 1; k <= 602; k++)); do
    if [ "$k" -eq 7 ]; then printf '%s\r\n' "$1"; else printf '"PUZZLE NUMBER %d","Category %d"\r\n' "$k" "$k"; fi
  done
}

run_case missing ":" "No such file"
run_case short "printf '\"ONE\",\"Two\"\r\n' > puzzle.tarvello" "holds 1 complete puzzles of the 602 needed"
run_case folder "mkdir puzzle.tarvello" "folder"
make_huge_field() { with_record7 "$(head -c 5000 /dev/zero | tr '\0' X),Long" > puzzle.tarvello; }

run_case fifo "mkfifo puzzle.tarvello" "is not a regular file: it is a named pipe"
run_case zero_device "ln -s /dev/zero puzzle.tarvello" "is not a regular file: it is a character device"
run_case huge_field make_huge_field "the answer of record 7 is longer than 4096 bytes"
