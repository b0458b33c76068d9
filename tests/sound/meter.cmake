# SPDX-License-Identifier: MIT
# The mixdown's loudness meter against ffmpeg's ebur128 filter, file by file
# (each padded to 400 ms as the meter pads it): within 0.2 LU.
#   cmake -DMIXDOWN=... -DFFMPEG=... -DASSETS=dir -DOUT=dir -P meter.cmake
file(MAKE_DIRECTORY ${OUT})
foreach(sound success_playful_13.mp3 tool_pick_up.mp3 stove_burning.mp3 fombrick_loading.mp3 bite_crunch_2.mp3)
  execute_process(COMMAND ${FFMPEG} -hide_banner -nostats -i ${ASSETS}/${sound}
                          -af apad=whole_dur=0.4,ebur128 -f null -
                  ERROR_VARIABLE ff RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT ff MATCHES "Integrated loudness:[ \n]+I: +(-?[0-9.]+) LUFS")
    message(FATAL_ERROR "ffmpeg measured nothing for ${sound}:\n${ff}")
  endif()
  set(theirs ${CMAKE_MATCH_1})
  file(WRITE ${OUT}/${sound}.trace "0.000 sound ${sound}\n")
  execute_process(COMMAND ${MIXDOWN} --assets ${ASSETS} ${OUT}/${sound}.trace OUTPUT_VARIABLE mine)
  string(REGEX MATCH "\n${sound} +[0-9]+ +[0-9.]+ +(-?[0-9.]+)" row "${mine}")
  if(NOT row)
    message(FATAL_ERROR "the mixdown measured nothing for ${sound}:\n${mine}")
  endif()
  set(ours ${CMAKE_MATCH_1})
  # Both print tenths: compare them as whole tenths.
  string(REPLACE "." "" a ${ours})
  string(REPLACE "." "" b ${theirs})
  math(EXPR diff "${a} - (${b})")
  message(STATUS "${sound}: ${ours} LUFS, ffmpeg ${theirs} LUFS")
  if(diff GREATER 2 OR diff LESS -2)
    message(FATAL_ERROR "${sound}: the meter says ${ours} LUFS, ffmpeg ${theirs} LUFS")
  endif()
endforeach()
