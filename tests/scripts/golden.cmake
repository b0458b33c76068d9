# SPDX-License-Identifier: MIT
# Plays a script headless with --trace and a shot after every wait and every
# scene check, and compares the trace and the shots' checksums with the
# committed copies in GOLDEN: what a player sees and hears must not change
# unless a commit means it to (then run with -DUPDATE=ON and commit the copies).
# A shot's checksum is the SHA-256 of its raw pixels, written as a binary PPM
# (the header "P6\n1024 768\n255\n", then R, G, B bytes, top row first);
# the PNGs to look at are written only when the shots differ.
#   cmake -DGAME=... -DSCRIPT=x.play -DGOLDEN=dir -DOUT=dir [-DUPDATE=ON] [-DSHOTS=OFF] -P golden.cmake
get_filename_component(name ${SCRIPT} NAME_WE)
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})

file(STRINGS ${SCRIPT} lines)
set(played "")
set(shots 0)
set(where "")
foreach(line IN LISTS lines)
  string(APPEND played "${line}\n")
  # Without SDL (-DSHOTS=OFF) there are no shots: the trace alone is compared.
  if(line MATCHES "^(wait |expect scene )" AND (NOT DEFINED SHOTS OR SHOTS))
    math(EXPR shots "${shots} + 1")
    string(REGEX REPLACE " *#.*" "" what "${line}")
    list(APPEND where "${what}")
    string(APPEND played "shot ${OUT}/${shots}.ppm\n")
  endif()
endforeach()
file(WRITE ${OUT}/${name}.play "${played}")
string(REPLACE ".ppm\n" ".png\n" playedPng "${played}")
file(WRITE ${OUT}/${name}-png.play "${playedPng}")

file(STRINGS ${SCRIPT} options_line REGEX "^# options: " LIMIT_COUNT 1)
string(REPLACE "# options: " "" options "${options_line}")
separate_arguments(options)
execute_process(COMMAND ${GAME} --headless --script ${OUT}/${name}.play --trace ${options}
                RESULT_VARIABLE status OUTPUT_VARIABLE trace ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${name}: exit status ${status}\n${err}")
endif()

set(sums "# shot, SHA-256 of its pixels as a binary PPM (RGB, top row first), the line before it\n")
set(i 0)
foreach(what IN LISTS where)
  math(EXPR i "${i} + 1")
  file(SHA256 ${OUT}/${i}.ppm sum)
  file(REMOVE ${OUT}/${i}.ppm)
  string(APPEND sums "${i} ${sum} ${what}\n")
endforeach()

if(UPDATE)
  file(WRITE ${GOLDEN}/${name}.trace "${trace}")
  file(WRITE ${GOLDEN}/${name}.shots "${sums}")
  message(STATUS "${name}: golden copies written")
  return()
endif()

# The first line that differs, with its neighbours, says more than a count.
function(compare kind got wantFile)
  if(NOT EXISTS ${wantFile})
    message(FATAL_ERROR "${name}: no golden ${kind} ${wantFile} (run with -DUPDATE=ON)")
  endif()
  file(READ ${wantFile} want)
  if(got STREQUAL want)
    return()
  endif()
  file(WRITE ${OUT}/${name}.${kind} "${got}")
  # The same play again, its shots as PNGs to look at.
  execute_process(COMMAND ${GAME} --headless --script ${OUT}/${name}-png.play ${options}
                  OUTPUT_QUIET ERROR_QUIET)
  string(REPLACE "\n" ";" gotLines "${got}")
  string(REPLACE "\n" ";" wantLines "${want}")
  list(LENGTH gotLines gotCount)
  list(LENGTH wantLines wantCount)
  set(n ${gotCount})
  if(wantCount LESS n)
    set(n ${wantCount})
  endif()
  set(first ${n})
  math(EXPR last "${n} - 1")
  foreach(k RANGE 0 ${last})
    list(GET gotLines ${k} g)
    list(GET wantLines ${k} w)
    if(NOT g STREQUAL w)
      set(first ${k})
      break()
    endif()
  endforeach()
  set(g "(end)")
  set(w "(end)")
  if(first LESS gotCount)
    list(GET gotLines ${first} g)
  endif()
  if(first LESS wantCount)
    list(GET wantLines ${first} w)
  endif()
  math(EXPR lineNo "${first} + 1")
  message(FATAL_ERROR "${name}: the ${kind} differs from ${wantFile} at line ${lineNo}:\n"
                      "  golden: ${w}\n  now:    ${g}\n"
                      "whole ${kind}: ${OUT}/${name}.${kind}; shots: ${OUT}/N.png")
endfunction()

compare(trace "${trace}" ${GOLDEN}/${name}.trace)
if(DEFINED SHOTS AND NOT SHOTS)
  message(STATUS "${name}: trace matches; shots not compared (a build without SDL)")
  return()
endif()
compare(shots "${sums}" ${GOLDEN}/${name}.shots)
