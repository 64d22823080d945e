# End-to-end runs (tests/e2e/<run>.sh): the real game, started from a game folder in an X server of its own and
# driven with real input, as a player plays it. Each run is a test of its own; the screenshots of the last run
# stay in e2e-screenshots/<run>/ for people to look at.
if(NOT BUILD_TESTING)
  return()
endif()
find_package(X11 REQUIRED)
foreach(program Xvfb xdotool xdpyinfo import convert compare identify weston speech-dispatcher)
  find_program(E2E_${program} ${program})
  if(NOT E2E_${program})
    message(FATAL_ERROR "${program} is needed by the end-to-end tests: run scripts/setup.sh")
  endif()
endforeach()

add_executable(closewindow ${CMAKE_SOURCE_DIR}/tests/e2e/CloseWindow.cpp)
target_link_libraries(closewindow PRIVATE X11::X11)
# What the monkey's memory run reads the game's heap in use with (tests/e2e/HeapProbe.cpp), preloaded.
add_library(heapprobe SHARED ${CMAKE_SOURCE_DIR}/tests/e2e/HeapProbe.cpp)
target_link_libraries(heapprobe PRIVATE Threads::Threads)

set(E2E_RUNS campaign continue gameover quitlevel nosound missingdata brokendata closewindow window focus screenshot
             signal level keyboardfocus options commandline wayland demo captions widescreen sharp saves tally
             editor languages narration)
foreach(run ${E2E_RUNS})
  add_test(NAME e2e.${run}
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/${run}.sh ${GAME_DIR} ${CMAKE_BINARY_DIR}/e2e-screenshots
                   $<TARGET_FILE:closewindow>)
  set_tests_properties(e2e.${run} PROPERTIES TIMEOUT 600 LABELS e2e)
endforeach()
# The whole campaign once more in fullscreen on a desktop larger than the picture, where the game scales it.
add_test(NAME e2e.campaign.1920x1080
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/campaign.sh ${GAME_DIR} ${CMAKE_BINARY_DIR}/e2e-screenshots
                 $<TARGET_FILE:closewindow>)
set_tests_properties(e2e.campaign.1920x1080 PROPERTIES TIMEOUT 900 LABELS e2e ENVIRONMENT E2E_SCREEN=1920x1080)
# The monkey: random input for a few minutes. Under the sanitizers it looks for crashes and leaks, ending each game
# by SIGTERM after 45 s, or when it leaves by itself, and starting the next in another view; in a plain build it keeps
# one game process and checks that its heap in use does not grow.
add_test(NAME e2e.monkey
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/monkey.sh ${GAME_DIR} ${CMAKE_BINARY_DIR}/e2e-screenshots
                 $<TARGET_FILE:closewindow>)
if(QUORVANE_SANITIZE)
  set_tests_properties(e2e.monkey PROPERTIES TIMEOUT 600 LABELS e2e ENVIRONMENT MONKEY_SECONDS=180)
else()
  set_tests_properties(e2e.monkey PROPERTIES TIMEOUT 600 LABELS e2e
                       ENVIRONMENT "MONKEY_SECONDS=150;MONKEY_MEMORY=1;HEAP_PROBE=$<TARGET_FILE:heapprobe>")
endif()
# A clean clone keeps no record of how long each test took, and CTest then starts the tests in the order they were
# added: a long run added late starts late and ends alone while the other processors wait. The longest runs start
# first instead, each costed at about its length in seconds (CTest goes by its own record once there is one).
set_tests_properties(e2e.monkey PROPERTIES COST 180)
set_tests_properties(e2e.campaign e2e.campaign.1920x1080 PROPERTIES COST 100)
set_tests_properties(e2e.brokendata PROPERTIES COST 70)
