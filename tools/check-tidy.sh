#!/usr/bin/env bash
# clang-tidy with the root's .clang-tidy (naming and bug-finding checks) over
# every tracked C++ source that a build compiles, in parallel. Headers are
# checked through the sources that include them.
#   tools/check-tidy.sh [--changed] [BUILD_DIR]
#     default build/; TIDY_JOBS=N (default nproc)
#     --changed: only the sources changed since main (TIDY_BASE=REF for
#     another base), committed or not; a changed header brings the source of
#     its name. The whole run (no option) is what tools/run-tests.sh does.
# The build directory must be configured (it holds compile_commands.json).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
changed=0
if [ "${1:-}" = "--changed" ]; then
  changed=1
  shift
fi
build=${1:-build}
jobs=${TIDY_JOBS:-$(nproc)}
db="$build/compile_commands.json"
[ -f "$db" ] || { echo "check-tidy: no $db (configure the build first)" >&2; exit 2; }

# The compile commands of tracked sources only, one per file: generated and
# fetched sources stay out, and a file built twice is checked once.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ "$changed" = 1 ]; then
  base=$(git merge-base HEAD "${TIDY_BASE:-main}")
  { git diff --name-only "$base" -- '*.cpp' '*.h'; git ls-files --others --exclude-standard -- '*.cpp' '*.h'; } |
    sed 's/\.h$/.cpp/' | sort -u | while read -r f; do if [ -f "$f" ]; then echo "$f"; fi; done >"$work/tracked"
  if [ ! -s "$work/tracked" ]; then
    echo "clang-tidy: no source changed since ${TIDY_BASE:-main}"
    exit 0
  fi
else
  git ls-files -- '*.cpp' >"$work/tracked"
fi
python3 - "$root" "$db" "$work/tracked" "$work/compile_commands.json" <<'PY'
import json, os, sys
root, db, tracked, out = sys.argv[1:]
keep = {os.path.join(root, line.strip()) for line in open(tracked) if line.strip()}
seen, entries = set(), []
for e in json.load(open(db)):
    f = os.path.normpath(os.path.join(e["directory"], e["file"]))
    if f in keep and f not in seen:
        seen.add(f)
        entries.append(e)
json.dump(entries, open(out, "w"))
left = sorted(os.path.relpath(f, root) for f in keep - seen)
print(f"clang-tidy: {len(entries)} sources; not compiled by this build: {' '.join(left) or 'none'}")
PY

# Compiler warnings are the build's business (-Werror there); the checks here
# are clang-tidy's own.
status=0
run-clang-tidy -quiet -j "$jobs" -p "$work" -extra-arg=-Wno-error >"$work/out" 2>&1 || status=$?
sed 's/\x1b\[[0-9;]*m//g' "$work/out" |
  grep -vE '^(clang-tidy(-[0-9]+)? |[0-9]+ warnings? (and [0-9]+ errors? )?generated|Suppressed [0-9]+ warnings|Use -header-filter|$)' ||
  true
if [ "$status" != 0 ]; then
  echo "clang-tidy: failed (see above; .clang-tidy lists the conventions and the fixed names)"
  exit 1
fi
echo "clang-tidy: clean"
