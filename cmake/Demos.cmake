# The shipped demos: the scripted player plays the campaign once, on a fixed seed, and records a demo of each level
# into the game's demos folder. They are data like the levels, installed with them, and each doubles as a test of
# the rules: its end line is pinned below, so that a change of the rules shows as a failing replay rather than as
# a demo silently recorded anew. A change that is meant to change play updates the table in the same commit.
set(SHIPPED_DEMO_ENDS
    "QV1|Demo level end: QV1 tick 2843 health 127 ammunition 97 bugs 0 markers 0"
    "QV2|Demo level end: QV2 tick 6346 health 152 ammunition 94 bugs 0 markers 0"
    "QVBOSS|Demo level end: QVBOSS tick 5347 health 101 ammunition 71 bugs 0 markers 0")

if(NOT QUORVANE_DATA_FROM)
  set(DEMOS_STAMP ${CMAKE_BINARY_DIR}/demos.stamp)
  add_custom_command(
    OUTPUT ${DEMOS_STAMP}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${GAME_DIR}/demos
    COMMAND ${CMAKE_COMMAND} -E env QUORVANE_RANDOM_SEED=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
            $<TARGET_FILE:playtest> --record demos > ${CMAKE_BINARY_DIR}/demos.log
    COMMAND ${CMAKE_COMMAND} -E touch ${DEMOS_STAMP}
    WORKING_DIRECTORY ${GAME_DIR}
    DEPENDS playtest ${CMAKE_SOURCE_DIR}/cmake/Demos.cmake
    COMMENT "Recording the shipped demos with the scripted player")
  add_custom_target(demos ALL DEPENDS ${DEMOS_STAMP})
  add_dependencies(demos data)
endif()

if(BUILD_TESTING)
  foreach(entry ${SHIPPED_DEMO_ENDS})
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 level)
    list(GET parts 1 line)
    add_test(NAME demo.${level}
             COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:quorvane3d> -DDIR=${GAME_DIR} -DLEVEL=${level}
                     "-DEXPECT=${line}" -P ${CMAKE_SOURCE_DIR}/cmake/ExpectDemo.cmake)
    set_tests_properties(demo.${level} PROPERTIES TIMEOUT 600 LABELS demo)
  endforeach()
  # The rules never see how the world is drawn: the first level played at the window's own resolution and shape
  # with the detailed pictures ends as recorded, every state check along the way alike.
  set(DETAILED_SETTINGS ${CMAKE_BINARY_DIR}/detailed-settings.ini)
  file(WRITE ${DETAILED_SETTINGS} "resolution = native\naspect = screen\ntextures = detailed\n")
  list(GET SHIPPED_DEMO_ENDS 0 first)
  string(REPLACE "|" ";" parts "${first}")
  list(GET parts 0 level)
  list(GET parts 1 line)
  add_test(NAME demo.${level}.detailed
           COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:quorvane3d> -DDIR=${GAME_DIR} -DLEVEL=${level}
                   "-DEXPECT=${line}" -DCONFIG=${DETAILED_SETTINGS} -P ${CMAKE_SOURCE_DIR}/cmake/ExpectDemo.cmake)
  set_tests_properties(demo.${level}.detailed PROPERTIES TIMEOUT 600 LABELS demo)
endif()
