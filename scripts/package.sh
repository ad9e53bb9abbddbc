#!/usr/bin/env bash
# Builds the Debian package in Release with the tests off, through CPack: dist/tarvello_<version>_<arch>.deb.
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh package

jobs=${TARVELLO_JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake --preset package >/dev/null
cmake --build --preset package -j"$jobs"
rm -f build-package/tarvello_*.deb
cpack --preset package >/dev/null
mkdir -p dist
debs=(build-package/tarvello_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "package: CPack wrote ${debs[*]}, not one .deb" >&2; exit 1; }
rm -f dist/tarvello_*.deb
cp "${debs[0]}" dist/
echo "dist/$(basename "${debs[0]}")"
