#!/usr/bin/env bash
# Builds everything and runs every test: first the checks that take seconds
# (include directions, formatting), then the developer build (CMakePresets
# "dev": warnings as errors) and its tests, clang-tidy over every source, the
# same tests again under AddressSanitizer and UndefinedBehaviorSanitizer
# (preset "ci"), the fuzzers, then the browser build played in headless
# Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh game tests
tools/deps.sh web
jobs=$(nproc)

echo "== include directions"
tools/check-includes.sh

echo "== formatting"
files=$(git ls-files -- '*.cpp' '*.h')
if [ -n "$files" ]; then
  bad=$(clang-format --dry-run $files 2>&1 | grep -c 'warning:' || true)
  if [ "$bad" != "0" ]; then
    clang-format --dry-run $files 2>&1 | grep 'warning:' | cut -d: -f1 | sort -u
    echo "clang-format: $bad places differ (run clang-format -i on the files above)"
    exit 1
  fi
fi

echo "== build and test"
cmake --preset dev >/dev/null
cmake --build --preset dev -j"$jobs"
ctest --preset dev -j"$jobs"

echo "== clang-tidy"
tools/check-tidy.sh build

echo "== sanitizers"
cmake --preset ci >/dev/null
cmake --build --preset ci -j"$jobs"
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --preset ci -j"$jobs"

echo "== fuzzers (about 10 s each; tools/fuzz.sh 600 for a long run)"
tools/fuzz.sh 10

echo "== browser"
tests/web/run.sh

echo "all tests passed"
