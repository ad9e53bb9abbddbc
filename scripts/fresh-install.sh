#!/usr/bin/env bash
# Installs the built package into a fresh Debian 12 root (scripts/fresh-root.sh) with apt-get as a user would,
# without its Recommends, and plays the installed game there on a virtual X display:
# - first under strace on a bare system, as root and as a new normal user, in a root where no runtime folder exists
#   yet (scripts/strace-check.sh --root): nothing written, nothing left behind;
# - then again once the package's Recommends are installed too: the wheel right after New Game must be pixel for
#   pixel the one the install without them drew, so no font or library the wheel needs hides among the Recommends;
# - and `tarvello --version` through the PATH.
# Usage: scripts/fresh-install.sh [dist/tarvello_<version>_<arch>.deb, default: the one in dist/]
# The screenshots and traces land in build/fresh-install/.
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/fresh-root.sh

deb=${1:-}
if [ -z "$deb" ]; then
  debs=(dist/tarvello_*.deb)
  [ -f "${debs[0]}" ] || { echo "fresh-install: no dist/tarvello_*.deb; run scripts/package.sh first" >&2; exit 1; }
  deb=${debs[0]}
fi
deb=$(realpath "$deb")
version=$(dpkg-deb -f "$deb" Version)
upstream=${version%-*}  # the game's own version, without the Debian revision
out=$PWD/build/fresh-install
rm -rf "$out"
mkdir -p "$out"

fresh_root_workspace fresh
stage_start=$SECONDS

# strace comes along for the check; it brings no font and nothing the game loads.
cp "$deb" "$root/srv/"
echo "fresh-install: apt-get install --no-install-recommends ./$(basename "$deb")" >&2
start=$SECONDS
fresh_root_apt "$root" install -y -q --no-install-recommends "/srv/$(basename "$deb")" strace >"$out/apt.log" 2>&1 ||
  { tail -n 30 "$out/apt.log" >&2; echo "fresh-install: apt-get install failed" >&2; exit 1; }
echo "fresh-install: installed in $((SECONDS - start)) s: $(grep -c '^Setting up' "$out/apt.log") packages set up" >&2

failed=0
fresh_root_enter "$root" bash scripts/strace-check.sh --root "$root" "$out/bare" || failed=1

# The Recommends, each with the first of its alternatives.
recommends=()
IFS=',' read -r -a listed <<<"$(dpkg-deb -f "$deb" Recommends)"
for item in "${listed[@]}"; do
  item=${item%%|*}
  item=${item%%(*}
  recommends+=("$(echo "$item" | tr -d ' ')")
done
if [ ${#recommends[@]} -gt 0 ]; then
  echo "fresh-install: apt-get install ${recommends[*]} (the Recommends)" >&2
  fresh_root_apt "$root" install -y -q "${recommends[@]}" >"$out/apt-recommends.log" 2>&1 ||
    { tail -n 30 "$out/apt-recommends.log" >&2; echo "fresh-install: the Recommends would not install" >&2; exit 1; }
fi
cat >"$work/start-full.sh" <<START
exec chroot "$root" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/games HOME=/root LANG=C.UTF-8 \
  DISPLAY="\$DISPLAY" SDL_AUDIODRIVER="\$SDL_AUDIODRIVER" tarvello
START
echo "fresh-install: playing with the Recommends installed" >&2
TARVELLO_SMOKE_START="bash $work/start-full.sh" TARVELLO_SMOKE_PROGRAM="$root/usr/lib/games/tarvello/tarvello" \
  fresh_root_enter "$root" bash scripts/smoke.sh "$out/full" || failed=1

# The wheel's picture right after New Game is the same in every game: the segments are laid out afresh, unturned.
source tests/support/tool_locale.sh
wheel() { convert "$1" -crop 361x413+456+8 +repage "$2"; }
if [ -f "$out/full/smoke/new-game.png" ]; then
  wheel "$out/full/smoke/new-game.png" "$out/wheel-full.png"
  for run in bare-root bare-player; do
    shot=$out/bare/new-game-$run.png
    [ -f "$shot" ] || { echo "fresh-install: no screenshot from the $run run" >&2; failed=1; continue; }
    wheel "$shot" "$out/wheel-$run.png"
    differing=$(compare -metric AE "$out/wheel-$run.png" "$out/wheel-full.png" null: 2>&1) || true
    if [ "$differing" != "0" ]; then
      echo "fresh-install: without the Recommends ($run) the wheel differs in $differing pixels from the one with" \
        "them; see $out/wheel-$run.png and $out/wheel-full.png" >&2
      failed=1
    else
      echo "fresh-install: the wheel without the Recommends ($run) is pixel for pixel the one with them" >&2
    fi
  done
fi

answer=$(fresh_root_run "$root" PATH=/usr/local/bin:/usr/bin:/bin:/usr/games timeout 20 tarvello --version) || true
echo "fresh-install: tarvello --version says: $answer" >&2
[ "$answer" = "Tarvello $upstream" ] || { echo "fresh-install: wrong version answer" >&2; failed=1; }

[ "$failed" -eq 0 ] && echo "fresh-install: passed in $((SECONDS - stage_start)) s" >&2
exit "$failed"
