#!/usr/bin/env bash
# Builds the game for a web browser and serves it on this machine.
#
#   tools/run-web.sh [--port N]          build, then serve on http://127.0.0.1:N/ (8080)
#   tools/run-web.sh --build-only DIR    build, write the static site to DIR and stop
#
# The site (tools/pack-web.py writes it: the page, its service worker and
# manifest, the game and its asset packs under hashed names, each with .br
# and .gz copies) can be hosted by any static web server that sends the
# headers web/serve.py describes. QCHEF_WEB_LABEL=TEXT marks every hashed
# file, so two builds of the same sources differ (the update test).
set -euo pipefail
cd "$(dirname "$0")/.."
port=8080
out=""
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port="${2:?--port needs a number}"; shift 2 ;;
    --build-only) out="${2:?--build-only needs a folder}"; shift 2 ;;
    -h|--help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "run-web.sh: unknown option $1 (try --help)" >&2; exit 2 ;;
  esac
done
case "$port" in '' | *[!0-9]*) echo "run-web.sh: --port takes a number" >&2; exit 2 ;; esac

tools/deps.sh web
deps="$(tools/build-web-deps.sh | tail -1)"
# emcc's optimiser needs Debian's acorn, which Node does not search by itself.
acorn="$(dpkg -L node-acorn | grep '/acorn/package.json$' | head -1)"
export NODE_PATH="$(dirname "$(dirname "$acorn")")${NODE_PATH:+:$NODE_PATH}"
# Only the browser libraries, never the machine's own.
export PKG_CONFIG_LIBDIR="$deps/lib/pkgconfig" PKG_CONFIG_PATH="" EM_PKG_CONFIG_PATH="$deps/lib/pkgconfig"

build=build-web
echo "== browser build in $build"
mkdir -p "$build"
# CMake keeps what pkg-config found: libraries in another folder (a new
# version of build-web-deps.sh) need a fresh configure.
if [ -f "$build/CMakeCache.txt" ] && [ "$(cat "$build/web-deps" 2>/dev/null)" != "$deps" ]; then
  rm -f "$build/CMakeCache.txt"
fi
echo "$deps" >"$build/web-deps"
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQCHEF_WARNINGS_AS_ERRORS=ON \
  -DCMAKE_FIND_ROOT_PATH="$deps" -DZLIB_INCLUDE_DIR="$deps/include" -DZLIB_LIBRARY="$deps/lib/libz.a" >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log"; exit 1; }
jobs=$(nproc)
cmake --build "$build" -j"$((jobs < 8 ? jobs : 8))"  # a shared machine: at most 8

site="${out:-$build/site}"
/usr/bin/python3 tools/pack-web.py --game "$build/game" --out "$site" --cache "$build/web-assets" ${QCHEF_WEB_LABEL:+--label "$QCHEF_WEB_LABEL"}
[ -n "$out" ] && exit 0

echo "serving the site (Ctrl-C stops):"
exec python3 web/serve.py "$site" "$port"
