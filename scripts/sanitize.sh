#!/usr/bin/env bash
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer and runs it, then plays the
# sanitized game on Xvfb (scripts/smoke.sh); any report fails it.
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
set -euo pipefail
cd "$(dirname "$0")/.."

build=${TARVELLO_ASAN_BUILD:-build-asan}
jobs=${TARVELLO_JOBS:-$(nproc 2>/dev/null || echo 2)}

# Every report ends the test process, so ctest sees a failure; leaks are checked when each test program exits.
# No strict_string_checks: it reports libxkbcommon's bounded strndup of an unterminated buffer, which is valid.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0
# No QT_QPA_PLATFORM here: each Qt test picks offscreen itself, and the start-up test needs the real X platform.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# The preset builds Debug, which keeps the build short, and no benchmarks, which measure nothing under the sanitizers.
cmake --preset sanitizer -B "$build" >/dev/null
# The test programs run during the build to list their tests, so the options above apply there too.
cmake --build "$build" -j"$jobs"
ctest --test-dir "$build" --output-on-failure -j"$jobs"
bash scripts/smoke.sh "$build"
