# SPDX-License-Identifier: MIT
# cmake -DMODE=... -DGAME=... -DSOURCE_DIR=... -DBUILD_DIR=... -DWORK=... -DVERSION=... -P desktop.cmake
set(script ${SOURCE_DIR}/tests/scripts/title-and-quit.play)
# Every mode in a folder of its own: ctest runs them side by side.
set(WORK ${WORK}/${MODE})
file(MAKE_DIRECTORY ${WORK})

function(run_game)  # run_game(<out prefix> args...): sets <prefix>_status, _out, _err
  cmake_parse_arguments(R "" "PREFIX;DIR" "ARGS;ENV" ${ARGN})
  if(NOT R_DIR)
    set(R_DIR ${WORK})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${R_ENV} ${R_ARGS} WORKING_DIRECTORY ${R_DIR}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${R_PREFIX}_status "${status}" PARENT_SCOPE)
  set(${R_PREFIX}_out "${out}" PARENT_SCOPE)
  set(${R_PREFIX}_err "${err}" PARENT_SCOPE)
endfunction()

# No string of the program outside its debug information names the source tree.
function(check_no_source_path binary)
  find_program(OBJCOPY objcopy REQUIRED)
  get_filename_component(name ${binary} NAME)
  set(stripped ${WORK}/${name}.stripped)
  execute_process(COMMAND ${OBJCOPY} --strip-debug ${binary} ${stripped} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "objcopy failed on ${binary}")
  endif()
  file(STRINGS ${stripped} found REGEX "${SOURCE_DIR}")
  file(REMOVE ${stripped})
  if(found)
    message(FATAL_ERROR "${binary} holds the source path:\n${found}")
  endif()
endfunction()

if(MODE STREQUAL "version")
  run_game(PREFIX v ARGS ${GAME} --version)
  set(expected "^quorvelchef ${VERSION}")
  find_program(GIT git)
  if(GIT AND EXISTS ${SOURCE_DIR}/.git)
    execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} rev-parse --short=10 HEAD OUTPUT_VARIABLE head
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    string(APPEND expected " \\(git ${head}(-dirty)?\\)")
  endif()
  if(NOT v_status EQUAL 0 OR NOT v_out MATCHES "${expected}\n$")
    message(FATAL_ERROR "--version printed '${v_out}' (status ${v_status}), expected '${expected}'")
  endif()

elseif(MODE STREQUAL "version-from-tarball")
  # A source tree without git (as unpacked from a tarball) has the version alone.
  set(tree ${WORK}/tarball-tree)
  file(REMOVE_RECURSE ${tree})
  file(MAKE_DIRECTORY ${tree})
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -DOUT=${tree}/version.h -DVERSION=${VERSION}
                  -P ${SOURCE_DIR}/cmake/Version.cmake RESULT_VARIABLE status)
  file(READ ${tree}/version.h header)
  if(NOT status EQUAL 0 OR NOT header MATCHES "kVersion = \"${VERSION}\";")
    message(FATAL_ERROR "version.h without git:\n${header}")
  endif()

elseif(MODE STREQUAL "options")
  # getopt_long's forms: -V, --name=value, a unique abbreviation; and one line
  # with status 2 for every wrong form. Case: status|text|arguments (^ apart).
  set(cases
      "0|quorvelchef ${VERSION}|-V"
      "0|.*|--headless^--script=${script}"
      "0|.*|--headless^--scr^${script}^--data-dir=${WORK}/options-data"
      "2|--size takes WxH|--headless^--size=12"
      "2|--script needs a value|--headless^--script"
      "2|--headless=yes takes no value|--headless=yes"
      "2|unknown option --s |--s^x"
      "2|unknown option --no-such|--no-such"
      "2|unexpected argument extra|--headless^extra"
      "2|--monkey takes a whole number|--headless^--monkey=-1")
  foreach(c IN LISTS cases)
    string(REPLACE "^" ";" c "${c}")  # the arguments
    string(REPLACE "|" ";" parts "${c}")
    list(GET parts 0 want_status)
    list(GET parts 1 want_text)
    list(SUBLIST parts 2 -1 args)
    run_game(PREFIX o ARGS ${GAME} ${args})
    set(said "${o_out}${o_err}")
    string(REGEX MATCHALL "\n" newlines "${o_err}")
    list(LENGTH newlines err_lines)
    if(NOT o_status EQUAL want_status OR NOT said MATCHES "${want_text}" OR err_lines GREATER 1)
      message(FATAL_ERROR "quorvelchef ${args}: status ${o_status} (want ${want_status}), said:\n${said}"
                          "(want one line with '${want_text}')")
    endif()
  endforeach()
  file(REMOVE_RECURSE ${WORK}/options-data)

