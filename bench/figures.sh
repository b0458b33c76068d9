#!/usr/bin/env bash
# Measures the game's frame times, speed and memory and the draw benchmarks,
# and prints one summary. Wall-clock figures: run it on a quiet machine.
#
#   bench/figures.sh [BUILD_DIR [OUT_DIR]]     (defaults: build, /tmp/qchef-figures)
#   FIGURES="headless startup golden window bench" picks parts (all by
#   default);
#   DISHES="dabeli ..." picks dishes (all five by default); DRIVERS="software"
#   picks the window's render drivers (software and opengl by default);
#   BASE=DIR (another build) alternates its window runs with these, ROUNDS
#   times ("1 2 3"), and prints the ratios.
#
# The window part runs an X server of its own (Xvfb, package xvfb) with
# SDL's software renderer and with OpenGL on one llvmpipe thread; the bench
# part runs engine_bench's floor ratio and peer_bench (in the same X server).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-/tmp/qchef-figures}
parts=${FIGURES:-headless startup golden window bench}
game=$build/game/quorvelchef
mkdir -p "$out"
dishes=${DISHES:-dabeli vadapav samosa panipuri bhelpuri}

# All five dishes in one run: each whole-dish script, then back to the title
# with the dish list on its first page.
all=$out/all-dishes.play
: >"$all"
for d in $dishes; do
  cat "tests/scripts/$d-whole-dish.play" >>"$all"
  printf 'wait 3\nkey back\nwait 1\n' >>"$all"
  printf 'tap 53.5 461.5\nwait 0.5\n%.0s' 1 2 3 4 >>"$all"
  printf 'key back\nwait 1\nexpect scene Mainscreen\n' >>"$all"
done

# The ALL line of a frame-stats file: frames median p99 worst worst_frame
# over_16_7_ms median_mpx.
all_line() { awk -F'\t' '$1 == "ALL" { print $2, $3, $4, $5, $6, $7, $8 }' "$1"; }
# The scene with the worst frame.
worst_scene() { awk -F'\t' 'NR > 1 && $1 != "ALL" && $5 > w { w = $5; s = $1 } END { print s }' "$1"; }
# The eating views' medians (frames ms Mpx), one line.
eating_line() {
  awk -F'\t' '$1 ~ /(VadaPav_View_4|SamosaView_7|PaniPuriView_6|BhelPuriView_4|DabeliView)$/ {
    printf "%s %.2f ms %.2f Mpx; ", $1, $3, $8 }' "$1"
}
summary() {
  read -r frames median p99 worst frame over mpx <<<"$(all_line "$2")"
  printf '%-28s frames %6d  median %7.3f ms  p99 %7.3f ms  worst %8.3f ms (frame %d, %s)  worst/median %.1f  over 16.7 ms %d (%.2f %%)  median %.2f Mpx\n' \
    "$1" "$frames" "$median" "$p99" "$worst" "$frame" "$(worst_scene "$2")" \
    "$(awk -v w="$worst" -v m="$median" 'BEGIN { print (m > 0 ? w / m : 0) }')" \
    "$over" "$(awk -v o="$over" -v f="$frames" 'BEGIN { print (f > 0 ? 100 * o / f : 0) }')" "$mpx"
  printf '%-28s eating views: %s\n' "" "$(eating_line "$2")"
}
peak() { /usr/bin/time -f '%M' -o "$out/.peak" "$@" >/dev/null 2>&1 || true; echo "$(( $(tail -1 "$out/.peak") / 1024 )) MB"; }

if [[ " $parts " == *" headless "* ]]; then
  echo "== headless, drawing every frame (--frame-stats)"
  for d in $dishes; do
    "$game" --headless --script "tests/scripts/$d-whole-dish.play" --frame-stats "$out/headless-$d.tsv" >/dev/null 2>&1
    summary "$d" "$out/headless-$d.tsv"
  done
  "$game" --headless --script "$all" --frame-stats "$out/headless-all.tsv" >/dev/null 2>&1
  summary "one run of all" "$out/headless-all.tsv"

  echo "== headless play, game time / wall time (median of 5 alternating runs)"
  declare -A walls
  for run in 1 2 3 4 5; do
    for d in $dishes; do
      t0=$(date +%s.%N)
      "$game" --headless --script "tests/scripts/$d-whole-dish.play" >/dev/null 2>&1
      walls[$d]+="$(echo "$(date +%s.%N) - $t0" | bc) "
    done
  done
  for d in $dishes; do
    frames=$(all_line "$out/headless-$d.tsv" | cut -d' ' -f1)
    wall=$(printf '%s\n' ${walls[$d]} | sort -g | sed -n 3p)
    printf '%-10s game %7.2f s  wall %6.3f s  %5.0fx\n' "$d" "$(echo "$frames / 60" | bc -l)" "$wall" \
      "$(echo "$frames / 60 / $wall" | bc -l)"
  done

  echo "== peak memory, headless, one run of: $dishes"
  echo "without drawing: $(peak "$game" --headless --script "$all")"
  echo "drawing every frame: $(peak "$game" --headless --script "$all" --frame-stats "$out/.ignored.tsv")"
