# One warning set for every target of the project.
function(qchef_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(QCHEF_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
