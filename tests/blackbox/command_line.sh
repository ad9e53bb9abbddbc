#!/usr/bin/env bash
# Runs the real program with information options, bad options and none, with no display at all, with a display
# that does not answer and on a private Xvfb: each must answer with the right exit status and the right first line,
# and never leave a runtime folder behind. Qt's own options stay accepted.
# Usage: command_line.sh PROGRAM VERSION
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
set -uo pipefail
program="$(realpath "$1")"
version="$2"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT
command -v Xvfb >/dev/null || { echo "FAIL: Xvfb is missing (scripts/install-deps.sh test installs it)" >&2; exit 1; }
source "$here/../support/private_xvfb.sh"
start_private_xvfb 640x480x24 "$work/xvfb.log" || exit 1
live_display=$DISPLAY
# A display number nobody serves: the private server's, plus one, is taken by nobody when nothing listens there.
dead_display=":$(( ${live_display#:} + 1 ))"
while [ -e "/tmp/.X11-unix/X${dead_display#:}" ]; do dead_display=":$(( ${dead_display#:} + 1 ))"; done

# display | arguments | exit status | extended regex for standard output ("-": anything) | first line of
# standard error as an extended regex ("": nothing may be written there)
# none: neither DISPLAY nor WAYLAND_DISPLAY; dead-x: an X display nobody serves; dead-wayland: -platform wayland
# with no compositor; x: a private Xvfb.
no_display='^tarvello: cannot open a display: could not connect to display; neither DISPLAY nor WAYLAND_DISPLAY is set$'
unknown="^tarvello: Unknown option 'no-such-option'\\.\$"
cases=(
  "none|--version|0|^Tarvello $version\$|"
  "none|-v|0|^Tarvello $version\$|"
  "none|--help|0|--version +Displays version information|"
  "none|-h|0|^Usage: .* \\[options\\]\$|"
  "none|--help-all|0|--platform <platformName|"
  "none|-platform xcb --help-all|0|--platform <platformName|"
  "none|-platform wayland --version|0|^Tarvello $version\$|"
  "none||1|-|$no_display"
  "none|--no-such-option|1|-|$no_display"
  "none|-platform xcb|1|-|$no_display"
  "dead-x||1|-|^tarvello: cannot open a display: could not connect to display $dead_display\$"
  "dead-wayland||1|-|^tarvello: cannot open a display: Failed to create wl_display \\(No such file or directory\\)\$"
  "x|--version|0|^Tarvello $version\$|"
  "x|--help-all|0|--platform <platformName|"
  "x|--no-such-option|1|-|$unknown"
  # Qt's own single-dash options are whole words, not bundles of letters: no -h in -stylesheet, no -v in -reverse.
  "x|-reverse --no-such-option|1|-|$unknown"
  "x|-stylesheet /dev/null --no-such-option|1|-|$unknown"
)

failed=0
for entry in "${cases[@]}"; do
  IFS='|' read -r display args want_status out_pattern err_pattern <<<"$entry"
  read -r -a argv <<<"$args"
  # No XDG_RUNTIME_DIR and a temporary folder of the run's own: Qt would make its runtime folder in there.
  mkdir -p "$work/tmp" "$work/run"
  environment=(-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR TMPDIR="$work/tmp"
               SDL_AUDIODRIVER=dummy)
  case "$display" in
    dead-x) environment+=(DISPLAY="$dead_display") ;;
    # Wayland's client library looks for the compositor's socket in XDG_RUNTIME_DIR.
    dead-wayland) environment+=(WAYLAND_DISPLAY=nowhere XDG_RUNTIME_DIR="$work/run"); argv=(-platform wayland "${argv[@]}") ;;
    x) environment+=(DISPLAY="$live_display") ;;
  esac
  (cd "$work" && env "${environment[@]}" timeout 20 "$program" "${argv[@]}") >"$work/out" 2>"$work/err"
  status=$?
  first_err=$(head -n1 "$work/err")
  label="tarvello $args ($display)"
  if [ "$status" -ne "$want_status" ]; then
    echo "FAIL $label: exit status $status, expected $want_status" >&2
    cat "$work/out" "$work/err" >&2
    failed=1
  elif [ "$out_pattern" != "-" ] && ! grep -Eq -- "$out_pattern" "$work/out"; then
    echo "FAIL $label: standard output does not match /$out_pattern/:" >&2
    cat "$work/out" >&2
    failed=1
  elif [ -z "$err_pattern" ] && [ -s "$work/err" ]; then
    echo "FAIL $label: wrote to standard error:" >&2
    cat "$work/err" >&2
    failed=1
  elif [ -n "$err_pattern" ] && ! grep -Eq -- "$err_pattern" <<<"$first_err"; then
    echo "FAIL $label: the first line on standard error does not match /$err_pattern/:" >&2
    cat "$work/err" >&2
    failed=1
  elif [ -n "$(ls -A "$work/tmp")" ]; then
    echo "FAIL $label: left behind in its TMPDIR: $(ls -A "$work/tmp")" >&2
    failed=1
  else
    echo "ok $label${first_err:+: $first_err}"
  fi
  rm -rf "$work/tmp" "$work/run"
done
exit "$failed"
