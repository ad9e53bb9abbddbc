#!/usr/bin/env bash
# Plays the game by keyboard alone on a virtual display, through the real accessibility bus, as a blind player
# does: a private session bus, at-spi2's bus launcher, Xvfb, and a player in Python.
# Usage: keyboard_game.sh PROGRAM            keyboard_game.py reads every value over AT-SPI after every step.
#        keyboard_game.sh PROGRAM ORCA_LOG   Orca (Debian's orca) listens, speaking through a speech-dispatcher
#                                            of its own with the dummy output; orca_game.py plays from what Orca
#                                            says alone, which ORCA_LOG keeps as "SPEECH OUTPUT:" lines.
# Everything started here is stopped here; a process of this run still alive at the end fails the run.
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
set -euo pipefail
here=$(dirname "$(realpath "$0")")

fail() {
  echo "keyboard_game: FAILED: $*" >&2
  exit 1
}

if [ "${1:-}" != --in-session ]; then
  [ $# -ge 1 ] || fail "usage: keyboard_game.sh PROGRAM [ORCA_LOG]"
  for tool in dbus-run-session Xvfb xdotool; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh test installs it)"
  done
  program=$(realpath "$1")
  orca_log=${2:+$(realpath -m "$2")}
  work=$(mktemp -d)
  mkdir -p "$work/home" "$work/runtime" "$work/config"
  chmod 700 "$work/runtime"
  export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config
  unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS QT_QPA_PLATFORM DISPLAY SPEECHD_ADDRESS
  status=0
  TARVELLO_KEYBOARD_GAME_RUN=$work dbus-run-session -- "$0" --in-session "$program" "$work" "$orca_log" || status=$?

  # What outlived the session: every process of the run carries the mark, daemons that left their parent
  # included; this script does not.
  left_over() {
    local pid
    for environ in /proc/[0-9]*/environ; do
      pid=${environ#/proc/}
      pid=${pid%/environ}
      if { tr '\0' '\n' <"$environ"; } 2>/dev/null | grep -qxF "TARVELLO_KEYBOARD_GAME_RUN=$work"; then
        echo "$pid"
      fi
    done
  }
  leftovers=""
  for _ in $(seq 50); do
    leftovers=$(left_over)
    [ -z "$leftovers" ] && break
    sleep 0.1
  done
  if [ -n "$leftovers" ]; then
    echo "keyboard_game: FAILED: still running after the run:" >&2
    for pid in $leftovers; do
      echo "  $pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)" >&2
      kill -KILL "$pid" 2>/dev/null || true
    done
    status=1
  fi
  rm -rf "$work"
  exit "$status"
fi

program=$2 work=$3 orca_log=$4
# Debian's interpreter, which carries pyatspi and Orca, whatever python3 comes first on the PATH.
python=/usr/bin/python3
launcher_program=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$candidate" ] && launcher_program=$candidate && break
done
[ -n "$launcher_program" ] || fail "at-spi-bus-launcher is missing (package at-spi2-core)"
# Looked up, not imported: importing either already starts the accessibility bus.
has_module() { "$python" -c "import importlib.util, sys; sys.exit(importlib.util.find_spec('$1') is None)"; }
has_module pyatspi || fail "pyatspi is missing (package python3-pyatspi)"
if [ -n "$orca_log" ]; then
  has_module orca || fail "Orca is missing (package orca)"
  command -v speech-dispatcher >/dev/null || fail "speech-dispatcher is missing (package speech-dispatcher)"
  [ -x /usr/lib/speech-dispatcher-modules/sd_dummy ] || fail "speech-dispatcher's dummy output module is missing"
fi

xvfb="" launcher="" speechd="" orca=""
stop() {
  local pid=$1
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
}
cleanup() {
  # Orca first, so that it lets go of the speech server and the bus before they go.
  for pid in $orca $speechd $launcher $xvfb; do stop "$pid"; done
  wait 2>/dev/null || true
}
trap cleanup EXIT

source "$here/../support/private_xvfb.sh"
start_private_xvfb 1024x768x24 "$work/xvfb.log" || exit 1
xvfb=$xvfb_pid

"$launcher_program" --launch-immediately &
launcher=$!

if [ -z "$orca_log" ]; then
  "$python" "$here/keyboard_game.py" "$program"
  exit
fi

# The speech server runs in the foreground as a child of this script, not as the daemon a client would start
# and leave behind. Its only output is the dummy module, which opens audio through libao's null driver: no
# sound device, no sound server started on the side.
mkdir -p "$work/speechd/conf" "$work/speechd/log"
cat >"$work/speechd/conf/speechd.conf" <<'CONF'
LogLevel 3
AudioOutputMethod "libao"
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
CONF
echo "default_driver=null" >"$HOME/.libao"
# The dummy module's own player falls back on paplay, which must not start a PulseAudio of its own.
export PULSE_SERVER=unix:$work/no-pulseaudio
printf 'autospawn = no\n' >"$work/pulse-client.conf"
export PULSE_CLIENTCONFIG=$work/pulse-client.conf
socket=$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock
mkdir -p "$(dirname "$socket")"
export SPEECHD_ADDRESS=unix_socket:$socket
speech-dispatcher --run-single --communication-method unix_socket --socket-path "$socket" \
  --config-dir "$work/speechd/conf" --log-dir "$work/speechd/log" --timeout 0 >"$work/speechd/out" 2>&1 &
speechd=$!
for _ in $(seq 100); do
  [ -S "$socket" ] && break
  kill -0 "$speechd" 2>/dev/null || break
  sleep 0.1
done
if [ ! -S "$socket" ]; then
  cat "$work/speechd/out" >&2
  fail "speech-dispatcher did not start (its output is above)"
fi

# Started through its module rather than the orca command, which would stop any other Orca of this user.
mkdir -p "$work/orca"
rm -f "$orca_log"
# Orca speaks its own words (roles, "Screen reader on.") in the locale's language; the player listens for English.
env -u LANGUAGE LC_ALL=C.UTF-8 "$python" - "$orca_log" "$work/orca" <<'ORCA' &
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
# Orca says so once it listens; on a busy machine that takes a while.
for _ in $(seq 600); do
  grep -aq "SPEECH OUTPUT: 'Screen reader on.'" "$orca_log" 2>/dev/null && break
  kill -0 "$orca" 2>/dev/null || break
  sleep 0.1
done
if ! grep -aq "SPEECH OUTPUT: 'Screen reader on.'" "$orca_log" 2>/dev/null; then
  tail -n 40 "$orca_log" >&2 2>/dev/null || true
  if kill -0 "$orca" 2>/dev/null; then
    fail "Orca did not start listening within 60 s (the end of its log is above)"
  fi
  fail "Orca ended before it started listening (the end of its log and its errors are above)"
fi
if grep -aq "SPEECH: Not available" "$orca_log"; then
  fail "Orca started but could not reach speech-dispatcher at $socket"
fi

"$python" "$here/orca_game.py" "$program" "$orca_log"
