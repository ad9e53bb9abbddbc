#!/usr/bin/env bash
# Runs a command on an Xvfb display of its own and returns its status; tests running side by side never meet on one
# display, as two xvfb-run -a started together can. Usage: on_private_display.sh COMMAND [ARGUMENT...]
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
set -euo pipefail
source "$(dirname "$0")/../support/private_xvfb.sh"

log=$(mktemp)
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; }; rm -f "$log"' EXIT
start_private_xvfb 1024x768x24 "$log"

set +e
"$@"
status=$?
set -e
exit "$status"
