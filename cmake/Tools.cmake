# The level checker: a program that applies the rules every level file must keep (World/LevelRules.h, which the
# editor applies too) to level files read with the game's own loader. The tests run it on the shipped levels and on
# broken fixtures.
add_executable(levelcheck tools/levelcheck.cpp)
target_link_libraries(levelcheck PRIVATE quorvane)

# The manual page's list of settings, made from the settings' rows (cmake/Install.cmake runs it on the page). The
# tests link its unit.
add_library(manualsettings STATIC tools/ManualSettings.cpp)
target_include_directories(manualsettings PUBLIC tools)
target_link_libraries(manualsettings PUBLIC quorvane)
add_executable(mansettings tools/mansettings.cpp)
target_link_libraries(mansettings PRIVATE manualsettings)

if(BUILD_TESTING AND TARGET quorvane_tests)
  target_link_libraries(quorvane_tests PRIVATE manualsettings)

  # The shipped levels, straight from their sources: every level of the campaign as the game lists them.
  add_test(NAME levelcheck.ShippedLevels COMMAND levelcheck --campaign
           WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/assets)

  # Files under tests/fixtures/Maps/, each checked for the checker's exit status and the line it must print, the
  # player starting at 28,15, or (OWN_START) where the file says.
  function(add_level_fixture_test level status expected)
    cmake_parse_arguments(PARSE_ARGV 3 FIXTURE "OWN_START" "NAME" "")
    if(NOT FIXTURE_NAME)
      set(FIXTURE_NAME ${level})
    endif()
    add_test(NAME levelcheck.${FIXTURE_NAME}
             COMMAND ${CMAKE_COMMAND} -DCHECKER=$<TARGET_FILE:levelcheck> -DDIR=${CMAKE_SOURCE_DIR}/tests/fixtures
                     -DLEVEL=${level} -DSTATUS=${status} -DEXPECT=${expected} -DOWN_START=${FIXTURE_OWN_START}
                     -P ${CMAKE_SOURCE_DIR}/cmake/ExpectLevelCheck.cmake)
  endfunction()
  add_level_fixture_test(SmallRoom 0 "SmallRoom.txt: fine: 1 bug, 1 marker")
  add_level_fixture_test(OneBug 0 "OneBug.txt: fine: 1 bug, 0 markers, 0 bottles")
  add_level_fixture_test(MissingComma 1 "cell \\(3, 29\\): wall value .* is not one number")

  add_level_fixture_test(WalledInBug 1 "cell \\(5, 5\\): an enemy that no reachable cell")
  add_level_fixture_test(NoSuchLevel 1 "NoSuchLevel.txt: cannot open the level file")
  # A level that says where its player starts is checked from there, unless --start says otherwise.
  add_level_fixture_test(OwnStart 0 "OwnStart.txt: fine: 1 bug, 1 marker" OWN_START)
  add_level_fixture_test(OwnStart 1 "cell \\(28, 15\\): the player starts inside a wall" NAME OwnStartMoved)
endif()

# A scripted player that plays the levels headless on the game's own loop and reports time and health left.
add_executable(playtest tools/playtest.cpp tools/PlayBot.cpp)
target_link_libraries(playtest PRIVATE quorvane)

if(BUILD_TESTING)
  # A player who misses often wins the campaign and is never left without ammunition while bugs are alive.
  add_test(NAME playtest.Careless COMMAND playtest --careless WORKING_DIRECTORY ${GAME_DIR})
  if(NOT QUORVANE_SANITIZE)
    # A careful player wins on every difficulty, and each harder one brings his health lower. (Under the
    # sanitizers the shipped demos replay the rules instead: see test.sh.)
    add_test(NAME playtest.Difficulties
             COMMAND ${CMAKE_COMMAND} -DPLAYTEST=$<TARGET_FILE:playtest> -DDIR=${GAME_DIR}
                     -P ${CMAKE_SOURCE_DIR}/cmake/PlaytestDifficulty.cmake)
    set_tests_properties(playtest.Difficulties PROPERTIES TIMEOUT 1800)
  endif()
  # Under a sanitizer on a busy machine a campaign takes about three minutes.
  set_tests_properties(playtest.Careless PROPERTIES TIMEOUT 1800)
endif()
