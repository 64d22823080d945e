# Plays the campaign with the careful scripted player on each difficulty, easiest first, and checks that he wins it
# every time and that the lowest his health fell over the campaign is lower on each harder difficulty.
# Called as: cmake -DPLAYTEST=... -DDIR=... -P this file
set(previous_name "")
foreach(difficulty easy normal hard)
  execute_process(COMMAND ${PLAYTEST} --difficulty ${difficulty} WORKING_DIRECTORY ${DIR}
                  RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE report)
  string(REGEX MATCHALL "[^\n]*: (won|lost|given up) after [^\n]*|campaign on [a-z]+: [^\n]*" summary "${report}")
  string(REPLACE ";" "\n" summary "${summary}")
  message("${summary}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${difficulty}: the careful player did not win the campaign (status ${status})")
  endif()
  if(NOT report MATCHES "campaign on ${difficulty}: won, lowest health ([0-9]+)")
    message(FATAL_ERROR "${difficulty}: no summary line")
  endif()
  set(lowest ${CMAKE_MATCH_1})
  if(previous_name AND NOT lowest LESS previous_lowest)
    message(FATAL_ERROR "the lowest health on ${difficulty} (${lowest}) is not below that on ${previous_name} "
                        "(${previous_lowest})")
  endif()
  set(previous_name ${difficulty})
  set(previous_lowest ${lowest})
endforeach()
