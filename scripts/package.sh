#!/usr/bin/env bash
# Builds Tarvello's Debian packages on this machine with dpkg-buildpackage, over a clean copy of the source (the
# project's files alone, no build folder): the source package (.dsc and .tar.xz), the game's .deb and its -dbgsym
# .deb, with their .buildinfo and .changes, all in dist/. Installs what the build needs first.
# DEB_BUILD_OPTIONS is passed on; with nocheck in it the rules tests are not built or run. TARVELLO_JOBS sets the
# parallel jobs (default: all CPUs). CI builds the same in a fresh Debian 12 root instead (scripts/fresh-build.sh).
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh package

jobs=${TARVELLO_JOBS:-$(nproc 2>/dev/null || echo 2)}
version=$(dpkg-parsechangelog -S Version)
work=build-package  # a folder of its own that .gitignore leaves out, like every build folder
rm -rf "$work"
python3 tools/project_files.py --copy-to "$work/tarvello-$version"
profiles=()
case " ${DEB_BUILD_OPTIONS:-} " in *" nocheck "*) profiles=(-Pnocheck) ;; esac
(cd "$work/tarvello-$version" &&
  DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-} parallel=$jobs" dpkg-buildpackage -us -uc "${profiles[@]}")
mkdir -p dist
rm -f dist/tarvello_* dist/tarvello-dbgsym_*
cp "$work"/tarvello{_,-dbgsym_}"$version"* dist/
ls dist/tarvello*
