# Fuzz targets, under tests/fuzz/: the level loader (MapLoader), the picture decoder (ImageDecoder), the sound
# and song loaders (SoundLoader), the reader of the player's saved progress (ProgressReader) and the settings
# reader (SettingsReader), the demo reader (DemoReader), the save reader (SaveReader) and the reader of the
# languages' message catalogues (CatalogueReader).
#
# With QUORVANE_FUZZ (clang, see cmake/Sanitize.cmake) each links libFuzzer and runs as the test fuzz.<target>
# for QUORVANE_FUZZ_SECONDS, starting from its seed corpus in the repository. What it learns stays in the build
# folder (fuzz/corpus/<target>/); a crash leaves its input in fuzz/artifacts/ and fails the test. Without
# QUORVANE_FUZZ the same targets replay their seeds once, as the test fuzz.<target>.Seeds. A build without the
# tests makes none of them.
if(NOT BUILD_TESTING)
  return()
endif()
set(QUORVANE_FUZZ_SECONDS 30 CACHE STRING "How long each fuzz test runs")
set(FUZZ_SOURCE_DIR ${CMAKE_SOURCE_DIR}/tests/fuzz)
set(FUZZ_WORK_DIR ${CMAKE_BINARY_DIR}/fuzz)

# The picture and sound seeds are written by a small program, as the repository keeps no such files.
add_executable(fuzzseedmaker ${FUZZ_SOURCE_DIR}/MakeFuzzSeeds.cpp ${CMAKE_SOURCE_DIR}/tests/Support/TestSupport.cpp)
target_include_directories(fuzzseedmaker PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(fuzzseedmaker PRIVATE quorvane PkgConfig::VORBISENC)
add_custom_command(
  OUTPUT ${FUZZ_WORK_DIR}/seeds/images/rgba8.png ${FUZZ_WORK_DIR}/seeds/sounds/stereo.wav
         ${FUZZ_WORK_DIR}/seeds/sounds/stereo.ogg ${FUZZ_WORK_DIR}/seeds/settings/stepped.ini
         ${FUZZ_WORK_DIR}/seeds/saves/fight.save
  COMMAND fuzzseedmaker ${FUZZ_WORK_DIR}/seeds
  DEPENDS fuzzseedmaker
  COMMENT "Seed pictures, sounds and settings files for the fuzz targets"
  VERBATIM)
add_custom_target(fuzzseeds ALL DEPENDS ${FUZZ_WORK_DIR}/seeds/images/rgba8.png ${FUZZ_WORK_DIR}/seeds/sounds/stereo.wav
                                        ${FUZZ_WORK_DIR}/seeds/sounds/stereo.ogg ${FUZZ_WORK_DIR}/seeds/settings/stepped.ini
                                        ${FUZZ_WORK_DIR}/seeds/saves/fight.save)

set(FUZZ_SEEDS_MapLoader ${FUZZ_SOURCE_DIR}/seeds/maps ${CMAKE_SOURCE_DIR}/assets/Maps ${CMAKE_SOURCE_DIR}/tests/fixtures/Maps)
set(FUZZ_DICT_MapLoader ${FUZZ_SOURCE_DIR}/maps.dict)
set(FUZZ_SEEDS_ImageDecoder ${FUZZ_WORK_DIR}/seeds/images)
set(FUZZ_DICT_ImageDecoder ${FUZZ_SOURCE_DIR}/png.dict)
set(FUZZ_SEEDS_SoundLoader ${FUZZ_WORK_DIR}/seeds/sounds)
set(FUZZ_DICT_SoundLoader ${FUZZ_SOURCE_DIR}/sound.dict)
set(FUZZ_SEEDS_ProgressReader ${FUZZ_SOURCE_DIR}/seeds/progress)
set(FUZZ_DICT_ProgressReader ${FUZZ_SOURCE_DIR}/progress.dict)
set(FUZZ_SEEDS_SettingsReader ${FUZZ_SOURCE_DIR}/seeds/settings ${FUZZ_WORK_DIR}/seeds/settings)
set(FUZZ_DICT_SettingsReader ${FUZZ_SOURCE_DIR}/settings.dict)
set(FUZZ_SEEDS_DemoReader ${FUZZ_SOURCE_DIR}/seeds/demos ${GAME_DIR}/demos)
set(FUZZ_DICT_DemoReader ${FUZZ_SOURCE_DIR}/demo.dict)
set(FUZZ_SEEDS_SaveReader ${FUZZ_WORK_DIR}/seeds/saves)
set(FUZZ_DICT_SaveReader ${FUZZ_SOURCE_DIR}/save.dict)
set(FUZZ_SEEDS_CatalogueReader)
foreach(language ${GAME_LANGUAGES})
  list(APPEND FUZZ_SEEDS_CatalogueReader ${GAME_DIR}/locale/${language}/LC_MESSAGES)
endforeach()
set(FUZZ_DICT_CatalogueReader ${FUZZ_SOURCE_DIR}/catalogue.dict)

foreach(target MapLoader ImageDecoder SoundLoader ProgressReader SettingsReader DemoReader SaveReader CatalogueReader)
  set(executable fuzz${target})
  add_executable(${executable} ${FUZZ_SOURCE_DIR}/${target}Fuzz.cpp ${FUZZ_SOURCE_DIR}/FuzzSupport.cpp)
  target_link_libraries(${executable} PRIVATE quorvane)
  add_dependencies(${executable} fuzzseeds translations)
  if(QUORVANE_FUZZ)
    target_link_options(${executable} PRIVATE -fsanitize=fuzzer)
    set(corpus ${FUZZ_WORK_DIR}/corpus/${target})
    file(MAKE_DIRECTORY ${corpus} ${FUZZ_WORK_DIR}/artifacts)
    add_test(NAME fuzz.${target}
             COMMAND ${executable} -max_total_time=${QUORVANE_FUZZ_SECONDS} -timeout=20 -rss_limit_mb=4096
                     -max_len=16384 -print_final_stats=1 -dict=${FUZZ_DICT_${target}}
                     -artifact_prefix=${FUZZ_WORK_DIR}/artifacts/${target}- ${corpus} ${FUZZ_SEEDS_${target}})
    # Costed at its length, so that a clean clone starts the fuzzing before the many short tests (EndToEnd.cmake).
    set_tests_properties(fuzz.${target} PROPERTIES TIMEOUT 600 COST ${QUORVANE_FUZZ_SECONDS})
  else()
    target_sources(${executable} PRIVATE ${FUZZ_SOURCE_DIR}/ReplayMain.cpp)
    add_test(NAME fuzz.${target}.Seeds COMMAND ${executable} ${FUZZ_SEEDS_${target}})
  endif()
endforeach()
# The sound loader's target sets the checksums of the Ogg pages it is given (libogg).
target_link_libraries(fuzzSoundLoader PRIVATE PkgConfig::VORBISENC)
