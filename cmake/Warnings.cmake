# SPDX-License-Identifier: MIT
# One warning set for every target of the project.
function(qchef_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(QCHEF_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# The engine and the backends also hold to -Wshadow and -Wconversion.
function(qchef_strict_warnings target)
  qchef_warnings(${target})
  target_compile_options(${target} PRIVATE -Wshadow -Wconversion)
endfunction()

# The game holds to them too, with GCC's meaning of -Wconversion: clang's
# (the browser build) adds the sign changes, and the views index their
# tables of design points with plain ints throughout.
function(qchef_game_warnings target)
  qchef_strict_warnings(${target})
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE -Wno-sign-conversion)
  endif()
endfunction()
