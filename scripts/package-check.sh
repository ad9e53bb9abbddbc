#!/usr/bin/env bash
# Checks the built Debian packages as a distribution would: lintian --pedantic on the .changes, which takes in the
# .dsc, both source tarballs and both .debs (no tag at all but the overridden ones: no error, warning, info or
# pedantic one); hardening-check on the installed program; and the desktop entry and software-centre listing the
# game's .deb carries through desktop-file-validate and appstreamcli --pedantic.
# Usage: scripts/package-check.sh [dist/tarvello_<version>_<arch>.changes, default: the one in dist/]
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
set -euo pipefail
cd "$(dirname "$0")/.."

changes=${1:-}
if [ -z "$changes" ]; then
  found=(dist/tarvello_*.changes)
  [ -f "${found[0]}" ] || { echo "package-check: no dist/tarvello_*.changes; run scripts/package.sh first" >&2; exit 1; }
  changes=${found[0]}
fi
# The game's own .deb among the files the .changes lists (not the -dbgsym one).
deb=$(dirname "$changes")/$(awk '/^Files:/ { listed = 1; next } /^[^ ]/ { listed = 0 }
  listed && $5 ~ /^tarvello_.*\.deb$/ { print $5 }' "$changes")
[ -f "$deb" ] || { echo "package-check: $changes lists no tarvello_*.deb beside it" >&2; exit 1; }
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree"

failed=0
echo "package-check: lintian $changes" >&2
# lintian complains about being run as root, which CI is; that notice is no finding.
lintian --fail-on error,warning,info,pedantic --pedantic --display-info "$changes" ||
  { echo "package-check: lintian found tags" >&2; failed=1; }

# Every hardening the program can show: hardening-check fails on a missing one. Stack-clash protection it reads
# from one shape of probe loop alone, the one GCC emits for frames of a size known only at run time, which the game
# has none of; it then says "unknown". The loop GCC emits for a fixed frame of more than a page is looked for
# here instead: a page taken off the stack pointer, then that page touched.
program=$tree/usr/lib/games/tarvello/tarvello
echo "package-check: hardening-check ${program#"$tree"}" >&2
report=$(hardening-check "$program") || failed=1
echo "$report" >&2
unproven=$(grep '^ ' <<<"$report" | grep -v ': yes' || true)
if grep -q "Stack clash protection: unknown" <<<"$unproven"; then
  probes=$(objdump -d -M intel --no-show-raw-insn "$program" |
    awk '/\tsub +rsp,0x1000$/ { page = 1; next } page && /\tor +QWORD PTR \[rsp\],0x0$/ { n++ } { page = 0 }
      END { print n + 0 }')
  echo "package-check: stack-clash probe loops for fixed frames in the program: $probes" >&2
  [ "$probes" -gt 0 ] && unproven=$(grep -v "Stack clash protection" <<<"$unproven" || true)
fi
[ -z "$unproven" ] || { echo "package-check: the program lacks hardening:" >&2; echo "$unproven" >&2; failed=1; }

desktop=("$tree"/usr/share/applications/*.desktop)
metainfo=("$tree"/usr/share/metainfo/*.metainfo.xml)
[ ${#desktop[@]} -eq 1 ] && [ -f "${desktop[0]}" ] || { echo "package-check: not one desktop entry in the package" >&2; exit 1; }
[ ${#metainfo[@]} -eq 1 ] && [ -f "${metainfo[0]}" ] || { echo "package-check: not one metainfo file in the package" >&2; exit 1; }

# desktop-file-validate exits 0 on warnings too, so any output counts as a finding.
findings=$(desktop-file-validate "${desktop[0]}" 2>&1) || failed=1
[ -z "$findings" ] || { echo "$findings" >&2; failed=1; }
# The software centre checks the listing against the files around it: the desktop entry and the icons.
appstreamcli validate-tree --pedantic --no-net --explain "$tree" || failed=1

# One id names them all: the desktop entry, the listing, the icons and the window's app id.
id=$(basename "${desktop[0]}" .desktop)
[ "$(basename "${metainfo[0]}" .metainfo.xml)" = "$id" ] || { echo "package-check: listing and desktop entry differ in id" >&2; failed=1; }
grep -qx "Icon=$id" "${desktop[0]}" || { echo "package-check: the desktop entry's icon is not $id" >&2; failed=1; }
for size in 16 32 48 64 128 256; do
  [ -f "$tree/usr/share/icons/hicolor/${size}x$size/apps/$id.png" ] || { echo "package-check: no ${size} px icon" >&2; failed=1; }
done
[ -f "$tree/usr/share/icons/hicolor/scalable/apps/$id.svg" ] || { echo "package-check: no scalable icon" >&2; failed=1; }

[ "$failed" -eq 0 ] && echo "package-check: passed for $deb ($id)" >&2
exit "$failed"
