# Plays a shipped demo back as fast as it goes, headless, and checks that it ends as recorded (status 0) with the
# pinned end line. Arguments: GAME, DIR (the game folder), LEVEL, EXPECT, and CONFIG, a settings file (none unless
# given).
if(NOT CONFIG)
  set(CONFIG /dev/null)
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
          ${GAME} --timedemo demos/${LEVEL}.demo --config ${CONFIG}
  WORKING_DIRECTORY ${DIR}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors)
message("${output}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the ${LEVEL} demo did not end as recorded (status ${status}): ${errors}")
endif()
string(FIND "${output}" "${EXPECT}\n" found)
if(found EQUAL -1)
  message(FATAL_ERROR "the ${LEVEL} demo ends otherwise than the pinned line \"${EXPECT}\"; if the rules were meant "
                      "to change, pin the new line in cmake/Demos.cmake")
endif()
