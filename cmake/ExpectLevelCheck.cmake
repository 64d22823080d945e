# Runs the level checker on one level and checks both its exit status and that its report holds a line
# matching EXPECT. Called as: cmake -DCHECKER=... -DDIR=... -DLEVEL=... -DSTATUS=... -DEXPECT=... -P this file;
# the player starts at 28,15 unless -DOWN_START=ON leaves him where the level file says.
set(start --start 28 15)
if(OWN_START)
  set(start)
endif()
execute_process(COMMAND ${CHECKER} ${start} ${LEVEL} WORKING_DIRECTORY ${DIR}
                RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE report)
message("${report}")
if(NOT status EQUAL STATUS)
  message(FATAL_ERROR "${LEVEL}: the checker ended with status ${status}, expected ${STATUS}")
endif()
if(NOT report MATCHES "${EXPECT}")
  message(FATAL_ERROR "${LEVEL}: no line of the report matches '${EXPECT}'")
endif()
