#!/usr/bin/env bash
# Starts the real program beside a library whose records load but will not all play as puzzles should (an empty
# answer, one of blanks, one without letters, control characters): the game window must show, and standard error
# must name each such record once.
# Usage: warned_library.sh STAGE_DIR
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
stage="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$stage"/. "$work"/
for ((k = 1; k <= 602; k++)); do
  case $k in
    7) printf ',Phrase\r\n' ;;
    8) printf '"   ","Phrase"\r\n' ;;
    9) printf '"1999","Year"\r\n' ;;
    10) printf '"TAB\tHERE","Phrase"\r\n' ;;
    11) printf '"ANSWER","Odd\x81"\r\n' ;;
    *) printf '"PUZZLE NUMBER %d","Category %d"\r\n' "$k" "$k" ;;
  esac
done > "$work/puzzle.tarvello"

cat > "$work/drive.sh" <<DRIVE
set -u
source "$here/../support/game_window.sh"
cd /
SDL_AUDIODRIVER=dummy "$work/tarvello" 2> "$work/stderr" &
pid=\$!
win=\$(wait_for_game_window 30 "$work/stderr") || { kill \$pid 2>/dev/null; exit 90; }
xdotool getwindowgeometry "\$win" | sed -n 's/.*Geometry: //p' > "$work/geometry"
kill \$pid
wait \$pid 2>/dev/null || true
DRIVE
"$here/on_private_display.sh" bash "$work/drive.sh"

failures=0
if [ "$(cat "$work/geometry")" != "822x428" ]; then
  echo "FAIL: a window of $(cat "$work/geometry") in place of the game's 822x428" >&2
  failures=1
fi
for expected in \
  "record 7: the answer is empty; that puzzle cannot be won" \
  "record 8: the answer holds only blanks; its board starts complete" \
  "record 9: the answer holds no letter; its board starts complete" \
  "record 10: the answer holds a control character (U+0009), which the board shows as it is" \
  "record 11: the category holds a control character (U+0081)"; do
  count=$(grep -cF "puzzle.tarvello, $expected" "$work/stderr" || true)
  if [ "$count" != 1 ]; then
    echo "FAIL: standard error says \"$expected\" $count times, not once" >&2
    failures=1
  fi
done
lines=$(grep -c '^tarvello: ' "$work/stderr" || true)
if [ "$lines" != 5 ]; then
  echo "FAIL: the game wrote $lines lines of its own on standard error, not the 5 warnings:" >&2
  failures=1
fi
[ "$failures" -eq 0 ] || { cat "$work/stderr" >&2; exit 1; }
echo "ok: the library loaded, the window showed, and each of the five records was named once"
