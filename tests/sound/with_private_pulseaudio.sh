#!/usr/bin/env bash
# Runs a test program against a PulseAudio server of its own, then stops the server; exits with the program's status.
# Usage: with_private_pulseaudio.sh PROGRAM [ARGUMENT...]
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
set -euo pipefail
source "$(dirname "$0")/../support/private_pulseaudio.sh"

folder=$(mktemp -d /tmp/tarvello-pulse-XXXXXX)
pulse_pid=""
stop_server() {
  if [ -n "$pulse_pid" ]; then
    kill "$pulse_pid" 2>/dev/null || true
    wait "$pulse_pid" 2>/dev/null || true
  fi
  rm -rf "$folder"
}
trap stop_server EXIT
start_private_pulseaudio "$folder"
status=0
"$@" || status=$?
exit "$status"
