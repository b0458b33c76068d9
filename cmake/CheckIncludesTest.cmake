# SPDX-License-Identifier: MIT
# The include-direction check fails on planted offences, naming each by
# file:line, and passes what the layers allow.
#   cmake -DCHECK=tools/check-includes.sh -DDIR=<scratch folder> -P CheckIncludesTest.cmake
file(REMOVE_RECURSE "${DIR}")
function(plant path)
  string(REPLACE ";" "\n" text "${ARGN}")
  file(WRITE "${DIR}/${path}" "${text}\n")
endfunction()
plant(backends/sdl2/include/backends/sdl2/Window.h "#pragma once")
plant(backends/sdl2/Window.cpp "#include \"backends/sdl2/Window.h\"" "#include <SDL.h>" "#include \"engine/Node.h\""
      "#include \"shared/Hint.h\"")
plant(engine/src/Node.cpp "#include \"engine/Node.h\"" "#include <vector>" "#include <SDL2/SDL.h>"
      "#include \"app/GameState.h\"" "#include \"backends/sdl2/Window.h\"")
plant(engine/include/engine/Node.h "#pragma once" "  #  include \"SDL_mixer.h\"")
plant(game/shared/Hint.h "#pragma once")
plant(game/shared/Hint.cpp "#include \"Hint.h\"" "#include \"engine/Node.h\"" "#include \"Window.h\"")
plant(game/recipes/dabeli/DabeliView.cpp "#include \"game/shared/Hint.h\"" "#include <backends/sdl2/Window.h>")
plant(game/main.cpp "#include \"backends/sdl2/Window.h\"" "#include \"shared/Hint.h\"")
plant(tests/engine/Node.test.cpp "#include \"backends/sdl2/Window.h\"")
plant(bench/DrawBench.cpp "#include \"backends/sdl2/Window.h\"")

execute_process(COMMAND "${CHECK}" --root "${DIR}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "expected status 1, got ${status}:\n${out}${err}")
endif()
set(expected
  "backends/sdl2/Window.cpp:4: #include \"shared/Hint.h\": a backend includes no game header"
  "engine/include/engine/Node.h:2: #include \"SDL_mixer.h\": the engine includes no SDL header"
  "engine/src/Node.cpp:3: #include <SDL2/SDL.h>: the engine includes no SDL header"
  "engine/src/Node.cpp:4: #include \"app/GameState.h\": the engine includes no game header"
  "engine/src/Node.cpp:5: #include \"backends/sdl2/Window.h\": the engine includes no backend header"
  "game/recipes/dabeli/DabeliView.cpp:2: #include <backends/sdl2/Window.h>: only game/main.cpp"
  "game/shared/Hint.cpp:3: #include \"Window.h\": only game/main.cpp"
  "check-includes: 7 include(s)")
foreach(line IN LISTS expected)
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing from the output: ${line}\n--- output:\n${out}${err}")
  endif()
endforeach()
