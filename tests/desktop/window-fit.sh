#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window and its frame fit the screen under a real window manager: a
# virtual display (Xvfb) of 1280x800 with openbox, the game opened on it.
#   tests/desktop/window-fit.sh GAME WORK
set -euo pipefail
game=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done' EXIT

# Xvfb picks a free display and writes its number once it listens.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"
# openbox runs its start-up command once it manages the screen.
openbox --startup "touch $work/wm-ready" >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -e "$work/wm-ready" ] && break; sleep 0.05; done
[ -e "$work/wm-ready" ] || { echo "openbox did not start"; cat "$work/openbox.log"; exit 1; }

printf 'wait 1\nquit\n' >"$work/short.play"
# The fit needs no GL driver (whose allocations the sanitizers cannot name
# once it is unloaded): the software renderer. libdbus keeps the session
# connection SDL opens under X11 for the life of the process.
printf 'leak:libdbus-1.so\n' >"$work/lsan.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$work/lsan.supp"
SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy "$game" --verbose --data-dir "$work/data" --script "$work/short.play" >"$work/out" 2>&1 ||
  { echo "the game failed:"; cat "$work/out"; exit 1; }
line=$(grep '^window ' "$work/out" | tail -1 || true)
[ -n "$line" ] || { echo "no window fit line:"; cat "$work/out"; exit 1; }
echo "$line"
# window WxH at (X, Y), frame T L B R, usable area UWxUH at (UX, UY)
read -r w h x y t l b r uw uh ux uy < <(echo "$line" | tr -c '0-9\n' ' ')
fail=0
[ $((x - l)) -ge "$ux" ] && [ $((y - t)) -ge "$uy" ] || fail=1
[ $((x + w + r)) -le $((ux + uw)) ] && [ $((y + h + b)) -le $((uy + uh)) ] || fail=1
[ $((w * 3)) -eq $((h * 4)) ] || fail=1
# As large as it can be: within one 4 x 3 step of two opposite sides.
[ $((h + t + b)) -gt $((uh - 3)) ] || [ $((w + l + r)) -gt $((uw - 4)) ] || fail=1
[ $((t + b)) -gt 0 ] || fail=1  # openbox frames it
if [ "$fail" -ne 0 ]; then
  echo "the window with its frame does not fit the usable area as the largest 4:3 window"
  exit 1
fi
echo "window-fit: the framed window fits"
