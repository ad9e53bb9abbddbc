#!/usr/bin/env bash
# The layer check itself: on a small tree of the project's folders, a rules layer that includes the game's header
# must fail the check in every spelling an include can take, and a tree that keeps the layers must pass.
# Usage: layer_check.sh CMAKE SOURCE_DIR
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
set -euo pipefail
cmake=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for folder in core prize_wheel sound game platform ui; do mkdir -p "$work/tree/$folder"; done
echo '#pragma once' > "$work/tree/core/text.h"
echo '#pragma once' > "$work/tree/game/guess.h"
echo '#pragma once' > "$work/tree/prize_wheel/segments.h"

check() {
  "$cmake" -DTARVELLO_ROOT="$work/tree" -P "$source/cmake/CheckLayerIncludes.cmake" > "$work/out" 2>&1
}

# Allowed includes of every kind: the check must not refuse them, or its failures below would prove nothing.
cat > "$work/tree/prize_wheel/spin.cpp" <<'CPP'
#include "prize_wheel/segments.h"
#include "segments.h"
#include <core/text.h>
#include "../core/text.h"
#include <vector>
CPP
if ! check; then
  echo "FAIL: the check refuses a tree that keeps the layers:" >&2
  cat "$work/out" >&2
  exit 1
fi

failures=0
while IFS= read -r spelling; do
  printf '#include "prize_wheel/segments.h"\n%s\n' "$spelling" > "$work/tree/prize_wheel/spin.cpp"
  if check; then
    echo "FAIL: the check let through: $spelling" >&2
    failures=$((failures + 1))
  elif ! grep -q 'prize_wheel/spin.cpp includes .* from game/, a layer that prize_wheel/ may not use' "$work/out"; then
    echo "FAIL: the check refused \"$spelling\" without naming the file and the layer:" >&2
    cat "$work/out" >&2
    failures=$((failures + 1))
  else
    echo "refused as it must be: $spelling"
  fi
done <<'SPELLINGS'
#include "game/guess.h"
#include <game/guess.h>
#include "../game/guess.h"
#include <../game/guess.h>
  #  include   "game/guess.h"
#include"game/guess.h"
#include "./../game/guess.h"
#include "prize_wheel/../game/guess.h"
#include "../prize_wheel/../game/guess.h"
SPELLINGS
exit "$failures"
