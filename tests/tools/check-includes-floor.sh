#!/usr/bin/env bash
# One planted offence against the game's floors: a file of FLOOR includes a
# header of the floor above it, in a tree of its own; tools/check-includes.sh
# must name the file and line and fail. "clean" plants every include the
# floors allow (each floor including the one below it, and its own) and must
# pass.
#   tests/tools/check-includes-floor.sh FLOOR
#   FLOOR: state, kit, stations, recipes, screens, app, devtools, clean
set -euo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/tools/check-includes.sh"
floor=${1:?floor}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

plant() {  # FILE LINE...: writes the file with one line each
  mkdir -p "$tree/$(dirname "$1")"
  local f=$1
  shift
  printf '%s\n' "$@" >"$tree/$f"
}
# Every floor's header, so each include names a file that exists.
plant game/app/SceneRouter.h "#pragma once"
plant game/app/GameState.h "#pragma once"
plant game/app/StoreLink.h "#pragma once"
plant game/screens/Levelscreen.h "#pragma once"
plant game/recipes/vadapav/VadaPav_View_1.h "#pragma once"
plant game/shared/stations/Frying.h "#pragma once"
plant game/shared/ViewFrame.h "#pragma once"
plant game/devtools/Monkey.h "#pragma once"
plant game/runners/Runner.h "#pragma once"

case "$floor" in
  state) file=game/app/GameState.cpp; above='#include "shared/ViewFrame.h"'; what="the game state and store link is below the frame kit" ;;
  kit) file=game/shared/StepTable.cpp; above='#include "shared/stations/Frying.h"'; what="the frame kit is below stations" ;;
  stations) file=game/shared/stations/Chopping.cpp; above='#include "recipes/vadapav/VadaPav_View_1.h"'; what="stations is below recipes" ;;
  recipes) file=game/recipes/samosa/SamosaView_1.cpp; above='#include "game/screens/Levelscreen.h"'; what="recipes is below screens" ;;
  screens) file=game/screens/Mainscreen.cpp; above='#include "app/SceneRouter.h"'; what="screens is below app" ;;
  app) file=game/app/Application.cpp; above='#include "devtools/Monkey.h"'; what="app is below devtools" ;;
  devtools) file=game/devtools/FrameStats.cpp; above='#include "runners/Runner.h"'; what="devtools is below the runners" ;;
  clean)
    plant game/app/Application.cpp '#include "app/SceneRouter.h"' '#include "screens/Levelscreen.h"' '#include "app/GameState.h"'
    plant game/screens/Mainscreen.cpp '#include "screens/Levelscreen.h"' '#include "recipes/vadapav/VadaPav_View_1.h"'
    plant game/recipes/vadapav/VadaPav_View_2.cpp '#include "shared/stations/Frying.h"' '#include "shared/ViewFrame.h"'
    plant game/shared/stations/Chopping.cpp '#include "shared/stations/Frying.h"' '#include "shared/ViewFrame.h"'
    plant game/shared/StepTable.cpp '#include "shared/ViewFrame.h"' '#include "app/GameState.h"' '#include "app/StoreLink.h"'
    plant game/app/StoreLink.cpp '#include "app/StoreLink.h"' '#include "app/GameState.h"'
    plant game/devtools/Monkey.cpp '#include "devtools/Monkey.h"' '#include "app/SceneRouter.h"'
    plant game/runners/HeadlessRunner.cpp '#include "runners/Runner.h"' '#include "devtools/Monkey.h"'
    "$check" --root "$tree"
    exit 0
    ;;
  *) echo "unknown floor $floor" >&2; exit 2 ;;
esac
# The offence on line 2, after an include the floors allow.
plant "$file" '#include "app/GameState.h"' "$above"
status=0
out=$("$check" --root "$tree" 2>&1) || status=$?
echo "$out"
[ "$status" = 1 ] || { echo "FAIL: check-includes exited $status, not 1"; exit 1; }
grep -qF "$file:2: $above: $what" <<<"$out" || { echo "FAIL: no \"$file:2: $above: $what\""; exit 1; }
[ "$(grep -c ': #include ' <<<"$out")" = 1 ] || { echo "FAIL: more than the planted offence"; exit 1; }
echo "PASS: $floor"
