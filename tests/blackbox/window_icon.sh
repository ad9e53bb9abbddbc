#!/usr/bin/env bash
# Starts the real program on a virtual X display and reads the icon images its window hands the window manager
# (_NET_WM_ICON): every size the game ships must be there, the 16 and 32 px ones that title bars and task
# switchers take included.
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat > "$work/drive.sh" <<DRIVE
set -u
source "$here/../support/game_window.sh"
cd /
SDL_AUDIODRIVER=dummy "$program" >"$work/program.log" 2>&1 &
pid=\$!
status=0
if ! win=\$(wait_for_game_window 60); then
  status=1
else
  xprop -len 4194304 -id "\$win" -notype 32c _NET_WM_ICON > "$work/icon" || status=1
fi
kill \$pid 2>/dev/null
wait \$pid 2>/dev/null
exit \$status
DRIVE
"$here/on_private_display.sh" bash "$work/drive.sh" || { cat "$work/program.log" >&2; exit 1; }

# The property is a run of images, each its width, its height and then width x height pixels.
sizes=$(python3 - "$work/icon" <<'PY'
import sys
text = open(sys.argv[1]).read()
if "=" not in text:
    sys.exit("the window has no _NET_WM_ICON: " + text.strip())
values = [int(v) for v in text.split("=", 1)[1].replace(",", " ").split()]
sizes, i = [], 0
while i + 2 <= len(values):
    w, h = values[i], values[i + 1]
    pixels = values[i + 2:i + 2 + w * h]
    if w == 0 or h == 0 or len(pixels) != w * h:
        sys.exit(f"malformed icon data at value {i}: {w}x{h} with {len(pixels)} pixels")
    if not any(p >> 24 for p in pixels):
        sys.exit(f"the {w}x{h} icon is fully transparent")
    sizes.append(f"{w}x{h}")
    i += 2 + w * h
print(" ".join(sizes))
PY
)
echo "window icon sizes: $sizes"
for want in 16x16 32x32 48x48 64x64 128x128 256x256; do
  case " $sizes " in
    *" $want "*) ;;
    *) echo "FAIL: no $want image in the window's icon" >&2; exit 1 ;;
  esac
done
