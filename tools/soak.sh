#!/usr/bin/env bash
# A long random-play run over every screen and view.
#   tools/soak.sh [EVENTS]       (default 1000000 events in all)
# Environment: SOAK_BUILD build dir (default build; build-asan for the
# sanitizers), SOAK_JOBS parallel runs (default 4), SOAK_CHUNK events per run
# (default 10000; each run has its own seed), SOAK_PER_CLASS events in each
# class (in place of EVENTS shared out), SOAK_SEED first seed (default
# 1000), SOAK_ARGS more options (for example --known-faults), SOAK_OUT where
# the logs and failure scripts go (default soak-out/).
# Prints events per view, wall time and events per second; exit 1 when any
# run failed (its play script is in SOAK_OUT) or a class played fewer events
# than its share.
set -euo pipefail
cd "$(dirname "$0")/.."
events=${1:-1000000}
build=${SOAK_BUILD:-build}
jobs=${SOAK_JOBS:-4}
chunk=${SOAK_CHUNK:-10000}
seed0=${SOAK_SEED:-1000}
out=${SOAK_OUT:-soak-out}
game="$build/game/quorvelchef"
if [ ! -x "$game" ]; then
  echo "soak.sh: $game is not built (cmake --build $build)" >&2
  exit 2
fi
mkdir -p "$out"
rm -f "$out"/*.log "$out"/*.play "$out/failures"

classes=$(grep -o '{[A-Za-z_0-9]*::kName, &' game/app/SceneRouter.cpp | sed 's/{\([A-Za-z_0-9]*\)::kName.*/\1/')
if [ -z "$classes" ]; then
  echo "soak.sh: no classes found in the router's table (game/app/SceneRouter.cpp)" >&2
  exit 2
fi
count=$(echo "$classes" | wc -l)
per_class=${SOAK_PER_CLASS:-$(((events + count - 1) / count))}
runs=$(((per_class + chunk - 1) / chunk))

# One line per run: class seed events.
list=$(for c in $classes; do
  for ((i = 0; i < runs; i++)); do
    n=$chunk
    [ $((i * chunk + n)) -gt "$per_class" ] && n=$((per_class - i * chunk))
    echo "$c $((seed0 + i)) $n"
  done
done)

export game out
export SOAK_ARGS=${SOAK_ARGS:-}
start=$(date +%s.%N)
status=0
echo "$list" | xargs -P "$jobs" -L 1 bash -c '
  c=$0 seed=$1 n=$2
  # shellcheck disable=SC2086
  "$game" --headless --monkey "$seed" --events "$n" --start "$c" $SOAK_ARGS \
    --monkey-script "$out/$c-$seed.play" >"$out/$c-$seed.log" 2>&1 || echo "FAILED $c seed $seed" >>"$out/failures"
' || status=1
end=$(date +%s.%N)

echo "events per view (events begun in the view itself / in all):"
for c in $classes; do
  cat "$out/$c"-*.log | awk -v c="$c" '/ events \(/ { all += $6; sub(/\(/, "", $8); own += $8 }
    END { printf "  %-16s %8d / %8d\n", c, own, all }'
done
total=$(cat "$out"/*.log | awk '/ events \(/ { all += $6 } END { print all + 0 }')
known=$(cat "$out"/*.log | awk '/ events \(/ { k += $(NF-2) } END { print k + 0 }')
awk -v t="$total" -v k="$known" -v s="$start" -v e="$end" -v j="$jobs" -v b="$build" 'BEGIN {
  printf "soak: %d events, %d known faults, %.0f s wall, %.0f events/s (%d jobs, %s)\n", t, k, e - s, t / (e - s), j, b }'
# Every class played its share (a run that stopped early plays fewer).
if [ "$total" != $((per_class * count)) ]; then
  echo "soak: $total events played, not $per_class in each of the $count classes"
  status=1
fi
if [ -s "$out/failures" ]; then
  cat "$out/failures"
  echo "soak: failures above; their play scripts are in $out/"
  exit 1
fi
exit $status