elseif(MODE STREQUAL "log-level")
  # Touches are debug lines: hidden by default, shown by --verbose or QCHEF_LOG=debug.
  set(touching ${SOURCE_DIR}/tests/scripts/samosa-whole-dish.play)
  run_game(PREFIX quiet ARGS ${GAME} --headless --script ${touching})
  run_game(PREFIX verbose ARGS ${GAME} --headless --verbose --script ${touching})
  run_game(PREFIX env ENV QCHEF_LOG=debug ARGS ${GAME} --headless --script ${touching})
  if(NOT quiet_status EQUAL 0 OR NOT quiet_err STREQUAL "")
    message(FATAL_ERROR "by default the game printed on stderr (status ${quiet_status}):\n${quiet_err}")
  endif()
  foreach(run verbose env)
    if(NOT ${run}_status EQUAL 0 OR NOT ${run}_err MATCHES "Vec2\\(POSX\\*" OR NOT ${run}_err MATCHES "particles \"")
      message(FATAL_ERROR "${run}: no debug lines (status ${${run}_status}):\n${${run}_err}")
    endif()
  endforeach()

elseif(MODE STREQUAL "missing-assets")
  # Alone in a folder: one line naming where it looked, exit 2.
  set(lonely ${WORK}/lonely)
  file(REMOVE_RECURSE ${lonely})
  file(MAKE_DIRECTORY ${lonely}/bin)
  file(COPY ${GAME} DESTINATION ${lonely}/bin)
  run_game(PREFIX alone ARGS ${lonely}/bin/quorvelchef --headless --script ${script})
  if(NOT alone_status EQUAL 2 OR NOT alone_err MATCHES "^quorvelchef: no assets folder in ${lonely}/bin/assets, ${lonely}/share/quorvelchef or ${lonely}/share/games/quorvelchef [^\n]*\n$")
    message(FATAL_ERROR "without assets: status ${alone_status}:\n${alone_err}")
  endif()
  run_game(PREFIX given ARGS ${GAME} --headless --assets ${lonely}/nothing --script ${script})
  if(NOT given_status EQUAL 2 OR NOT given_err MATCHES "^quorvelchef: ${lonely}/nothing is not an assets folder[^\n]*\n$")
    message(FATAL_ERROR "--assets to nothing: status ${given_status}:\n${given_err}")
  endif()
  # One picture missing: its placeholder, one line, and the game plays on.
  file(COPY ${SOURCE_DIR}/assets/ DESTINATION ${lonely}/partial PATTERN videoBtn.png EXCLUDE)
  run_game(PREFIX partial ARGS ${GAME} --headless --assets ${lonely}/partial --script ${script})
  if(NOT partial_status EQUAL 0 OR NOT partial_err STREQUAL
     "picture \"videoBtn.png\" is missing or unreadable; showing a placeholder\n")
    message(FATAL_ERROR "one picture missing: status ${partial_status}:\n${partial_err}")
  endif()
  file(REMOVE_RECURSE ${lonely})

elseif(MODE STREQUAL "silent")
  # A window without a sound device: one line of the game's, none of the sound library's.
  file(WRITE ${WORK}/short.play "wait 0.1\nquit\n")
  run_game(PREFIX silent ENV SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=alsa ALSA_CARD=qchef_no_such_card
           ARGS ${GAME} --data-dir ${WORK}/silent-data --script ${WORK}/short.play)
  file(REMOVE_RECURSE ${WORK}/silent-data)
  if(NOT silent_status EQUAL 0 OR NOT silent_err STREQUAL "no sound device found: the game is silent\n")
    message(FATAL_ERROR "no sound device: status ${silent_status}:\n${silent_err}")
  endif()

