#!/usr/bin/env bash
# Builds everything and runs every test: warnings as errors, then the same
# tests again under AddressSanitizer and UndefinedBehaviorSanitizer, then the
# formatting check; then the browser build played in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh build
tools/deps.sh web
jobs=$(nproc)

echo "== build and test"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQCHEF_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== include directions"
tools/check-includes.sh

echo "== clang-tidy"
tools/check-tidy.sh build

echo "== sanitizers"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQCHEF_SANITIZE=ON -DQCHEF_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"

echo "== fuzzers (about 10 s each; tools/fuzz.sh 600 for a long run)"
tools/fuzz.sh 10

echo "== formatting"
files=$(git ls-files -co --exclude-standard -- '*.cpp' '*.h' | grep -v '^build' || true)
if [ -n "$files" ]; then
  bad=$(clang-format --dry-run $files 2>&1 | grep -c 'warning:' || true)
  if [ "$bad" != "0" ]; then
    clang-format --dry-run $files 2>&1 | grep 'warning:' | cut -d: -f1 | sort -u
    echo "clang-format: $bad places differ (run clang-format -i on the files above)"
    exit 1
  fi
fi
echo "== browser"
tests/web/run.sh

echo "all tests passed"
