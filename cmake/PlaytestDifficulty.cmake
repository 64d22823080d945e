# Plays the campaign with the careful scripted player on each difficulty, easiest first, and checks that he wins it
# every time and that each harder difficulty costs him more health: the damage he takes over the campaign rises.
# (The lowest his health fell is a single moment of one level, which the bot's path decides as much as the
# difficulty does.)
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
  if(NOT report MATCHES "campaign on ${difficulty}: won, lowest health [0-9]+, damage taken ([0-9]+)")
    message(FATAL_ERROR "${difficulty}: no summary line")
  endif()
  set(damage ${CMAKE_MATCH_1})
  if(previous_name AND NOT damage GREATER previous_damage)
    message(FATAL_ERROR "the damage taken on ${difficulty} (${damage}) is not above that on ${previous_name} "
                        "(${previous_damage})")
  endif()
  set(previous_name ${difficulty})
  set(previous_damage ${damage})
endforeach()