elseif(MODE STREQUAL "no-display")
  # No display and no --headless: one line and status 2, not a game nobody
  # sees; SDL's offscreen driver runs only when asked for by name.
  set(none --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER)
  file(WRITE ${WORK}/short.play "wait 0.1\nquit\n")
  run_game(PREFIX nd ENV ${none} ARGS ${GAME} --data-dir ${WORK}/nd-data --script ${WORK}/short.play)
  if(NOT nd_status EQUAL 2 OR NOT nd_err MATCHES "^quorvelchef: no display [^\n]*--headless[^\n]*\n$")
    message(FATAL_ERROR "no display: status ${nd_status}:\n${nd_err}")
  endif()
  # Mesa's offscreen GL keeps allocations of its own to the end: under the
  # sanitizers their leak report is not the game's.
  set(quiet_gl "")
  if(SANITIZE)
    set(quiet_gl ASAN_OPTIONS=detect_leaks=0)
  endif()
  run_game(PREFIX asked ENV ${none} SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ${quiet_gl}
           ARGS ${GAME} --data-dir ${WORK}/nd-data --script ${WORK}/short.play)
  file(REMOVE_RECURSE ${WORK}/nd-data)
  if(NOT asked_status EQUAL 0)
    message(FATAL_ERROR "the offscreen driver asked for: status ${asked_status}:\n${asked_err}")
  endif()

elseif(MODE STREQUAL "unusable-data-folder")
  # A data folder that cannot be made: one line naming it and why, the game
  # plays with its settings in memory, and nothing is written elsewhere.
  set(blocker ${WORK}/udf-a-file)
  file(WRITE ${blocker} "a file where a folder should be\n")
  file(WRITE ${WORK}/short.play "wait 0.1\nquit\n")
  set(root_had_one FALSE)
  if(EXISTS /settings.txt)
    set(root_had_one TRUE)
  endif()
  run_game(PREFIX headless ARGS ${GAME} --headless --data-dir ${blocker}/data --script ${WORK}/short.play)
  set(runs headless)
  if(WINDOW)
    run_game(PREFIX window ENV SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME=${blocker}
             ARGS ${GAME} --script ${WORK}/short.play)
    list(APPEND runs window)
  endif()
  set(folder_headless ${blocker}/data)
  set(folder_window ${blocker}/brindlecove/Quorvelchef)
  foreach(run ${runs})
    if(NOT ${run}_status EQUAL 0 OR NOT ${run}_err MATCHES
       "^settings folder \"${folder_${run}}\" cannot be used \\(Not a directory\\)[^\n]*\n$")
      message(FATAL_ERROR "${run} with an unusable data folder: status ${${run}_status}:\n${${run}_err}")
    endif()
  endforeach()
  file(REMOVE ${blocker})
  if(NOT root_had_one AND EXISTS /settings.txt)
    message(FATAL_ERROR "the game wrote /settings.txt")
  endif()

elseif(MODE STREQUAL "no-source-path")
  check_no_source_path(${GAME})

