#!/usr/bin/env bash
# The built game on a virtual X display under a real window manager (openbox), played with real key presses and
# clicks through the X server (xdotool): access keys, AltGr, Enter, the focus after a click, the tab stop of the
# picture and resizing, read back from what the window shows. Usage: desktop_keys.sh PROGRAM
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
set -euo pipefail
program=$(realpath "$1")

source "$(dirname "$0")/openbox_desktop.sh"

(cd "$tmp" && exec "$program") >"$tmp/program.log" 2>&1 &
game_pid=$!
wid=$(wait_for_game_window 30 "$tmp/program.log") || exit 1
xdotool windowactivate --sync "$wid"

failures=0
check() {  # what must hold, the condition to wait for
  if wait_for "$2"; then
    echo "ok: $1"
  else
    echo "FAIL: $1" >&2
    failures=$((failures + 1))
  fi
}

size() { xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p'; }
# The two columns just left of the picture, where its focus mark is drawn.
left_of_picture() { convert "$tmp/window.png" -crop 2x413+454+8 +repage -format '%#' info:; }

check "the client area starts at 822 x 428" '[ "$(size)" = "822x428" ]'
check "the focus starts in the guess box, empty" '[ "$(box_ink)" -le 2 ]'

# AltGr is how much of Europe types letters of its own (Polish: AltGr+A is "ą"). It is not Alt, and its letter must
# reach the box: an "a" with the ogonek below it, taller than the plain "a". The box is read with the focus moved off
# it, where no text cursor blinks, then cleared: Shift+Tab brings the focus back and selects the text for BackSpace.
ink_height() {  # of what the box shows, once two looks agree
  local name=$1
  xdotool key Tab
  wait_for 'shot; convert "$tmp/window.png" -crop 147x13+83+323 +repage "$tmp/$name.png"; sleep 0.2; shot
            convert "$tmp/window.png" -crop 147x13+83+323 +repage "$tmp/$name-again.png"
            [ "$(compare -metric AE "$tmp/$name.png" "$tmp/$name-again.png" null: 2>&1)" = 0 ]'
  xdotool key shift+Tab BackSpace
  wait_for '[ "$(box_ink)" -le 2 ]'
  convert "$tmp/$name.png" -colorspace Gray -threshold 50% -format '%@' info: 2>/dev/null |
    sed 's/^[0-9]*x\([0-9]*\).*/\1/'
}
xdotool type a
plain_a=$(ink_height plain)
setxkbmap pl
xdotool key ISO_Level3_Shift+a
altgr_a=$(ink_height altgr)
setxkbmap us
check "AltGr+A on a Polish layout types its letter into the guess box ($altgr_a px high, \"a\" $plain_a)" \
  '[ "$plain_a" -gt 0 ] && [ "$altgr_a" -gt "$plain_a" ]'

# A lone "x" as the measure of one letter; the cursor blinks, so the widest of a few looks.
xdotool type x
wait_for '[ "$(box_ink)" -gt 2 ]'
one_letter=0
for _ in 1 2 3 4 5; do
  w=$(box_ink)
  [ "$w" -gt "$one_letter" ] && one_letter=$w
  sleep 0.3
done
xdotool key BackSpace
wait_for '[ "$(box_ink)" -le 2 ]'

# Spin is disabled before a game: Alt+S must do nothing, and above all type no "s".
xdotool key alt+s
xdotool type x
check "Alt+S with Spin disabled types nothing (one letter is $one_letter px wide)" \
  'w=$(box_ink); [ "$w" -gt 2 ] && [ "$w" -le $((one_letter + 1)) ]'

# Two letters enable OK; the keypad's Enter presses it, and the guess is taken from the box.
xdotool type z
xdotool key KP_Enter
check "the keypad's Enter presses OK" '[ "$(box_ink)" -le 2 ]'

# OK clicked with the mouse disables itself; the next letter must still land in the box.
xdotool type zz
xdotool mousemove --window "$wid" 304 328 click 1
wait_for '[ "$(box_ink)" -le 2 ]'
xdotool type q
check "after a click on OK the next letter lands in the guess box" '[ "$(box_ink)" -gt 2 ]'
xdotool key BackSpace
wait_for '[ "$(box_ink)" -le 2 ]'

# Tab from the box reaches New Game; Enter there presses New Game, not OK, and the wheel is drawn.
shot
blank_wheel=$(convert "$tmp/window.png" -crop 361x413+456+8 +repage -format %k info:)
xdotool key Tab Return
check "Enter on a focused New Game starts a game" \
  'shot; [ "$(convert "$tmp/window.png" -crop 361x413+456+8 +repage -format %k info:)" -gt "$blank_wheel" ]'

# After New Game the focus is in the box: Tab reaches New Game, then Spin (OK and Next Puzzle are disabled),
# and the next Tab puts the focus on the picture, which marks it around its edge.
shot
unmarked=$(left_of_picture)
xdotool key Tab Tab Tab
check "the picture takes the focus after Spin and shows it" 'shot; [ "$(left_of_picture)" != "$unmarked" ]'

# The frame is the window manager's usual one: the window resizes, and no control moves or stretches.
convert "$tmp/window.png" -crop 822x428+0+0 +repage "$tmp/before-resize.png"
xdotool windowsize "$wid" 1000 600
check "the window resizes to 1000 x 600" '[ "$(size)" = "1000x600" ]'
check "every control keeps its place and size" \
  'shot; convert "$tmp/window.png" -crop 822x428+0+0 +repage "$tmp/after-resize.png" &&
   [ "$(compare -metric AE "$tmp/before-resize.png" "$tmp/after-resize.png" null: 2>&1)" = 0 ]'

kill -0 "$game_pid" 2>/dev/null || { echo "FAIL: the program died" >&2; cat "$tmp/program.log" >&2; exit 1; }
[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
