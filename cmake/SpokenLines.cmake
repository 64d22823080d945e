# The words of every spoken sound, for the captions: each voice line of assets/sound/sounds.manifest gives its
# output file and its words, and its voice file names the speaker on a "caption" line. They are written as a table
# that the library compiles (SpokenLines.inc, read by src/HelperClasses/SpokenLines.cpp), so that the words live in
# the manifest alone and a build that borrows its data has them too.
set(SPOKEN_LINES_DIR ${CMAKE_BINARY_DIR}/generated)
set(SPOKEN_MANIFEST ${CMAKE_SOURCE_DIR}/assets/sound/sounds.manifest)
set(SPOKEN_VOICE_DIR ${CMAKE_SOURCE_DIR}/assets/sound/voices)

# A C string literal of text.
function(c_string text result)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${result} "\"${text}\"" PARENT_SCOPE)
endfunction()

read_manifest(${SPOKEN_MANIFEST} 3 spoken_lines)
set(spoken_rows "")
foreach(line ${spoken_lines})
  manifest_fields("${line}" fields)
  list(GET fields 0 output)
  list(GET fields 1 maker)
  list(GET fields 2 words)
  if(maker STREQUAL "synth")
    continue()
  endif()
  set(voice_file ${SPOKEN_VOICE_DIR}/${maker}.voice)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${voice_file})
  file(STRINGS ${voice_file} speaker REGEX "^caption[ \t]+")
  if(NOT speaker)
    message(FATAL_ERROR "${voice_file}: no \"caption <speaker>\" line to name who speaks in captions")
  endif()
  string(REGEX REPLACE "^caption[ \t]+" "" speaker "${speaker}")
  c_string("${output}" output)
  c_string("${speaker}" speaker)
  c_string("${words}" words)
  string(APPEND spoken_rows "    {${output}, ${speaker}, ${words}},\n")
endforeach()
file(MAKE_DIRECTORY ${SPOKEN_LINES_DIR})
# Written only when it changes, so that a configure run does not rebuild the library.
file(WRITE ${SPOKEN_LINES_DIR}/SpokenLines.inc.new "// Made from assets/sound/sounds.manifest by cmake/SpokenLines.cmake.\n${spoken_rows}")
configure_file(${SPOKEN_LINES_DIR}/SpokenLines.inc.new ${SPOKEN_LINES_DIR}/SpokenLines.inc COPYONLY)
target_include_directories(quorvane PRIVATE ${SPOKEN_LINES_DIR})
