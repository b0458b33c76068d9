#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/) and runs each for a
# bounded time from its seed corpus (tests/fuzz/<target>/corpus/).
#   tools/fuzz.sh [SECONDS] [TARGET ...]     (default 10 s, every target)
# New inputs go to build-fuzz/corpus/<target>/ (kept between runs), a crash
# to build-fuzz/artifacts/; exit 1 when any target found one. Warnings are
# not errors here: the g++ builds hold the code to them, and clang notes a
# few things g++ does not.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(plist particle settings playscript picture)
jobs=${FUZZ_JOBS:-$(nproc)}

cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQCHEF_FUZZ=ON -DQCHEF_BUILD_TESTS=OFF -DQCHEF_BUILD_BENCH=OFF -DQCHEF_WITH_SDL2=OFF -DQCHEF_WARNINGS_AS_ERRORS=OFF >/dev/null
cmake --build build-fuzz -j"$jobs" --target "${targets[@]/#/fuzz_}"
mkdir -p build-fuzz/artifacts
export seconds
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c '
  t={}
  mkdir -p build-fuzz/corpus/$t
  if build-fuzz/tests/fuzz/fuzz_$t -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix=build-fuzz/artifacts/$t- build-fuzz/corpus/$t tests/fuzz/$t/corpus \
       >build-fuzz/$t.log 2>&1; then
    echo "fuzz $t: $(grep -o "Done [0-9]* runs in [0-9]* second(s)" build-fuzz/$t.log), no finding"
  else
    echo "fuzz $t: FINDING (build-fuzz/$t.log, build-fuzz/artifacts/$t-*)"
    grep -m3 -E "ERROR|SUMMARY|runtime error" build-fuzz/$t.log || true
    exit 1
  fi'