elseif(MODE STREQUAL "install")
  set(prefix ${WORK}/prefix)
  file(REMOVE_RECURSE ${prefix})
  file(GLOB_RECURSE source_assets RELATIVE ${SOURCE_DIR}/assets ${SOURCE_DIR}/assets/*)
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed:\n${err}")
  endif()
  set(icons "")
  foreach(size 16 32 48 64 128 256 512)
    list(APPEND icons share/icons/hicolor/${size}x${size}/apps/quorvelchef.png)
  endforeach()
  foreach(f bin/quorvelchef share/quorvelchef/bg1.png share/applications/quorvelchef.desktop ${icons})
    if(NOT EXISTS ${prefix}/${f})
      message(FATAL_ERROR "not installed: ${f}")
    endif()
  endforeach()
  file(GLOB_RECURSE installed_assets RELATIVE ${prefix}/share/quorvelchef ${prefix}/share/quorvelchef/*)
  file(GLOB_RECURSE source_after RELATIVE ${SOURCE_DIR}/assets ${SOURCE_DIR}/assets/*)
  if(NOT installed_assets STREQUAL source_assets OR NOT source_after STREQUAL source_assets)
    message(FATAL_ERROR "the installed assets differ from the source's, or the source's changed")
  endif()
  if(NOT SANITIZE)
    check_no_source_path(${prefix}/bin/quorvelchef)
  endif()
  # Played from another folder, with nothing but its own location to go by.
  set(elsewhere ${WORK}/elsewhere)
  file(MAKE_DIRECTORY ${elsewhere})
  file(COPY ${script} DESTINATION ${elsewhere})
  run_game(PREFIX inst DIR ${elsewhere} ARGS ${prefix}/bin/quorvelchef --headless --script title-and-quit.play)
  if(NOT inst_status EQUAL 0 OR NOT inst_err STREQUAL "")
    message(FATAL_ERROR "the installed game: status ${inst_status}:\n${inst_err}")
  endif()
  file(REMOVE_RECURSE ${prefix} ${elsewhere})

elseif(MODE STREQUAL "deb")
  # The Debian package, made from this build tree as a packager makes it:
  # lintian finds no error and no warning, its metainfo validates, and the
  # game unpacked from it (dpkg -x, no root needed) plays a script from
  # another folder with the data where the package puts it.
  # Packaging builds nothing: with the revision stamp newer than the game
  # (as after an edit of the checkout), a build would relink the game under
  # the tests running beside this one.
  file(REMOVE_RECURSE ${WORK}/out ${WORK}/root ${WORK}/elsewhere)
  file(TIMESTAMP ${GAME} game_before "%s")
  file(TOUCH ${BUILD_DIR}/game/generated/version.h)
  execute_process(COMMAND ${CPACK} --config ${BUILD_DIR}/CPackConfig.cmake -G DEB -B ${WORK}/out
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(TIMESTAMP ${GAME} game_after "%s")
  if(NOT game_before STREQUAL game_after)
    message(FATAL_ERROR "cpack -G DEB rebuilt the game (${game_before} -> ${game_after}):\n${out}")
  endif()
  file(GLOB debs ${WORK}/out/quorvelchef_*.deb)
  list(LENGTH debs count)
  if(NOT status EQUAL 0 OR NOT count EQUAL 1)
    message(FATAL_ERROR "cpack -G DEB: status ${status}, ${count} packages:\n${out}${err}")
  endif()
  execute_process(COMMAND ${LINTIAN} --fail-on error,warning ${debs}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR out MATCHES "(^|\n)[EW]: ")
    message(FATAL_ERROR "lintian ${debs}: status ${status}:\n${out}${err}")
  endif()
  execute_process(COMMAND dpkg-deb -x ${debs} ${WORK}/root RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-deb -x ${debs} failed")
  endif()
  set(root ${WORK}/root/usr)
  set(metainfo ${root}/share/metainfo/com.brindlecove.Quorvelchef.metainfo.xml)
  foreach(f games/quorvelchef share/games/quorvelchef/bg1.png share/applications/quorvelchef.desktop
          share/man/man6/quorvelchef.6.gz share/doc/quorvelchef/copyright share/doc/quorvelchef/changelog.Debian.gz
          share/icons/hicolor/16x16/apps/quorvelchef.png share/icons/hicolor/512x512/apps/quorvelchef.png)
    if(NOT EXISTS ${root}/${f})
      message(FATAL_ERROR "not in the package: /usr/${f}")
    endif()
  endforeach()
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${metainfo}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate: status ${status}:\n${out}${err}")
  endif()
  file(MAKE_DIRECTORY ${WORK}/elsewhere)
  file(COPY ${script} DESTINATION ${WORK}/elsewhere)
  run_game(PREFIX pkg DIR ${WORK}/elsewhere ARGS ${root}/games/quorvelchef --headless --script title-and-quit.play)
  if(NOT pkg_status EQUAL 0 OR NOT pkg_err STREQUAL "")
    message(FATAL_ERROR "the packaged game: status ${pkg_status}:\n${pkg_err}")
  endif()
  file(REMOVE_RECURSE ${WORK}/out ${WORK}/root ${WORK}/elsewhere)

elseif(MODE STREQUAL "side-by-side")
  # The modes that write files, run at the same time with one WORK folder
  # (this mode's own), as parallel ctest runs them, a few times over: none
  # trips another.
  set(args -DGAME=${GAME} -DSOURCE_DIR=${SOURCE_DIR} -DBUILD_DIR=${BUILD_DIR} -DWORK=${WORK}
      -DVERSION=${VERSION} -DSANITIZE=${SANITIZE} -DWINDOW=${WINDOW})
  set(together install missing-assets unusable-data-folder)
  if(NOT SANITIZE)
    list(APPEND together no-source-path)
  endif()
  set(commands "")
  set(all_zero "")
  foreach(m ${together})
    list(APPEND commands COMMAND ${CMAKE_COMMAND} ${args} -DMODE=${m} -P ${CMAKE_CURRENT_LIST_FILE})
    list(APPEND all_zero 0)
  endforeach()
  foreach(round 1 2 3)
    execute_process(${commands} RESULTS_VARIABLE statuses ERROR_VARIABLE err OUTPUT_QUIET)
    if(NOT statuses STREQUAL "${all_zero}")
      message(FATAL_ERROR "round ${round}: ${together} ended with ${statuses}\n${err}")
    endif()
  endforeach()

else()
  message(FATAL_ERROR "unknown MODE ${MODE}")
endif()