fi

# Wall milliseconds from launch to the end of the first drawn frame (the
# game quits after it), the median of 5.  first_frame GAME [OPTIONS...]
first_frame() {
  local game=$1 times=() t0 t1 data
  shift
  printf 'wait 0\nquit\n' >"$out/first.play"
  for _ in 1 2 3 4 5; do
    data=$(mktemp -d)
    t0=$(date +%s%N)
    "$game" "$@" --script "$out/first.play" --data-dir "$data" --frame-stats "$out/.first.tsv" >/dev/null 2>&1 || true
    t1=$(date +%s%N)
    rm -rf "$data"
    times+=($(( (t1 - t0) / 1000000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 3p
}

xvfb_pid=
start_x() {
  [ -n "$xvfb_pid" ] && return
  for n in $(seq 90 120); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    sleep 1
    return
  done
}
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid"' EXIT

# One window run of the all-dishes script: frame stats into $3, peak memory
# into $3.peak.  window_run GAME DRIVER TSV
window_run() {
  local data
  data=$(mktemp -d)
  SDL_RENDER_DRIVER=$2 LP_NUM_THREADS=1 SDL_AUDIODRIVER=dummy /usr/bin/time -f '%M' -o "$3.peak" \
    "$1" --script "$all" --unpaced --data-dir "$data" --frame-stats "$3" >/dev/null 2>&1 || true
  rm -rf "$data"
}

if [[ " $parts " == *" startup "* ]]; then
  echo "== start-up to the end of the first drawn frame (median of 5)"
  echo "headless: $(first_frame "$game" --headless) ms"
  start_x
  echo "window, software (Xvfb $DISPLAY): $(SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy first_frame "$game") ms"
fi

if [[ " $parts " == *" golden "* ]]; then
  echo "== golden check (tests/scripts/golden.cmake, the five whole-dish scripts one after another)"
  gameSeconds=0
  t0=$(date +%s%N)
  for script in tests/scripts/*-whole-dish.play; do
    name=$(basename "$script" .play)
    cmake -DGAME="$game" -DSCRIPT="$script" -DGOLDEN=tests/golden -DOUT="$out/golden/$name" \
      -P tests/scripts/golden.cmake >/dev/null 2>&1 || echo "$name: the golden check fails"
  done
  t1=$(date +%s%N)
  for script in tests/scripts/*-whole-dish.play; do
    "$game" --headless --script "$script" --frame-stats "$out/.golden.tsv" >/dev/null 2>&1
    gameSeconds=$(echo "$gameSeconds + $(all_line "$out/.golden.tsv" | cut -d' ' -f1) / 60" | bc -l)
  done
  wall=$(echo "($t1 - $t0) / 1000000000" | bc -l)
  printf 'game %.1f s  wall %.2f s  %.0fx real time\n' "$gameSeconds" "$wall" "$(echo "$gameSeconds / $wall" | bc -l)"
fi

if [[ " $parts " == *" window "* ]]; then
  start_x
  echo "== in a window (Xvfb $DISPLAY, 1280 x 960, --unpaced), one run of: $dishes"
  for drv in ${DRIVERS:-software opengl}; do
    # With BASE=DIR (another build), its runs alternate with these, and the
    # ratio of the medians follows.
    for round in ${ROUNDS:-1}; do
      window_run "$game" "$drv" "$out/window-$drv.tsv"
      summary "window, $drv" "$out/window-$drv.tsv"
      echo "peak memory, window, $drv: $(( $(tail -1 "$out/window-$drv.tsv.peak") / 1024 )) MB"
      if [ -n "${BASE:-}" ]; then
        window_run "$BASE/game/quorvelchef" "$drv" "$out/window-$drv-base.tsv"
        summary "window, $drv, BASE" "$out/window-$drv-base.tsv"
        echo "peak memory, window, $drv, BASE: $(( $(tail -1 "$out/window-$drv-base.tsv.peak") / 1024 )) MB"
        printf 'window, %s: median ours / BASE %.2f\n' "$drv" "$(awk -v a="$(all_line "$out/window-$drv.tsv" | cut -d' ' -f2)" \
          -v b="$(all_line "$out/window-$drv-base.tsv" | cut -d' ' -f2)" 'BEGIN { print (b > 0 ? a / b : 0) }')"
      fi
    done
  done
fi

if [[ " $parts " == *" bench "* ]]; then
  start_x
  echo "== ours on SDL's software renderer / the plain blend loop (one core)"
  "$build/bench/engine_bench" --benchmark_filter='BM_FloorRatio|BM_DrawRatio|BM_SoftwareQuadPath|BM_WindowFrame' \
    2>/dev/null | grep -E '^BM_'
  if [ -x "$build/bench/peer_bench" ]; then
    echo "== ours / peers, OpenGL on one llvmpipe thread"
    LP_NUM_THREADS=1 "$build/bench/peer_bench" 2>/dev/null | grep -E '^BM_'
  fi
fi
