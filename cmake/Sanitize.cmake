# Sanitizer builds (./test.sh --sanitize): QUORVANE_SANITIZE names the sanitizers every target is built with,
# "address,undefined" or "thread". Any finding ends the process with an error, so a test that trips one fails.
# QUORVANE_FUZZ adds libFuzzer's coverage hooks to everything, so that the fuzz targets of cmake/Fuzz.cmake can
# link the same library (clang only).
set(QUORVANE_SANITIZE "" CACHE STRING "Sanitizers to build with: address,undefined or thread")
option(QUORVANE_FUZZ "Build the fuzz targets (needs clang)" OFF)

if(QUORVANE_SANITIZE)
  add_compile_options(-fsanitize=${QUORVANE_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=${QUORVANE_SANITIZE})
endif()
if(QUORVANE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QUORVANE_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
