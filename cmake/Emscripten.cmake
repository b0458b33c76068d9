# SPDX-License-Identifier: MIT
# The browser build (configured with emcmake; see tools/run-web.sh): SDL2,
# SDL2_image, SDL2_mixer and zlib come from tools/build-web-deps.sh, found
# through pkg-config (PKG_CONFIG_LIBDIR) and ZLIB_INCLUDE_DIR, ZLIB_LIBRARY.

# A damaged particle file is caught and logged, as on the desktop: with the
# browser's own WebAssembly exceptions, smaller and faster than exceptions
# emulated through JavaScript.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# Made for size: the whole site is downloaded on a phone's network, and the
# game's frames take a fraction of their budget either way.
set(CMAKE_C_FLAGS_RELEASE "-Oz -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")
# Only the window platform's frames run in a browser; tests and benchmarks
# stay native.
set(QCHEF_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(QCHEF_BUILD_BENCH OFF CACHE BOOL "" FORCE)

# The game as quorvelchef.js and .wasm; the page (web/page.js) fetches the
# assets' packs (tools/pack-web.py) into the in-memory file system at
# /assets and mounts the stored settings from IndexedDB.
function(qchef_web_executable target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  # SDL's audio resumes the browser's audio context at the first gesture with
  # these library functions. A file holds the list: CMake's link scripts
  # quote a "$" in an option twice.
  set(funcs "${CMAKE_CURRENT_BINARY_DIR}/web-library-funcs.json")
  file(WRITE "${funcs}" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sFORCE_FILESYSTEM=1
    -lidbfs.js
    "SHELL:--js-library ${PROJECT_SOURCE_DIR}/web/library.js"
    "-sEXPORTED_FUNCTIONS=[_main,_qchef_back,_qchef_restore_graphics]"
    "-sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,addRunDependency,removeRunDependency,UTF8ToString]"
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${funcs}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${PROJECT_SOURCE_DIR}/web/library.js")
endfunction()
