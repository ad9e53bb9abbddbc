#!/usr/bin/env bash
# Fresh Debian 12 roots for the scripts that build or install the package as a new machine would (sourced by them):
# one minbase root made with debootstrap from the mirror this machine's apt uses, kept for the rest of the run and
# copied for each use, and commands run inside a copy within a mount namespace of their own, so that nothing
# mounted there ever shows on this machine.
# TARVELLO_FRESH_CACHE: a folder the first script of a run fills (scripts/test.sh makes one and removes it at the
# end) and the others reuse: the root and the packages apt downloaded. Without it each script makes its own in its
# work folder. TARVELLO_MIRROR overrides the Debian mirror. Run on its own, it makes the root in
# TARVELLO_FRESH_CACHE ahead of time, so that later runs of scripts/fresh-build.sh, scripts/fresh-install.sh and
# scripts/fresh-autopkgtest.sh with the same folder start at once.
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers

# The first Debian archive (not the security one) that this machine's apt sources name for bookworm.
fresh_root_mirror() {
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

fresh_root_apt_options=(-o Acquire::http::Timeout=30 -o Acquire::Retries=2 -o APT::Sandbox::User=root)

# Sets fresh_cache and fresh_base (the untouched root), making the root when the cache holds none yet.
# Usage: fresh_root_prepare WORK_FOLDER (used when TARVELLO_FRESH_CACHE is unset; the caller removes it)
fresh_root_prepare() {
  local work=$1 mirror start
  [ "$(id -u)" -eq 0 ] || { echo "fresh-root: debootstrap and chroot need root" >&2; return 1; }
  fresh_cache=${TARVELLO_FRESH_CACHE:-$work/cache}
  fresh_base=$fresh_cache/base
  mkdir -p "$fresh_cache/archives/partial"
  [ -f "$fresh_base/.tarvello-ready" ] && return 0

  mirror=${TARVELLO_MIRROR:-$(fresh_root_mirror | head -n1 || true)}
  [ -n "$mirror" ] || { echo "fresh-root: no bookworm mirror in the apt sources; set TARVELLO_MIRROR" >&2; return 1; }
  # A mirror that cannot be reached fails here within seconds rather than hanging debootstrap.
  if ! timeout 30 wget -q --tries=2 --timeout=10 -O /dev/null "$mirror/dists/bookworm/Release"; then
    echo "fresh-root: the Debian mirror $mirror does not answer (no bookworm Release file within 30 s)" >&2
    return 1
  fi
  echo "fresh-root: debootstrap bookworm (minbase) from $mirror" >&2
  start=$SECONDS
  rm -rf "$fresh_base"
  if ! timeout 900 debootstrap --variant=minbase bookworm "$fresh_base" "$mirror" >"$fresh_cache/debootstrap.log" 2>&1
  then
    tail -n 20 "$fresh_cache/debootstrap.log" >&2
    echo "fresh-root: debootstrap failed or took over 15 minutes" >&2
    return 1
  fi
  # The package lists once for every copy; a copy has nothing else of this machine's.
  fresh_root_enter "$fresh_base" chroot "$fresh_base" /usr/bin/env DEBIAN_FRONTEND=noninteractive \
    timeout 600 apt-get "${fresh_root_apt_options[@]}" update -q >"$fresh_cache/update.log" 2>&1 ||
    { tail -n 20 "$fresh_cache/update.log" >&2; echo "fresh-root: apt-get update failed" >&2; return 1; }
  touch "$fresh_base/.tarvello-ready"
  echo "fresh-root: root made in $((SECONDS - start)) s" >&2
}

# Sets work, a folder removed when the calling script exits, and root, a copy of the untouched root inside it,
# making the root first when the cache holds none yet.
# Usage: fresh_root_workspace NAME (the work folder's name starts tarvello-NAME)
fresh_root_workspace() {
  work=$(mktemp -d "${TMPDIR:-/var/tmp}/tarvello-$1.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  fresh_root_prepare "$work" || return 1
  root=$work/root
  fresh_root_copy "$root"
}

# A copy of the untouched root at DEST (which must not exist yet).
fresh_root_copy() {
  cp -a "$fresh_base" "$1"
  rm -f "$1/.tarvello-ready"
}

# Runs COMMAND... on this machine in a mount namespace of its own in which ROOT has /proc, /dev, the X display's
# socket folder and the run's shared apt download folder mounted; they vanish with the namespace.
# Usage: fresh_root_enter ROOT COMMAND...
fresh_root_enter() {
  local root=$1 propagation=private
  shift
  # Inside a chroot whose / is no mount of its own (a fresh root running this very script), / cannot be made
  # private; there the mounts must be private already, or what is mounted here would show beside them.
  if ! mountpoint -q /; then
    if grep -q ' shared:' /proc/self/mountinfo; then
      echo "fresh-root: / is no mount point and some mounts are shared; run this in a private mount namespace" >&2
      return 1
    fi
    propagation=unchanged
  fi
  unshare --mount --propagation "$propagation" --fork /bin/bash -c '
    set -e
    root=$1 archives=$2
    shift 2
    mount -t proc proc "$root/proc"
    mount --bind /dev "$root/dev"
    # The X servers of the run put their sockets here, as they would make it themselves.
    mkdir -p -m 1777 /tmp/.X11-unix
    mkdir -p "$root/tmp/.X11-unix"
    mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
    mount --bind "$archives" "$root/var/cache/apt/archives"
    exec "$@"' fresh-root "$root" "$fresh_cache/archives" "$@"
}

# Runs COMMAND... inside ROOT as root, through fresh_root_enter, with a clean environment of its own and, as on a
# fresh machine, no locale: a command that needs one sets it.
# Usage: fresh_root_run ROOT [VAR=value...] COMMAND...
fresh_root_run() {
  local root=$1
  shift
  fresh_root_enter "$root" chroot "$root" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin \
    HOME=/root DEBIAN_FRONTEND=noninteractive "$@"
}

# The same as USER, a normal user of ROOT (fresh_root_add_user).
# Usage: fresh_root_run_as USER ROOT [VAR=value...] COMMAND...
fresh_root_run_as() {
  local user=$1 root=$2
  shift 2
  fresh_root_enter "$root" chroot --userspec="$user:$user" "$root" /usr/bin/env -i \
    PATH=/usr/local/bin:/usr/bin:/bin HOME="/home/$user" USER="$user" LOGNAME="$user" "$@"
}

# Adds a normal user with a home of its own to ROOT; no sudo, as a minbase root has none.
# Usage: fresh_root_add_user ROOT USER
fresh_root_add_user() {
  fresh_root_run "$1" useradd --create-home --shell /bin/bash "$2"
}

# apt-get inside ROOT with the timeouts and retries every fresh-root step uses.
# Usage: fresh_root_apt ROOT ARGUMENTS...
fresh_root_apt() {
  local root=$1
  shift
  fresh_root_run "$root" timeout 900 apt-get "${fresh_root_apt_options[@]}" "$@"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  if [ -z "${TARVELLO_FRESH_CACHE:-}" ]; then
    echo "fresh-root: set TARVELLO_FRESH_CACHE to the folder to keep the root in" >&2
    exit 2
  fi
  fresh_root_prepare "$TARVELLO_FRESH_CACHE"
  echo "fresh-root: root ready in $fresh_base"
fi
