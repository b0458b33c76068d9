#!/usr/bin/env bash
# The browser test: builds the site (tools/run-web.sh), adds the play
# scripts, serves it on 127.0.0.1 and plays it in headless Chromium
# (browser-test.js, with puppeteer-core pinned by package-lock.json).
set -euo pipefail
cd "$(dirname "$0")/../.."
site=build-web/test-site
rm -rf "$site"
tools/run-web.sh --build-only "$site"
mkdir -p "$site/scripts"
cp tests/scripts/*-whole-dish.play tests/scripts/failing/expect-fails.play tests/web/*.play "$site/scripts/"

(cd tests/web && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null)

out="$(mktemp)"
python3 web/serve.py "$site" 0 >"$out" &
server=$!
trap 'kill $server 2>/dev/null || true; rm -f "$out"' EXIT
for _ in $(seq 100); do
  [ -s "$out" ] && break
  kill -0 $server 2>/dev/null || { echo "the test server did not start" >&2; exit 1; }
  sleep 0.1
done
url="$(head -1 "$out")"
scripts=()
for s in tests/scripts/*-whole-dish.play; do
  scripts+=("scripts/$(basename "$s")")
done
node tests/web/browser-test.js "$url" "${scripts[@]}"
