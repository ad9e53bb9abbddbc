#!/usr/bin/env bash
# Builds Tarvello's Debian packages on this machine with dpkg-buildpackage, over a clean copy of the source (the
# project's files alone, no build folder): the upstream tarball (tarvello_<version>.orig.tar.xz, the project's files
# less debian/), the source package (.dsc and .debian.tar.xz), the game's .deb and its -dbgsym .deb, with their
# .buildinfo and .changes, all in dist/. Installs what the build needs first (scripts/install-deps.sh package).
# DEB_BUILD_OPTIONS is passed on; with nocheck in it the rules tests are not built or run. TARVELLO_JOBS sets the
# parallel jobs (default: all CPUs). CI runs this very script in a fresh Debian 12 root (scripts/fresh-build.sh).
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh package

jobs=${TARVELLO_JOBS:-$(nproc 2>/dev/null || echo 2)}
version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
# The upstream tarball's entries carry the date of the newest changelog entry, as dpkg-buildpackage's own files do.
date=$(dpkg-parsechangelog -S Timestamp)
work=build-package  # a build folder of its own, which the project's file list leaves out like every build folder
rm -rf "$work"
mkdir "$work"
python3 tools/project_files.py --copy-to "$work/tarvello-$upstream"
python3 tools/project_files.py --tar-to "$work/tarvello_$upstream.orig.tar.xz" --prefix "tarvello-$upstream" \
  --mtime "$date" --leave-out debian
options=${DEB_BUILD_OPTIONS:-}
case " $options " in *" parallel="*) ;; *) options+=" parallel=$jobs" ;; esac
# One space between options and none around them: dpkg names an empty option an invalid flag.
read -r -a words <<<"$options"
options=${words[*]}
profiles=()
case " $options " in *" nocheck "*) profiles=(-Pnocheck) ;; esac
(cd "$work/tarvello-$upstream" && DEB_BUILD_OPTIONS="$options" dpkg-buildpackage -us -uc "${profiles[@]}")
mkdir -p dist
rm -f dist/tarvello_* dist/tarvello-dbgsym_*
cp "$work/tarvello_$upstream.orig.tar.xz" "$work"/tarvello{_,-dbgsym_}"$version"[._]* dist/
ls dist/tarvello*
