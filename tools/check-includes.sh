#!/usr/bin/env bash
# The layers' include directions (game -> engine <- backends):
#   - the engine (engine/) includes no SDL header, no game header and no
#     backend header;
#   - only game/main.cpp and its runners (game/runners/), the tests (tests/)
#     and the benchmarks (bench/) name a backend header ("backends/..." or a backend header's own file name);
#   - the backends (backends/) include no game header;
#   - inside the game, each floor includes only its own and the floors below
#     it. Top to bottom: app (game/app/), screens (game/screens/), recipes
#     (game/recipes/), stations (game/shared/stations/), the frame kit (the
#     rest of game/shared/), and at the bottom the game state and the store
#     link (game/app/GameState.*, game/app/StoreLink.*). Above them all the
#     development tools (game/devtools/), and over those game/main.cpp and
#     its runners (game/runners/).
# A game header is one of game/app/, game/screens/, game/shared/,
# game/recipes/, game/devtools/ or game/runners/, as the game includes them
# ("shared/Hint.h") or as "game/...".
# Prints file:line of every offence and exits 1 when there is one.
#   tools/check-includes.sh            # the tracked sources of this checkout (without
#                                      # git: every .h and .cpp of the tree but build*/)
#   tools/check-includes.sh --root DIR # every .h and .cpp under DIR
set -euo pipefail

root=""
case "${1:-}" in
  --root) root=${2:?--root needs a folder} ;;
  "") ;;
  *) echo "usage: $0 [--root DIR]" >&2; exit 2 ;;
esac

if [ -n "$root" ]; then
  cd "$root"
  files=$(find . -type f \( -name '*.h' -o -name '*.cpp' \) | sed 's|^\./||' | LC_ALL=C sort)
else
  cd "$(dirname "$0")/.."
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    files=$(git ls-files -- '*.h' '*.cpp')
    from="tracked files"
  else
    # A tree without git (unpacked from a tarball): its sources, not the
    # build folders' generated ones.
    files=$(find . \( -path './build*' -o -path './.git' -o -name node_modules \) -prune -o \
                 -type f \( -name '*.h' -o -name '*.cpp' \) -print | sed 's|^\./||' | LC_ALL=C sort)
    from="files of the tree, no git"
  fi
fi
[ -n "$files" ] || { echo "check-includes: no sources found" >&2; exit 2; }

# The backends' header file names, for includes that name one without its folder.
backend_headers=$(printf '%s\n' $files | { grep '^backends/.*\.h$' || true; } | sed 's|.*/||' | LC_ALL=C sort -u | tr '\n' ' ')

# shellcheck disable=SC2086
awk -v backendHeaders="$backend_headers" '
BEGIN {
    split("the game state and store link,the frame kit,stations,recipes,screens,app,devtools,the runners", floorName, ",")
    n = split(backendHeaders, names, " ")
    for (i = 1; i <= n; ++i) isBackendHeader[names[i]] = 1
    offences = 0
}
function layer(path) {
    if (path ~ /^engine\//) return "engine"
    if (path ~ /^backends\//) return "backend"
    if (path == "game/main.cpp" || path ~ /^(game\/runners|tests|bench)\//) return "seesBackends"
    return "other"
}
# The floor of a game file (its path from the root), higher above; -1 when
# the path lies outside the game.
function gameFloor(path) {
    if (path == "game/main.cpp" || path ~ /^game\/runners\//) return 7
    if (path ~ /^game\/devtools\//) return 6
    if (path ~ /^game\/app\/(GameState|StoreLink)\.(h|cpp)$/) return 0
    if (path ~ /^game\/app\//) return 5
    if (path ~ /^game\/screens\//) return 4
    if (path ~ /^game\/recipes\//) return 3
    if (path ~ /^game\/shared\/stations\//) return 2
    if (path ~ /^game\/shared\//) return 1
    return -1
}
function exists(path,   l, r) {
    r = (getline l < path)
    if (r >= 0) close(path)
    return r >= 0
}
function report(what) {
    printf "%s:%d: #include %s: %s\n", FILENAME, FNR, spelled, what
    ++offences
}
/^[ \t]*#[ \t]*include[ \t]*[<"]/ {
    line = $0
    sub(/^[ \t]*#[ \t]*include[ \t]*/, "", line)
    if (!match(line, /^(<[^>]*>|"[^"]*")/)) next
    spelled = substr(line, 1, RLENGTH)
    name = substr(spelled, 2, length(spelled) - 2)
    base = name
    sub(/.*\//, "", base)
    dir = FILENAME
    sub(/[^\/]*$/, "", dir)

    sdl = (name ~ /^(SDL2\/)?SDL[A-Za-z0-9_]*\.h$/)
    game = (name ~ /^(game\/)?(app|screens|shared|recipes|devtools|runners)\//)
    backend = (name ~ /^backends\//) ||
              (name == base && (base in isBackendHeader) && layer(FILENAME) != "backend" && !exists(dir base))

    kind = layer(FILENAME)
    if (kind == "engine") {
        if (sdl) report("the engine includes no SDL header")
        if (game) report("the engine includes no game header")
        if (backend) report("the engine includes no backend header")
    } else if (kind == "backend") {
        if (game) report("a backend includes no game header")
    } else if (kind == "other") {
        if (backend) report("only game/main.cpp, its runners, the tests and the benchmarks include a backend header")
    }
    if (game) {
        target = name
        if (target !~ /^game\//) target = "game/" target
        from = gameFloor(FILENAME)
        to = gameFloor(target)
        if (from >= 0 && to > from)
            report(floorName[from + 1] " is below " floorName[to + 1] \
                   " (runners > devtools > app > screens > recipes > stations > frame kit > game state and store link)")
    }
}
END {
    if (offences) {
        printf "check-includes: %d include(s) against the layers (game -> engine <- backends) or the game'"'"'s floors\n", offences
        exit 1
    }
}
' $files
echo "check-includes: clean (${from:-files under $root})"
