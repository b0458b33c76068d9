#!/usr/bin/env bash
# The asset check and pictures that touch their own border, in a tree of its
# own: a prop drawn a pixel in from its border passes; one cut by its border
# fails, named with its sides; the same picture listed in borders.txt for
# those sides passes, and listed for another side only still fails; a line
# naming no picture fails.
#   tests/tools/check-assets-borders.sh
set -euo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/tools/check_assets.py"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/assets" "$tree/tools/assetgen/manifest"
printf '%s\n' "# SPDX-License-Identifier: MIT" "inside.png 20x20 any" "cut.png 20x20 any" \
  >"$tree/tools/assetgen/manifest/props.txt"
/usr/bin/python3 - "$tree/assets" <<'PY'
import sys
from PIL import Image, ImageDraw
for name, box in (("inside.png", (1, 1, 18, 18)), ("cut.png", (0, 5, 14, 19))):
    im = Image.new("RGBA", (20, 20), (0, 0, 0, 0))
    ImageDraw.Draw(im).rectangle(box, fill=(200, 80, 40, 255))
    im.save(f"{sys.argv[1]}/{name}")
PY

run() {  # EXPECTED_EXIT BORDERS_LINE...: writes borders.txt, runs the check, prints its output
  local want=$1
  shift
  printf '%s\n' "$@" >"$tree/tools/assetgen/borders.txt"
  set +e
  out=$(/usr/bin/python3 "$check" --root "$tree" --quiet 2>&1)
  got=$?
  set -e
  if [ "$got" != "$want" ]; then
    echo "borders.txt [$*]: exit $got, expected $want"
    echo "$out"
    exit 1
  fi
}

run 1 "# nothing listed"
grep -q "props.txt:3: cut.png touches its own border at the bottom, left " <<<"$out" || { echo "$out"; exit 1; }
if grep -q inside.png <<<"$out"; then echo "$out"; exit 1; fi
run 0 "cut.png left bottom   # meant"
run 0 "c*.png all"
run 1 "cut.png left"
grep -q "cut.png touches its own border at the bottom " <<<"$out" || { echo "$out"; exit 1; }
run 1 "cut.png all" "gone.png top"
grep -q "borders.txt:2: 'gone.png' names no picture" <<<"$out" || { echo "$out"; exit 1; }
run 1 "cut.png sideways"
grep -q "borders.txt:1: expected a picture name and its sides" <<<"$out" || { echo "$out"; exit 1; }
echo "ok"
