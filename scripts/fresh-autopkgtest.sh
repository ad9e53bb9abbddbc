#!/usr/bin/env bash
# Runs the package's autopkgtest (debian/tests) as Debian's test machines do, on the packages already built: in a
# fresh Debian 12 root (scripts/fresh-root.sh) with no locale set that holds only autopkgtest and dpkg-dev (which
# unpacks the source package), `autopkgtest CHANGES -- null` installs the .debs the .changes lists, with the tests'
# own Depends, and runs each test from the unpacked source against the installed game.
# Usage: scripts/fresh-autopkgtest.sh [dist/tarvello_<version>_<arch>.changes, default: the one in dist/]
# autopkgtest's summary, its log and the tests' artifacts (the screenshots) land in build/fresh-autopkgtest/.
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/fresh-root.sh

changes=${1:-}
if [ -z "$changes" ]; then
  found=(dist/tarvello_*.changes)
  [ -f "${found[0]}" ] || { echo "fresh-autopkgtest: no dist/tarvello_*.changes; run scripts/package.sh first" >&2; exit 1; }
  changes=${found[0]}
fi
changes=$(realpath "$changes")
out=$PWD/build/fresh-autopkgtest
rm -rf "$out"
mkdir -p "$out"

fresh_root_workspace autopkgtest
stage_start=$SECONDS
# The .changes and every file it lists, side by side, as autopkgtest wants them.
mkdir -p "$root/srv/upload"
cp "$changes" "$root/srv/upload/"
awk '/^Files:/ { listed = 1; next } /^[^ ]/ { listed = 0 } listed { print $5 }' "$changes" | while read -r name; do
  cp "$(dirname "$changes")/$name" "$root/srv/upload/"
done

start=$SECONDS
fresh_root_apt "$root" install -y -q --no-install-recommends autopkgtest dpkg-dev >"$out/apt.log" 2>&1 ||
  { tail -n 30 "$out/apt.log" >&2; echo "fresh-autopkgtest: autopkgtest would not install" >&2; exit 1; }
echo "fresh-autopkgtest: autopkgtest installed in $((SECONDS - start)) s" >&2

status=0
fresh_root_run "$root" autopkgtest --summary-file=/srv/summary --output-dir=/srv/output \
  "/srv/upload/$(basename "$changes")" -- null >"$out/autopkgtest.log" 2>&1 || status=$?
cp -r "$root/srv/output" "$out/output" 2>/dev/null || true
cp "$root/srv/summary" "$out/summary" 2>/dev/null || true
if [ "$status" -ne 0 ]; then
  tail -n 60 "$out/autopkgtest.log" >&2
  echo "fresh-autopkgtest: autopkgtest failed with status $status; its log is $out/autopkgtest.log" >&2
  exit 1
fi
# Status 0 with no test run would be a pass for nothing: the summary must list every test, each passed.
tests=$(awk '/^Tests:/ { $1 = ""; print }' debian/tests/control | tr ',' ' ')
for name in $tests; do
  grep -qE "^$name +PASS" "$out/summary" ||
    { cat "$out/summary" >&2; echo "fresh-autopkgtest: $name did not pass" >&2; exit 1; }
done
cat "$out/summary" >&2
echo "fresh-autopkgtest: passed in $((SECONDS - stage_start)) s" >&2
