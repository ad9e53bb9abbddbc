#!/usr/bin/env bash
# Builds the Debian packages on fresh Debian 12 roots (scripts/fresh-root.sh), twice, and fails unless both builds
# give the same bytes. Nothing is installed beforehand and no locale is set in either root:
# 1. README's command as written, `scripts/package.sh`, from a copy of the project's files: as a normal user
#    without sudo it must stop and name the command to run as root; then as root it installs what it needs and
#    builds the upstream tarball, the source package and the .debs, its rules tests included. A package missing
#    from scripts/install-deps.sh fails it. The upstream tarball is then made once more, with tools/project_files.py,
#    from that source package unpacked under umask 077 beside a stray build folder (build-play/, as scripts/play.sh
#    leaves one): it must be the same bytes, so neither build output nor file modes reach it.
# 2. Later, from another folder, in another root that holds only build-essential and the Build-Depends, as
#    Debian's build machines do: the first build's source package unpacked and built with dpkg-buildpackage, its
#    rules tests included. A missing Build-Depend fails it. The .dsc, the Debian tarball and both .debs must be the
#    first build's bytes: nobody sets anything, SOURCE_DATE_EPOCH is the date of debian/changelog's newest entry,
#    as dpkg-buildpackage takes it.
# The first build's files land in dist/. TARVELLO_JOBS sets the parallel jobs (default: all CPUs).
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/fresh-root.sh

jobs=${TARVELLO_JOBS:-$(nproc 2>/dev/null || echo 2)}
version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
fresh_root_workspace build
first_root=$root
second_root=$work/second-root
fresh_root_copy "$second_root"
failed=0

# Runs a command in a root with its output in a log, printing the log's end if it fails.
# Usage: logged LOG FUNCTION ARGUMENTS...
logged() {
  local log=$1
  shift
  "$@" >"$log" 2>&1 || { tail -n 40 "$log" >&2; return 1; }
}

# 1. README's command, first as a normal user without sudo, then as root.
fresh_root_add_user "$first_root" player
python3 tools/project_files.py --copy-to "$first_root/home/player/tarvello"
chown -R --reference="$first_root/home/player" "$first_root/home/player/tarvello"
refusal=$work/refusal.log
if fresh_root_run_as player "$first_root" /bin/sh -c 'cd ~/tarvello && scripts/package.sh' >"$refusal" 2>&1; then
  echo "fresh-build: scripts/package.sh passed as a user without sudo, with nothing installed" >&2
  failed=1
elif ! grep -qx "  apt-get update && apt-get install -y --no-install-recommends .*build-essential.*" "$refusal"; then
  cat "$refusal" >&2
  echo "fresh-build: scripts/package.sh as a user without sudo did not name the command to run as root" >&2
  failed=1
else
  echo "fresh-build: as a user without sudo scripts/package.sh stops and names the command to run as root:" >&2
  cat "$refusal" >&2
fi

first=/build/first/tarvello
python3 tools/project_files.py --copy-to "$first_root$first"
start=$SECONDS
if ! logged "$work/first.log" fresh_root_run "$first_root" TARVELLO_JOBS="$jobs" \
  /bin/sh -c "cd '$first' && scripts/package.sh"; then
  echo "fresh-build: scripts/package.sh failed as root in a fresh root" >&2
  exit 1
fi
echo "fresh-build: scripts/package.sh as root in a fresh root built in $((SECONDS - start)) s:" \
  "$(grep -c '^Setting up' "$work/first.log") packages installed first" >&2
# A clean build log: no CMake warning, about missing test tools or anything else, and no flag dpkg finds invalid.
clean_log() {
  ! grep -n -E "CMake Warning|invalid flag in DEB_BUILD_OPTIONS" "$1" >&2 ||
    { echo "fresh-build: the build log has warnings (above)" >&2; return 1; }
}
clean_log "$work/first.log" || failed=1
dist=$first_root$first/dist

