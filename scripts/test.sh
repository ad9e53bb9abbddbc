#!/usr/bin/env bash
# Installs what is missing, builds Tarvello and runs every test headless: the licences, the format check, the test
# suite with no locale set and again under a Turkish one, the whole tree built with clang and checked by clang-tidy,
# the same suite under AddressSanitizer and UndefinedBehaviorSanitizer, each fuzzer for a while, the built game
# itself under Xvfb and strace, and the Debian packages: built by README's own scripts/package.sh in a fresh Debian 12 root and again by dpkg-buildpackage in a
# root of the Build-Depends alone, and compared; checked by lintian, hardening-check, desktop-file-validate and
# appstreamcli; installed into another fresh root where the installed game is played; and put through their
# autopkgtest in a third.
# Every build of the test suite treats warnings as errors; the package's build, as a distribution's, does not.
# Runs from a git checkout or from an unpacked source tarball alike.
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

# The locale a stage runs in: none at all, or the one named. The suite runs with none, the sanitizers under
# C.UTF-8, and the suite once more under a Turkish locale, whose upper-casing of i and whose decimal comma are the
# usual ways a locale breaks a program; it is made here with localedef, since a bare system carries none.
in_locale() {
  local locale=$1
  shift
  (
    # shellcheck disable=SC2046
    unset LANG LANGUAGE LC_ALL $(compgen -e | grep '^LC_' || true)
    if [ -n "$locale" ]; then export LANG=$locale; fi
    "$@"
  )
}

turkish_suite() {
  local locales status=0
  locales=$(mktemp -d)
  localedef -i tr_TR -f UTF-8 "$locales/tr_TR.UTF-8" || { rm -rf "$locales"; return 1; }
  (export LOCPATH=$locales && in_locale tr_TR.UTF-8 ctest --preset dev -j"$jobs") || status=1
  rm -rf "$locales"
  return "$status"
}

# Chained with &&: a function called in a test of its status runs with set -e switched off.
suite() {
  cmake --preset dev &&
    cmake --build --preset dev -j"$jobs" &&
    ctest --preset dev -j"$jobs"
}

# reuse judges every file of the project; a copy of them alone keeps the build folders out of its sight, with or
# without git. The project's own check wants the lines under each file's opening comment.
licences() {
  local tree status=0
  tree=$(mktemp -d)
  { python3 tools/project_files.py --copy-to "$tree/tarvello" && (cd "$tree/tarvello" && reuse lint); } || status=1
  rm -rf "$tree"
  python3 tools/licence_headers.py --check || status=1
  return "$status"
}

# One fresh Debian root for the run, shared by the package's build and its install, and removed at the end.
TARVELLO_FRESH_CACHE=$(mktemp -d "${TMPDIR:-/var/tmp}/tarvello-roots.XXXXXX")
export TARVELLO_FRESH_CACHE
trap 'rm -rf "$TARVELLO_FRESH_CACHE"' EXIT

# The second compiler builds the whole tree with warnings as errors; its rules tests run as a check of the build.
clang_build() {
  cmake --preset clang &&
    cmake --build --preset clang -j"$jobs" &&
    ctest --preset clang -j"$jobs" -L rules
}

run_stage "licences" licences
run_stage "format" bash scripts/static-analysis.sh format
run_stage "test suite" in_locale "" suite
run_stage "test suite, Turkish locale" turkish_suite
run_stage "clang build" clang_build
run_stage "static analysis" bash scripts/static-analysis.sh tidy
run_stage "test suite, sanitizers" in_locale C.UTF-8 bash scripts/sanitize.sh
run_stage "fuzzers" bash scripts/fuzz.sh "${TARVELLO_FUZZ_SECONDS:-60}"
run_stage "game on Xvfb" bash scripts/smoke.sh build
run_stage "game under strace" bash scripts/strace-check.sh build
run_stage "package, built twice" bash scripts/fresh-build.sh
run_stage "package checks" bash scripts/package-check.sh
run_stage "package on fresh Debian 12" bash scripts/fresh-install.sh
run_stage "package's autopkgtest" bash scripts/fresh-autopkgtest.sh

echo "==== summary" >&2
printf '%s\n' "${timings[@]}" >&2
exit "$failed"
