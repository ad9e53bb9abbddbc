#!/usr/bin/env bash
# Plays one whole game by keyboard alone on a virtual display, reading it through the real accessibility bus
# as a screen reader does: a private session bus, at-spi2's bus launcher, Xvfb, and keyboard_game.py.
# Usage: keyboard_game.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"

# Debian's interpreter, which carries pyatspi, whatever python3 comes first on the PATH.
python=/usr/bin/python3
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS QT_QPA_PLATFORM

exec dbus-run-session -- bash -c '
  set -euo pipefail
  work=$1 program=$2 here=$3 python=$4
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  launcher=""
  trap "kill \$launcher \$xvfb 2>/dev/null || true" EXIT
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "keyboard_game: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  launcher=$!
  "$python" "${EXPLORE:-$here/keyboard_game.py}" "$program"
' keyboard_game "$work" "$program" "$here" "$python"
