# One language's translations against the template the build made from the sources: every message translated, none
# fuzzy, and none that the template no longer holds. Called as:
#   cmake -DMSGMERGE=... -DMSGFMT=... -DMSGATTRIB=... -DPO=<po file> -DTEMPLATE=<pot> -DWORK=<scratch po> -P this file
execute_process(COMMAND ${MSGMERGE} --quiet --output-file=${WORK} ${PO} ${TEMPLATE} RESULT_VARIABLE status
                ERROR_VARIABLE problem)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PO}: cannot be merged with the template: ${problem}")
endif()
execute_process(COMMAND ${MSGFMT} --check --statistics --output-file=/dev/null ${WORK} RESULT_VARIABLE status
                ERROR_VARIABLE statistics)
message("${PO}: ${statistics}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PO}: msgfmt --check refuses it")
endif()
if(statistics MATCHES "fuzzy|untranslated")
  execute_process(COMMAND ${MSGATTRIB} --no-obsolete --only-fuzzy ${WORK} OUTPUT_VARIABLE fuzzy)
  execute_process(COMMAND ${MSGATTRIB} --no-obsolete --untranslated ${WORK} OUTPUT_VARIABLE untranslated)
  message(FATAL_ERROR "${PO}: not every message is translated (run the update-po target and translate):\n"
                      "${fuzzy}${untranslated}")
endif()
execute_process(COMMAND ${MSGATTRIB} --only-obsolete ${WORK} OUTPUT_VARIABLE obsolete)
if(NOT obsolete STREQUAL "")
  message(FATAL_ERROR "${PO}: messages the game no longer has (the update-po target marks them #~; remove "
                      "them):\n${obsolete}")
endif()
