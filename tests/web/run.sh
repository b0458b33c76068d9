#!/usr/bin/env bash
# The browser test: builds the site (tools/run-web.sh) and a second build of
# it for the update test, adds the play scripts, serves it on 127.0.0.1 and
# plays it in headless Chromium (browser-test.js, then app-test.js, with
# puppeteer-core pinned by package-lock.json).
set -euo pipefail
cd "$(dirname "$0")/../.."
site=build-web/test-site
rm -rf "$site"
tools/run-web.sh --build-only "$site"
# Build B of the update test: the same game with every hashed file marked.
siteB=build-web/test-site-b
/usr/bin/python3 tools/pack-web.py --game build-web/game --out "$siteB" --cache build-web/web-assets --label B >/dev/null
for s in "$site" "$siteB"; do
  mkdir -p "$s/scripts"
  cp tests/scripts/*-whole-dish.play tests/scripts/failing/expect-fails.play tests/web/*.play "$s/scripts/"
done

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
status=0
node tests/web/browser-test.js "$url" "${scripts[@]}" || status=1
# As an app on a phone: speed, pixels, offline, updates, dead ends.
node tests/web/app-test.js "$url" "$site" "$siteB" || status=1
exit $status
