#!/usr/bin/env bash
# Plays one whole game by keyboard alone on a virtual display, reading it through the real accessibility bus
# as a screen reader does: a private session bus, at-spi2's bus launcher, Xvfb, and keyboard_game.py.
# Usage: keyboard_game.sh PROGRAM [ORCA_LOG]. With ORCA_LOG, Orca (Debian's orca) listens too, every sentence
# it would speak is left in that file as a "SPEECH OUTPUT:" line, and each step waits until Orca has spoken it.
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
set -euo pipefail
here=$(dirname "$(realpath "$0")")

if [ "${1:-}" != --in-session ]; then
  program=$(realpath "$1")
  orca_log=${2:+$(realpath -m "$2")}
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  mkdir -p "$work/home" "$work/runtime"
  chmod 700 "$work/runtime"
  export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
  unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS QT_QPA_PLATFORM DISPLAY
  dbus-run-session -- "$0" --in-session "$program" "$work" "$orca_log"
  exit
fi

program=$2 work=$3 orca_log=$4
# Debian's interpreter, which carries pyatspi, whatever python3 comes first on the PATH.
python=/usr/bin/python3
launcher_program=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$candidate" ] && launcher_program=$candidate && break
done
[ -n "$launcher_program" ] || { echo "keyboard_game: at-spi-bus-launcher not found" >&2; exit 1; }

xvfb="" launcher="" orca=""
cleanup() {
  for pid in $orca $launcher $xvfb; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT

source "$(dirname "$0")/../support/private_xvfb.sh"
start_private_xvfb 1024x768x24 "$work/xvfb.log" || exit 1
xvfb=$xvfb_pid

"$launcher_program" --launch-immediately &
launcher=$!

if [ -n "$orca_log" ]; then
  # Started through its module rather than the orca command, which would stop any other Orca of this user.
  mkdir -p "$work/orca"
  "$python" - "$orca_log" "$work/orca" <<'ORCA' &
import sys
log, prefs = sys.argv[1], sys.argv[2]
sys.argv = ["orca"]
from orca import debug
debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(log, "w", buffering=1)  # line by line, so each utterance can be read at once
from orca import orca
manager = orca.getSettingsManager()
manager.activate(prefs, {})
sys.path.insert(0, manager.getPrefsDir())
orca.main()
ORCA
  orca=$!
  for _ in $(seq 100); do grep -aq "SPEECH OUTPUT" "$orca_log" 2>/dev/null && break; sleep 0.1; done
fi

"$python" "$here/keyboard_game.py" "$program" ${orca_log:+"$orca_log"}
