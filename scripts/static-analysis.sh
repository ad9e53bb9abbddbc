#!/usr/bin/env bash
# Holds the C++ sources to the project's format (.clang-format) and the product's sources to the static analysis
# checks of .clang-tidy, the functions' cognitive complexity among them, on the compile commands of a clang build;
# any difference or finding fails it.
# Usage: scripts/static-analysis.sh [format|tidy] (both by default). The clang build folder is build-clang/
# (TARVELLO_CLANG_BUILD overrides it), configured here with the clang preset when it holds no compile commands yet.
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
set -euo pipefail
cd "$(dirname "$0")/.."
what=${1:-all}
build=${TARVELLO_CLANG_BUILD:-build-clang}
jobs=${TARVELLO_JOBS:-$(nproc 2>/dev/null || echo 2)}
status=0

if [ "$what" = all ] || [ "$what" = format ]; then
  # Every C++ file of ours, found on disk, so that a source tarball without .git is checked the same way.
  mapfile -t sources < <(find core prize_wheel sound game platform ui tests bench fuzz -type f \
    \( -name '*.cpp' -o -name '*.h' \) | sort)
  if clang-format --dry-run --Werror "${sources[@]}"; then
    echo "format: ${#sources[@]} files as .clang-format writes them"
  else
    echo "format: the files above differ from what clang-format writes; run clang-format -i on them" >&2
    status=1
  fi
fi

if [ "$what" = all ] || [ "$what" = tidy ]; then
  if [ ! -f "$build/compile_commands.json" ]; then
    cmake --preset clang -B "$build" >/dev/null
  fi
  # The generated sources (moc, rcc) and the build info header need the build; the analysis reads what it made.
  cmake --build "$build" -j"$jobs" --target tarvello >/dev/null
  mapfile -t product < <(find core prize_wheel sound game platform ui -type f -name '*.cpp' | sort)
  if run-clang-tidy -quiet -p "$build" -j"$jobs" "${product[@]}" >"$build/clang-tidy.log" 2>&1; then
    echo "clang-tidy: ${#product[@]} product sources, no finding"
  else
    grep -E "(warning|error):" "$build/clang-tidy.log" | sed 's/\x1b\[[0-9;]*m//g' | sort -u >&2 || cat "$build/clang-tidy.log" >&2
    echo "clang-tidy: the findings above (checks and why in .clang-tidy)" >&2
    status=1
  fi
fi
exit "$status"