# The upstream tarball again, from the source package unpacked under umask 077 beside a stray build folder.
unpacked=/build/unpacked
mkdir -p "$first_root$unpacked"
cp "$dist"/tarvello_"$upstream".orig.tar.xz "$dist"/tarvello_"$version".{dsc,debian.tar.xz} "$first_root$unpacked/"
if logged "$work/unpacked.log" fresh_root_run "$first_root" /bin/sh -c "umask 077 && cd '$unpacked' &&
    dpkg-source -x tarvello_$version.dsc tree &&
    mkdir -p tree/build-play/stage && echo built >tree/build-play/stage/x &&
    python3 tree/tools/project_files.py --tar-to again.orig.tar.xz --prefix tarvello-$upstream \
      --mtime \$(dpkg-parsechangelog -l tree/debian/changelog -S Timestamp) --leave-out debian"; then
  if cmp -s "$first_root$unpacked/again.orig.tar.xz" "$dist/tarvello_$upstream.orig.tar.xz"; then
    echo "fresh-build: the upstream tarball made again from the unpacked source package is the same bytes" >&2
  else
    echo "fresh-build: the upstream tarball made from the unpacked source package differs:" >&2
    diff <(tar tvJf "$dist/tarvello_$upstream.orig.tar.xz") <(tar tvJf "$first_root$unpacked/again.orig.tar.xz") >&2
    failed=1
  fi
else
  echo "fresh-build: could not make the upstream tarball again from the unpacked source package" >&2
  failed=1
fi

# 2. The source package as Debian's build machines build it, in a root of its Build-Depends alone.
second=/srv/second-tarvello-build
mkdir -p "$second_root$second"
cp "$dist"/tarvello_"$upstream".orig.tar.xz "$dist"/tarvello_"$version".{dsc,debian.tar.xz} "$second_root$second/"
start=$SECONDS
logged "$work/second-essential.log" fresh_root_apt "$second_root" install -y -q --no-install-recommends build-essential ||
  { echo "fresh-build: build-essential would not install" >&2; exit 1; }
logged "$work/second-unpack.log" fresh_root_run "$second_root" \
  /bin/sh -c "cd '$second' && dpkg-source -x tarvello_$version.dsc tree" ||
  { echo "fresh-build: dpkg-source -x failed" >&2; exit 1; }
logged "$work/second-deps.log" fresh_root_apt "$second_root" build-dep -y -q --no-install-recommends "$second/tree/" ||
  { echo "fresh-build: the Build-Depends would not install" >&2; exit 1; }
if ! logged "$work/second.log" fresh_root_run "$second_root" DEB_BUILD_OPTIONS="parallel=$jobs" \
  /bin/sh -c "cd '$second/tree' && dpkg-buildpackage -us -uc"; then
  echo "fresh-build: dpkg-buildpackage failed in a root of build-essential and the Build-Depends" >&2
  exit 1
fi
echo "fresh-build: built again in a root of build-essential and the Build-Depends in $((SECONDS - start)) s" >&2
clean_log "$work/second.log" || failed=1

arch=$(fresh_root_run "$first_root" dpkg --print-architecture)
compared=("tarvello_$version.dsc" "tarvello_$version.debian.tar.xz" "tarvello_${version}_$arch.deb"
          "tarvello-dbgsym_${version}_$arch.deb")
for name in "${compared[@]}"; do
  a=$dist/$name b=$second_root$second/$name
  [ -f "$a" ] && [ -f "$b" ] || { echo "fresh-build: $name is missing from a build" >&2; failed=1; continue; }
  if ! cmp -s "$a" "$b"; then
    echo "fresh-build: $name differs between the two builds" >&2
    case "$name" in
      *.deb) diff <(dpkg-deb -c "$a") <(dpkg-deb -c "$b") >&2 || true ;;
    esac
    failed=1
  fi
done
[ "$failed" -eq 0 ] || exit 1
echo "fresh-build: the two builds are byte for byte the same: ${compared[*]}" >&2

mkdir -p dist
rm -f dist/tarvello_* dist/tarvello-dbgsym_*
cp "$dist"/tarvello{_,-dbgsym_}* dist/
ls dist/
