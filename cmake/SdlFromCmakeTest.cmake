# SPDX-License-Identifier: MIT
# Configures the project with SDL found as CMake packages and no pkg-config
# at all (as an Android build finds it), and builds the window backend.
#   cmake -DSOURCE_DIR=... -DWORK=... -P SdlFromCmakeTest.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK} -DQCHEF_SDL2_FROM_CMAKE=ON
                        -DPKG_CONFIG_EXECUTABLE=${WORK}-no-such-pkg-config -DQCHEF_BUILD_TESTS=OFF
                        -DQCHEF_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "configuring with SDL's CMake packages failed:\n${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK} --target engine_sdl2 -j4
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "building engine_sdl2 with SDL's CMake packages failed:\n${out}${err}")
endif()
