#!/usr/bin/env bash
# Installs what is missing, builds Tarvello and runs every test headless: the format check, the test suite, the
# whole tree built with clang and checked by clang-tidy, the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, each fuzzer for a while, the built game itself under Xvfb, and the Debian package:
# built, checked by lintian, desktop-file-validate and appstreamcli, and installed into a fresh Debian 12 root where
# the installed game is started. Every build treats warnings as errors.
# TARVELLO_FUZZ_SECONDS sets the time per fuzzer (default 60), TARVELLO_JOBS the parallel jobs (default: all CPUs).
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Tarvello developers
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh test

jobs=${TARVELLO_JOBS:-$(nproc 2>/dev/null || echo 2)}
# No QT_QPA_PLATFORM=offscreen for everything: each Qt test picks it itself, and the tests that start the real
# program on Xvfb need the X platform.

# Every stage runs even when an earlier one failed, so one run shows all that is wrong.
timings=()
failed=0
run_stage() {
  local name=$1 start=$SECONDS result=passed
  shift
  echo "==== $name" >&2
  "$@" || { result=FAILED; failed=1; }
  timings+=("$(printf '%-28s %-7s %5d s' "$name" "$result" $((SECONDS - start)))")
}

# Chained with &&: a function called in a test of its status runs with set -e switched off.
suite() {
  cmake --preset dev &&
    cmake --build --preset dev -j"$jobs" &&
    ctest --preset dev -j"$jobs"
}

# The second compiler builds the whole tree with warnings as errors; its rules tests run as a check of the build.
clang_build() {
  cmake --preset clang &&
    cmake --build --preset clang -j"$jobs" &&
    ctest --preset clang -j"$jobs" -L rules
}

run_stage "licence headers" python3 tools/licence_headers.py --check
run_stage "format" bash scripts/static-analysis.sh format
run_stage "test suite" suite
run_stage "clang build" clang_build
run_stage "static analysis" bash scripts/static-analysis.sh tidy
run_stage "test suite, sanitizers" bash scripts/sanitize.sh
run_stage "fuzzers" bash scripts/fuzz.sh "${TARVELLO_FUZZ_SECONDS:-60}"
run_stage "game on Xvfb" bash scripts/smoke.sh build
run_stage "game under strace" bash scripts/strace-check.sh build
run_stage "package" bash scripts/package.sh
run_stage "package checks" bash scripts/package-check.sh
run_stage "package on fresh Debian 12" bash scripts/fresh-install.sh

echo "==== summary" >&2
printf '%s\n' "${timings[@]}" >&2
exit "$failed"
