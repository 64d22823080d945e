# The game in the player's language (HelperClasses/Languages.h): GNU gettext's tools make the translators' template
# from everything that holds words, and compile each language's translations into the data.
#
# - The template, build/po/quorvane3d.pot: the texts marked in the sources (tr, trc, trn, trcn, trLater and
#   trLaterIn of HelperClasses/Translate.h, kScenes' captions among them), the spoken lines of the sound manifest
#   with their speakers (cmake/SpokenLines.cmake writes those), and the words of the drawings (tools/DrawingWords.h).
# - One catalogue a language: po/<code>.po for each code of po/LINGUAS, compiled by msgfmt --check into
#   game/locale/<code>/LC_MESSAGES/quorvane3d.mo, which the game reads itself.
# - The drawings with words get a copy in each language (cmake/Pictures.cmake: drawing_in_languages).
#
# `cmake --build build --target update-po` merges the template into every po/<code>.po, for the translators; the
# tests po.<code> fail while a language has a message untranslated or fuzzy, or one the template no longer holds.
find_program(XGETTEXT xgettext REQUIRED)
find_program(MSGCAT msgcat REQUIRED)
find_program(MSGFMT msgfmt REQUIRED)
find_program(MSGMERGE msgmerge REQUIRED)
find_program(MSGATTRIB msgattrib REQUIRED)
pkg_check_modules(XML REQUIRED IMPORTED_TARGET libxml-2.0)

set(PO_DIR ${CMAKE_SOURCE_DIR}/po)
set(PO_WORK_DIR ${CMAKE_BINARY_DIR}/po)
set(TRANSLATION_TEMPLATE ${PO_WORK_DIR}/quorvane3d.pot)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PO_DIR}/LINGUAS)
file(STRINGS ${PO_DIR}/LINGUAS GAME_LANGUAGES REGEX "^[^#]")
string(REPLACE " " ";" GAME_LANGUAGES "${GAME_LANGUAGES}")

# The drawings' words: read for the template, laid into each language's copies.
add_library(drawingwordsunit STATIC tools/DrawingWords.cpp)
target_include_directories(drawingwordsunit PUBLIC tools)
target_link_libraries(drawingwordsunit PUBLIC quorvane PRIVATE PkgConfig::XML PkgConfig::DRAWINGS)
add_executable(drawingwords tools/drawingwords.cpp)
target_link_libraries(drawingwords PRIVATE drawingwordsunit)

# The marked texts of the sources, named from the source folder ("src/Menu/Menu.cpp:360").
file(GLOB_RECURSE MARKED_SOURCES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/src/*.cpp
     ${CMAKE_SOURCE_DIR}/src/*.h)
add_custom_command(
  OUTPUT ${PO_WORK_DIR}/sources.pot
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PO_WORK_DIR}
  COMMAND ${XGETTEXT} --language=C++ --from-code=UTF-8 --keyword --keyword=tr --keyword=trc:1c,2
          --keyword=trn:1,2 --keyword=trcn:1c,2,3 --keyword=trLater --keyword=trLaterIn:1c,2
          --keyword=trnLater:1,2
          --add-comments=TRANSLATORS: --package-name=quorvane3d --package-version=${PROJECT_VERSION}
          "--copyright-holder=the QUORVANE 3D team" --output=${PO_WORK_DIR}/sources.pot ${MARKED_SOURCES}
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  DEPENDS ${MARKED_SOURCES}
  COMMENT "Translation template: the sources' texts"
  VERBATIM)

# The drawings that hold words for the player, as their marks say.
file(GLOB_RECURSE ALL_DRAWINGS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/*.svg)
set(WORDED_DRAWINGS)
foreach(drawing ${ALL_DRAWINGS})
  file(STRINGS ${drawing} marks REGEX "data-room=")
  if(marks)
    list(APPEND WORDED_DRAWINGS ${drawing})
  endif()
endforeach()
add_custom_command(
  OUTPUT ${PO_WORK_DIR}/drawings.pot
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PO_WORK_DIR}
  COMMAND drawingwords template ${PO_WORK_DIR}/drawings.pot ${CMAKE_SOURCE_DIR} ${WORDED_DRAWINGS}
  DEPENDS drawingwords ${WORDED_DRAWINGS}
  COMMENT "Translation template: the drawings' words"
  VERBATIM)

add_custom_command(
  OUTPUT ${TRANSLATION_TEMPLATE}
  COMMAND ${MSGCAT} --use-first --output-file=${TRANSLATION_TEMPLATE} ${PO_WORK_DIR}/sources.pot
          ${SPOKEN_LINES_TEMPLATE}
          ${PO_WORK_DIR}/drawings.pot
  DEPENDS ${PO_WORK_DIR}/sources.pot ${SPOKEN_LINES_TEMPLATE} ${PO_WORK_DIR}/drawings.pot
  COMMENT "Translation template ${TRANSLATION_TEMPLATE}"
  VERBATIM)

set(CATALOGUES)
set(UPDATE_PO_COMMANDS)
foreach(language ${GAME_LANGUAGES})
  set(po ${PO_DIR}/${language}.po)
  set(catalogue ${GAME_DIR}/locale/${language}/LC_MESSAGES/quorvane3d.mo)
  set(CATALOGUE_${language} ${catalogue})
  add_custom_command(
    OUTPUT ${catalogue}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${GAME_DIR}/locale/${language}/LC_MESSAGES
    COMMAND ${MSGFMT} --check --output-file=${catalogue} ${po}
    DEPENDS ${po}
    COMMENT "Catalogue locale/${language}"
    VERBATIM)
  list(APPEND CATALOGUES ${catalogue})
  list(APPEND UPDATE_PO_COMMANDS COMMAND ${MSGMERGE} --quiet --update --backup=none ${po} ${TRANSLATION_TEMPLATE})
endforeach()
add_custom_target(translations ALL DEPENDS ${TRANSLATION_TEMPLATE} ${CATALOGUES})
add_dependencies(data translations)
add_custom_target(update-po ${UPDATE_PO_COMMANDS} DEPENDS ${TRANSLATION_TEMPLATE}
                  COMMENT "Merging the template into po/*.po")

# drawing_in_languages(<drawing> <laid drawing's path without .svg> <result>): the drawing with its words laid in,
# one copy a language at <path>.<code>.svg; result lists the copies in the order of GAME_LANGUAGES.
function(drawing_in_languages drawing laid result)
  set(copies)
  foreach(language ${GAME_LANGUAGES})
    set(copy ${laid}.${language}.svg)
    get_filename_component(folder ${copy} DIRECTORY)
    add_custom_command(
      OUTPUT ${copy}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND drawingwords lay ${CATALOGUE_${language}} ${drawing} ${copy}
      DEPENDS drawingwords ${drawing} ${CATALOGUE_${language}}
      COMMENT "Drawing ${laid}.${language}.svg"
      VERBATIM)
    list(APPEND copies ${copy})
  endforeach()
  set(${result} ${copies} PARENT_SCOPE)
endfunction()

if(BUILD_TESTING)
  foreach(language ${GAME_LANGUAGES})
    add_test(NAME po.${language}
             COMMAND ${CMAKE_COMMAND} -DMSGMERGE=${MSGMERGE} -DMSGFMT=${MSGFMT} -DMSGATTRIB=${MSGATTRIB}
                     -DPO=${PO_DIR}/${language}.po -DTEMPLATE=${TRANSLATION_TEMPLATE}
                     -DWORK=${PO_WORK_DIR}/check-${language}.po -P ${CMAKE_SOURCE_DIR}/cmake/ExpectTranslated.cmake)
  endforeach()
endif()
