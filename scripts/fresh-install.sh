#!/usr/bin/env bash
# Installs the built package into a fresh, throwaway Debian 12 root (debootstrap, minbase) with apt-get as a user
# would, then starts the installed game there on a virtual X display: --version through the launcher on the PATH,
# and the window itself, which must appear and stay up. Nothing is cached: the root is made anew and removed.
# Usage: scripts/fresh-install.sh [dist/tarvello_<version>_<arch>.deb, default: the one in dist/]
# TARVELLO_MIRROR overrides the Debian mirror, which otherwise is the one this machine's apt uses.
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
set -euo pipefail
cd "$(dirname "$0")/.."

deb=${1:-}
if [ -z "$deb" ]; then
  debs=(dist/tarvello_*.deb)
  [ -f "${debs[0]}" ] || { echo "fresh-install: no dist/tarvello_*.deb; run scripts/package.sh first" >&2; exit 1; }
  deb=${debs[0]}
fi
deb=$(realpath "$deb")
[ "$(id -u)" -eq 0 ] || { echo "fresh-install: debootstrap and chroot need root" >&2; exit 1; }

# The first Debian archive (not the security one) that this machine's apt sources name for bookworm.
mirror_from_apt() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN { RS = ""; FS = "\n" }
      { uri = ""; suites = ""
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^URIs:/) { split($i, words, " "); uri = words[2] }
          if ($i ~ /^Suites:/) suites = $i
        }
        if (uri != "" && uri !~ /security/ && suites ~ /[ \t]bookworm([ \t]|$)/) print uri }' "$f"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    awk '$1 == "deb" && $3 == "bookworm" && $2 !~ /security/ {print $2}' "$f"
  done
}
mirror=${TARVELLO_MIRROR:-$(mirror_from_apt | head -n1 || true)}
[ -n "$mirror" ] || { echo "fresh-install: no bookworm mirror in the apt sources; set TARVELLO_MIRROR" >&2; exit 1; }

# A mirror that cannot be reached fails here within seconds rather than hanging debootstrap.
if ! timeout 30 wget -q --tries=2 --timeout=10 -O /dev/null "$mirror/dists/bookworm/Release"; then
  echo "fresh-install: the Debian mirror $mirror does not answer (no bookworm Release file within 30 s)" >&2
  exit 1
fi

work=$(mktemp -d "${TMPDIR:-/var/tmp}/tarvello-fresh.XXXXXX")
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
root=$work/root

echo "fresh-install: debootstrap bookworm from $mirror" >&2
start=$SECONDS
if ! timeout 900 debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1; then
  tail -n 20 "$work/debootstrap.log" >&2
  echo "fresh-install: debootstrap failed or took over 15 minutes" >&2
  exit 1
fi
echo "fresh-install: root made in $((SECONDS - start)) s" >&2
cp "$deb" "$root/tmp/"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "fresh-install: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
display=":$(head -n1 "$work/display")"

# Inside a mount namespace of its own, so /proc, /dev and the X socket folder mounted into the root vanish with it
# and never show on this machine, whatever happens to this script.
cat >"$work/inside.sh" <<INSIDE
set -euo pipefail
root="$root"
mount -t proc proc "\$root/proc"
mount --bind /dev "\$root/dev"
mkdir -p "\$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "\$root/tmp/.X11-unix"
in_root() { chroot "\$root" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/games HOME=/root LANG=C.UTF-8 "\$@"; }
apt_options=(-o Acquire::http::Timeout=30 -o Acquire::Retries=2 -o APT::Sandbox::User=root)

echo "fresh-install: apt-get install ./$(basename "$deb")" >&2
start=\$SECONDS
timeout 600 chroot "\$root" /usr/bin/env DEBIAN_FRONTEND=noninteractive apt-get "\${apt_options[@]}" update -q >/dev/null
timeout 900 chroot "\$root" /usr/bin/env DEBIAN_FRONTEND=noninteractive \
  apt-get "\${apt_options[@]}" install -y -q "/tmp/$(basename "$deb")" >"$work/apt.log" 2>&1 ||
  { tail -n 30 "$work/apt.log" >&2; echo "fresh-install: apt-get install failed" >&2; exit 1; }
echo "fresh-install: installed in \$((SECONDS - start)) s: \$(grep -c '^Setting up' "$work/apt.log") packages set up" >&2

version=\$(in_root timeout 20 tarvello --version)
echo "fresh-install: tarvello --version says: \$version" >&2
[ "\$version" = "Tarvello $(dpkg-deb -f "$deb" Version)" ] || { echo "fresh-install: wrong version answer" >&2; exit 1; }

# Started from / through the launcher on the PATH, as a desktop's menu would.
( cd / && in_root DISPLAY=$display SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR=/tmp tarvello ) >"$work/game.log" 2>&1 &
game=\$!
win=\$(DISPLAY=$display timeout 60 xdotool search --sync --onlyvisible --name '^Tarvello\$' | head -n1) || true
if [ -z "\$win" ]; then
  cat "$work/game.log" >&2
  echo "fresh-install: the installed game showed no window within 60 s" >&2
  kill \$game 2>/dev/null || true
  exit 1
fi
sleep 2
if ! kill -0 \$game 2>/dev/null; then
  cat "$work/game.log" >&2; echo "fresh-install: the installed game died after showing its window" >&2; exit 1
fi
geometry=\$(DISPLAY=$display xdotool getwindowgeometry "\$win" | sed -n 's/.*Geometry: //p')
DISPLAY=$display xdotool windowkill "\$win"
for _ in \$(seq 100); do kill -0 \$game 2>/dev/null || break; sleep 0.1; done
kill \$game 2>/dev/null || true
wait \$game 2>/dev/null || true
echo "fresh-install: the installed game showed its \$geometry window on Xvfb" >&2
INSIDE
unshare --mount --propagation private --fork bash "$work/inside.sh"
echo "fresh-install: passed in $((SECONDS - start)) s" >&2
