#!/usr/bin/env bash
# Starts the real program beside libraries in small letters and with accents, on a virtual display with the
# accessibility bus, and reads its board as a screen reader does: after New Game the board must show one "-" per
# letter in the answer's own places, and the answer typed as it reads in the file must win.
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
stage="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
launcher=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$candidate" ] && launcher=$candidate && break
done
[ -n "$launcher" ] || { echo "readable_library: no at-spi-bus-launcher" >&2; exit 1; }

# Waits until the game shows a label with the given text; prints the labels it saw when it never does.
cat > "$work/labels.py" <<'PY'
import sys
import time

import pyatspi

wanted, seconds = sys.argv[1], float(sys.argv[2])


def labels():
    found = []

    def walk(node):
        try:
            if node.getRole() in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATUS_BAR):
                # A label the game writes to is named for what it shows, its caption then is the description
                # and the text; the status line is such a label in the role of the status bar. The board's
                # text is the board with "-" for each hidden letter, and its description reads it out. The
                # window draws a hidden letter as a non-breaking hyphen, so that no word of the board breaks.
                texts = [node.name, node.description]
                if "Text" in node.get_interfaces():
                    texts.append(node.queryText().getText(0, -1))
                found.extend(t.replace("\u2011", "-") for t in texts)
            for child in node:
                walk(child)
        except Exception:
            pass

    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name.lower() == "tarvello":
            walk(app)
    return found


deadline, seen = time.time() + seconds, []
while time.time() < deadline:
    seen = labels()
    if wanted in seen:
        sys.exit(0)
    time.sleep(0.2)
print("no label %r; the game's labels: %r" % (wanted, seen), file=sys.stderr)
sys.exit(1)
PY

run_case() {  # name, the answer's bytes in the file, the board after New Game, the answer as typed
  local name="$1" answer="$2" board="$3" typed="$4"
  local dir="$work/$name"
  mkdir -p "$dir"
  cp -r "$stage"/. "$dir"/
  for _ in $(seq 602); do printf '"%s","Phrase"\r\n' "$answer"; done > "$dir/puzzle.tarvello"
  mkdir -m 700 "$dir/runtime"
  cat > "$work/drive.sh" <<DRIVE
set -u
source "$here/../support/game_window.sh"
source "$here/../support/tool_locale.sh"
"$launcher" --launch-immediately &
cd /
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 SDL_AUDIODRIVER=dummy "$dir/tarvello" 2> "$dir/stderr" &
pid=\$!
win=\$(wait_for_game_window 30 "$dir/stderr") || exit 90
/usr/bin/python3 "$work/labels.py" "Welcome to Tarvello. Click New Game to begin" 20 || exit 91
xdotool mousemove --window "\$win" 392 368 click 1
/usr/bin/python3 "$work/labels.py" "$board" 20 || exit 92
xdotool mousemove --window "\$win" 156 329 click 1
# A letter missing from the layout, such as "é" on a US keyboard, xdotool types by remapping a spare key for it,
# which the game may read before or after the remap: Canadian French has it on a key of its own.
setxkbmap ca
xdotool type --window "\$win" --delay 50 "$typed"
xdotool key --window "\$win" Return
/usr/bin/python3 "$work/labels.py" "Congratulations, you have guessed the word. Click Next Puzzle to continue" 20 || exit 93
kill \$pid
DRIVE
  set +e
  XDG_RUNTIME_DIR="$dir/runtime" dbus-run-session -- "$here/on_private_display.sh" bash "$work/drive.sh" \
    2> "$dir/drive.log"
  local status=$?
  set -e
  if [ "$status" -ne 0 ]; then
    echo "FAIL $name: step $status (90 window, 91 greeting, 92 board \"$board\", 93 the win)" >&2
    grep -v "^dbus-daemon" "$dir/drive.log" >&2 || true
    cat "$dir/stderr" >&2
    return 1
  fi
  echo "ok $name: board \"$board\", won by typing \"$typed\""
}

run_case small_letters "hello world" "----- -----" "hello world"
run_case accent_in_utf8 "caf"$'\xc3\xa9'" test" "---- ----" "caf"$'\xc3\xa9'" test"
run_case accent_in_windows_1252 "CAF"$'\xc9'" TEST" "---- ----" "caf"$'\xc3\xa9'" test"
