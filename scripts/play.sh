#!/usr/bin/env bash
# Installs what is missing, builds Tarvello and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs" --target tarvello tarvello_data
exec build/stage/tarvello
