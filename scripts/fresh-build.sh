#!/usr/bin/env bash
# Builds the Debian source package and the binary packages as Debian's build machines would: dpkg-buildpackage in a
# fresh Debian 12 root that holds only build-essential and the Build-Depends, so a missing Build-Depend fails the
# build. Then builds them again in the same root from another folder, later, and fails unless the .dsc, the source
# tarball and both .debs come out byte for byte the same: nobody sets anything, SOURCE_DATE_EPOCH is the date of
# debian/changelog's newest entry, as dpkg-buildpackage takes it. The first build's files land in dist/.
# Both builds skip the tests (nocheck): scripts/test.sh has run every one of them, the rules tests that the
# distribution's build runs included, before this stage.
# TARVELLO_JOBS sets the parallel jobs (default: all CPUs); see scripts/fresh-root.sh for the root and the mirror.
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/fresh-root.sh

jobs=${TARVELLO_JOBS:-$(nproc 2>/dev/null || echo 2)}
version=$(dpkg-parsechangelog -S Version)
fresh_root_workspace build

start=$SECONDS
fresh_root_apt "$root" install -y -q --no-install-recommends build-essential >"$work/apt.log" 2>&1 ||
  { tail -n 30 "$work/apt.log" >&2; echo "fresh-build: build-essential would not install" >&2; exit 1; }
first=/build/first/tarvello-$version
python3 tools/project_files.py --copy-to "$root$first"
fresh_root_apt "$root" build-dep -y -q --no-install-recommends -P nocheck "$first/" >>"$work/apt.log" 2>&1 ||
  { tail -n 30 "$work/apt.log" >&2; echo "fresh-build: the Build-Depends would not install" >&2; exit 1; }
echo "fresh-build: build-essential and the Build-Depends installed in $((SECONDS - start)) s:" \
  "$(grep -c '^Setting up' "$work/apt.log") packages" >&2

# Usage: build FOLDER (inside the root, holding the unpacked source)
build() {
  local folder=$1 log
  log=$work/build-$(basename "$(dirname "$folder")").log
  start=$SECONDS
  if ! fresh_root_run "$root" DEB_BUILD_OPTIONS="nocheck parallel=$jobs" \
    /bin/sh -c "cd '$folder' && dpkg-buildpackage -us -uc -Pnocheck" >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "fresh-build: dpkg-buildpackage failed in $folder" >&2
    return 1
  fi
  echo "fresh-build: built in $folder in $((SECONDS - start)) s" >&2
}
build "$first"

# Another folder, of another length, made only now: a later time, and a path that must not reach the packages.
second=/srv/second-tarvello-build/tarvello-$version
python3 tools/project_files.py --copy-to "$root$second"
build "$second"

arch=$(fresh_root_run "$root" dpkg --print-architecture)
compared=("tarvello_$version.dsc" "tarvello_$version.tar.xz" "tarvello_${version}_$arch.deb"
          "tarvello-dbgsym_${version}_$arch.deb")
different=0
for name in "${compared[@]}"; do
  a=$root$(dirname "$first")/$name b=$root$(dirname "$second")/$name
  [ -f "$a" ] && [ -f "$b" ] || { echo "fresh-build: $name is missing from a build" >&2; different=1; continue; }
  if ! cmp -s "$a" "$b"; then
    echo "fresh-build: $name differs between the two builds" >&2
    case "$name" in
      *.deb) diff <(dpkg-deb -c "$a") <(dpkg-deb -c "$b") >&2 || true ;;
    esac
    different=1
  fi
done
[ "$different" -eq 0 ] || exit 1
echo "fresh-build: the two builds are byte for byte the same: ${compared[*]}" >&2

mkdir -p dist
rm -f dist/tarvello_* dist/tarvello-dbgsym_*
cp "$root$(dirname "$first")"/tarvello{_,-dbgsym_}"$version"* dist/
ls dist/
