#!/usr/bin/env bash
# Installs what is missing to build and play, builds Tarvello without its tests and starts the game.
# Arguments are passed to the game (for instance -platform wayland).
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh play

jobs=${TARVELLO_JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S . -B build-play -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DTARVELLO_BUILD_BENCHMARKS=OFF
cmake --build build-play -j"$jobs" --target tarvello tarvello_data
exec build-play/stage/tarvello "$@"
