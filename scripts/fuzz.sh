#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each in turn for the given number of seconds (default 60).
# Usage: scripts/fuzz.sh [seconds] [target...]   Targets: reader_fuzzer cue_fuzzer (default: both).
# New inputs and any crash go to build-fuzz/fuzz-work/<target>/; the committed seeds in fuzz/corpus/ stay as they are.
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(reader_fuzzer cue_fuzzer)
build=${TARVELLO_FUZZ_BUILD:-build-fuzz}
jobs=${TARVELLO_JOBS:-$(nproc 2>/dev/null || echo 2)}

cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" -j"$jobs" --target "${targets[@]}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_AUDIODRIVER=dummy

for t in "${targets[@]}"; do
  work="$build/fuzz-work/$t"
  mkdir -p "$work/corpus"
  flags=(-max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$work/")
  case "$t" in
    reader_fuzzer)
      # A single line of 50 MB: too big to commit, so it is made here and run once before fuzzing.
      big="$work/line_50mb"
      [ -f "$big" ] || python3 -c "import sys; sys.stdout.buffer.write(b'\"' + b'A' * (50 << 20) + b'\",X\r\n')" >"$big"
      echo "== $t: one 50 MB line" >&2
      "$build/fuzz/$t" -rss_limit_mb=2560 "$big"
      ;;
    cue_fuzzer)
      # The decoder only ever sees sizes true to the bytes that are there, so any large allocation is a fault.
      flags+=(-rss_limit_mb=2560)
      ;;
  esac
  echo "== $t: ${seconds} s" >&2
  status=0
  "$build/fuzz/$t" "${flags[@]}" "$work/corpus" "fuzz/corpus/$t" >"$work/last-run.log" 2>&1 || status=$?
  grep -E '^(#[0-9]+ +(INITED|DONE)|stat::|==[0-9]+==ERROR|SUMMARY|artifact_prefix)' "$work/last-run.log" >&2 || true
  if [ "$status" -ne 0 ]; then
    echo "$t failed (exit $status); see $work/last-run.log" >&2
    exit "$status"
  fi
done
