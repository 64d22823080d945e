# The words of every spoken sound, for the captions: each voice line of assets/sound/sounds.manifest gives its
# output file and its words, and its voice file names the speaker on a "caption" line. They are written as a table
# that the library compiles (SpokenLines.inc, read by src/HelperClasses/SpokenLines.cpp), so that the words live in
# the manifest alone and a build that borrows its data has them too; and as the translators' template of them
# (spoken-lines.pot, which cmake/Translations.cmake joins to the rest), each speaker in the context "speaker".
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
set(spoken_template "# The spoken lines of assets/sound/sounds.manifest, made by cmake/SpokenLines.cmake.
msgid \"\"
msgstr \"\"
\"Content-Type: text/plain; charset=UTF-8\\n\"
")
set(spoken_speakers)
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
  c_string("${words}" po_words) # a PO string is written as a C one
  string(APPEND spoken_template "
#. Said by ${speaker}. The voice stays as recorded: this is its caption.
#: assets/sound/sounds.manifest
msgid ${po_words}
msgstr \"\"
")
  if(NOT speaker IN_LIST spoken_speakers)
    list(APPEND spoken_speakers "${speaker}")
    c_string("${speaker}" po_speaker)
    string(APPEND spoken_template "
#. Who speaks, before the caption of what is said.
#: assets/sound/voices/${maker}.voice
msgctxt \"speaker\"
msgid ${po_speaker}
msgstr \"\"
")
  endif()
  c_string("${output}" output)
  c_string("${speaker}" speaker)
  c_string("${words}" words)
  string(APPEND spoken_rows "    {${output}, ${speaker}, ${words}},\n")
endforeach()
file(MAKE_DIRECTORY ${SPOKEN_LINES_DIR})
# Written only when it changes, so that a configure run does not rebuild the library.
file(WRITE ${SPOKEN_LINES_DIR}/SpokenLines.inc.new "// Made from assets/sound/sounds.manifest by cmake/SpokenLines.cmake.\n${spoken_rows}")
configure_file(${SPOKEN_LINES_DIR}/SpokenLines.inc.new ${SPOKEN_LINES_DIR}/SpokenLines.inc COPYONLY)
set(SPOKEN_LINES_TEMPLATE ${SPOKEN_LINES_DIR}/spoken-lines.pot)
file(WRITE ${SPOKEN_LINES_TEMPLATE}.new "${spoken_template}")
configure_file(${SPOKEN_LINES_TEMPLATE}.new ${SPOKEN_LINES_TEMPLATE} COPYONLY)
target_include_directories(quorvane PRIVATE ${SPOKEN_LINES_DIR})
