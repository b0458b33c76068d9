# SPDX-License-Identifier: MIT
# Writes version.h (the project version and, in a git checkout, the
# revision) only when it changes, so a commit rebuilds just the executable.
# Run at build time: cmake -DSOURCE_DIR=... -DOUT=... -DVERSION=... -P Version.cmake
set(revision "")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --show-toplevel
                  OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE top_status ERROR_QUIET)
  # A tarball unpacked inside some other checkout is not that checkout.
  if(top_status EQUAL 0 AND EXISTS "${top}" AND EXISTS "${SOURCE_DIR}")
    file(REAL_PATH "${top}" top)
    file(REAL_PATH "${SOURCE_DIR}" src)
    if(top STREQUAL src)
      execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} describe --always --dirty --abbrev=10 --exclude=*
                      OUTPUT_VARIABLE revision OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
  endif()
endif()
if(revision)
  set(text "${VERSION} (git ${revision})")
else()
  set(text "${VERSION}")
endif()
set(content "// Made by cmake/Version.cmake.\n#pragma once\nconstexpr const char* kVersion = \"${text}\";\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL content)
  file(WRITE "${OUT}" "${content}")
endif()
