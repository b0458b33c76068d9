# SPDX-License-Identifier: MIT
# One warning set for every target of the project.
function(qchef_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(QCHEF_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# The engine, the backends and the game also hold to -Wshadow and
# -Wconversion (under clang with its sign changes, as in the browser build).
function(qchef_strict_warnings target)
  qchef_warnings(${target})
  target_compile_options(${target} PRIVATE -Wshadow -Wconversion)
endfunction()
