# SPDX-License-Identifier: MIT
# Runs the game on a script and checks its exit status and what it printed:
#   cmake -DGAME=... -DSCRIPT=... -DSTATUS=N -DMESSAGE=regex [-DARGS=...] -P expect_exit.cmake
separate_arguments(extra UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${GAME} --headless --script ${SCRIPT} ${extra}
                RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT status EQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}\n${err}")
endif()
if(MESSAGE AND NOT err MATCHES "${MESSAGE}")
  message(FATAL_ERROR "the message does not match '${MESSAGE}':\n${err}")
endif()
