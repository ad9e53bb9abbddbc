# Runs the desktop tools the test scripts drive under C.UTF-8, which every Debian has, whatever locale the run has
# or lacks; sourced. xdotool types a letter beyond ASCII only in a UTF-8 locale ("Invalid multi-byte sequence
# encountered" otherwise, as in a bare root with no locale set), and ImageMagick matches its own names through the
# locale's letter case, so that under Turkish "info:" is no format at all. The game keeps the run's locale.
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers

for tool in xdotool convert import compare identify; do
  eval "$tool() { LC_ALL=C.UTF-8 command $tool \"\$@\"; }"
done
unset tool
