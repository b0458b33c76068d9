#!/usr/bin/env bash
# Writes new golden traces and shot checksums of the whole-dish scripts, for a
# commit that changes what a player sees or hears on purpose (say why in it).
#   tools/update-golden.sh [BUILD]   (default build/)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
for script in tests/scripts/*-whole-dish.play; do
  name=$(basename "$script" .play)
  cmake -DGAME="$build/game/quorvelchef" -DSCRIPT="$script" -DGOLDEN=tests/golden \
    -DOUT="$build/tests/golden/$name" -DUPDATE=ON -P tests/scripts/golden.cmake
done
git status --short tests/golden
