# Installing the game, in two layouts from the same build folder:
#
# - `cmake --install build [--prefix P]` lays it out as GNUInstallDirs says: P/bin/quorvane3d, its data in
#   P/share/quorvane3d/, and the menu entry, icons, metainfo, manual page and licence under P/share/.
# - `cpack -G DEB` in the build folder makes quorvane3d_<version>_amd64.deb, laid out as Debian lays out games:
#   /usr/games/quorvane3d, its data in /usr/share/games/quorvane3d/, the manual page gzipped, and the copyright
#   file and changelog in /usr/share/doc/quorvane3d/.
#
# The installed game finds its data from its own folder by a relative path built into it, so that an install moved
# as a whole still works; the two layouts need two different paths. So the game is linked twice from the one
# library, only main.cpp being compiled twice: build/game/quorvane3d for the plain layout, build/debian/quorvane3d
# for the package. The package's files are an install component of their own, "debian", which a plain install
# leaves out (EXCLUDE_FROM_ALL) and which is all that CPack installs (CPACK_INSTALL_CMAKE_PROJECTS). The other
# ways fall short: a CPack script that moved files into the Debian layout could not change the path inside the
# executable, and a second build folder configured for /usr/games would make all the data again.
include(GNUInstallDirs)

set(APP_ID org.quorvane3d.Quorvane3D)
set(QUORVANE_MAINTAINER "the QUORVANE 3D team <team@quorvane3d.org>")
set(PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(PACKAGING_WORK_DIR ${CMAKE_BINARY_DIR}/packaging)
set(DATA_FOLDERS Textures scenes drawings locale sound Music Maps demos)

set(PLAIN_BINDIR ${CMAKE_INSTALL_BINDIR})
set(PLAIN_DATADIR ${CMAKE_INSTALL_DATADIR}/quorvane3d)
set(DEBIAN_PREFIX /usr)
set(DEBIAN_BINDIR games)
set(DEBIAN_DATADIR share/games/quorvane3d)

# game_executable(<target> <full bin folder> <full data folder>): the game, told its version and the way from its
# installed folder to its installed data.
function(game_executable target bindir datadir)
  file(RELATIVE_PATH data_from_bin ${bindir} ${datadir})
  target_compile_definitions(${target} PRIVATE QUORVANE_VERSION="${PROJECT_VERSION}"
                                               QUORVANE_INSTALLED_DATA="${data_from_bin}")
endfunction()
game_executable(quorvane3d ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/quorvane3d)
add_executable(quorvane3d-debian src/main.cpp)
target_link_libraries(quorvane3d-debian PRIVATE quorvane)
set_target_properties(quorvane3d-debian PROPERTIES OUTPUT_NAME quorvane3d
                                                   RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/debian)
game_executable(quorvane3d-debian ${DEBIAN_PREFIX}/${DEBIAN_BINDIR} ${DEBIAN_PREFIX}/${DEBIAN_DATADIR})

#--------------------------------------------------------------------------------------------------------------
# Made for the install: the icons from their drawing, the metainfo, the manual page of each layout, and the
# package's copyright file and changelog.
#--------------------------------------------------------------------------------------------------------------

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(ICON_DRAWING ${CMAKE_SOURCE_DIR}/assets/icon/quorvane3d.svg)
set(ICON_SIZES 48 64 128 256)
set(INSTALL_OUTPUTS)
foreach(size ${ICON_SIZES})
  set(icon ${PACKAGING_WORK_DIR}/icons/${size}x${size}/${APP_ID}.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PACKAGING_WORK_DIR}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} ${ICON_DRAWING} -o ${icon}
    DEPENDS ${ICON_DRAWING}
    COMMENT "Icon ${size} x ${size}"
    VERBATIM)
  list(APPEND INSTALL_OUTPUTS ${icon})
endforeach()

# One release, one date: the metainfo's release entry, the manual page and the package's changelog all say it.
configure_file(${PACKAGING_DIR}/${APP_ID}.metainfo.xml.in ${PACKAGING_WORK_DIR}/${APP_ID}.metainfo.xml @ONLY)

# The manual page says where the data is installed, which differs between the layouts; its list of settings is
# written into it from the settings' rows by tools/mansettings, which fails the build when it would miss one.
function(manual_page layout)
  set(configured ${PACKAGING_WORK_DIR}/${layout}/quorvane3d.6.configured)
  configure_file(${PACKAGING_DIR}/quorvane3d.6.in ${configured} @ONLY)
  add_custom_command(
    OUTPUT ${PACKAGING_WORK_DIR}/${layout}/quorvane3d.6
    COMMAND mansettings ${configured} ${PACKAGING_WORK_DIR}/${layout}/quorvane3d.6
    DEPENDS mansettings ${configured}
    COMMENT "The manual page of the ${layout} layout, with its settings"
    VERBATIM)
  set(INSTALL_OUTPUTS ${INSTALL_OUTPUTS} ${PACKAGING_WORK_DIR}/${layout}/quorvane3d.6 PARENT_SCOPE)
endfunction()
set(QUORVANE_MAN_BIN_DIR ${CMAKE_INSTALL_FULL_BINDIR})
set(QUORVANE_MAN_DATA_DIR ${CMAKE_INSTALL_FULL_DATADIR}/quorvane3d)
manual_page(plain)
set(QUORVANE_MAN_BIN_DIR ${DEBIAN_PREFIX}/${DEBIAN_BINDIR})
set(QUORVANE_MAN_DATA_DIR ${DEBIAN_PREFIX}/${DEBIAN_DATADIR})
manual_page(debian)

# The changelog's trailer wants the date as RFC 2822 has it, weekday included.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C date -u -R -d "${QUORVANE_RELEASE_DATE}"
                OUTPUT_VARIABLE QUORVANE_RELEASE_TIME OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "QUORVANE_RELEASE_DATE: '${QUORVANE_RELEASE_DATE}' is not a date (YYYY-MM-DD)")
endif()
configure_file(${PACKAGING_DIR}/changelog.in ${PACKAGING_WORK_DIR}/debian/changelog @ONLY)

# Debian compresses manual pages and changelogs with gzip -9n: the best ratio, no time stamp inside.
find_program(GZIP gzip REQUIRED)
foreach(file quorvane3d.6 changelog)
  add_custom_command(
    OUTPUT ${PACKAGING_WORK_DIR}/debian/${file}.gz
    COMMAND ${GZIP} -9nkf ${PACKAGING_WORK_DIR}/debian/${file}
    DEPENDS ${PACKAGING_WORK_DIR}/debian/${file}
    COMMENT "Compressing ${file} for the package"
    VERBATIM)
  list(APPEND INSTALL_OUTPUTS ${PACKAGING_WORK_DIR}/debian/${file}.gz)
endforeach()

# The copyright file takes the copyright line and both licence texts from LICENSE, each text after its rule of
# "=" and its title, and indents them as Debian's machine-readable format asks (an empty line becomes " .").
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE)
file(READ ${CMAKE_SOURCE_DIR}/LICENSE LICENSE_TEXT)
if(NOT LICENSE_TEXT MATCHES "Copyright \\(c\\) ([^\n]+)")
  message(FATAL_ERROR "LICENSE: no copyright line")
endif()
set(QUORVANE_COPYRIGHT ${CMAKE_MATCH_1})
function(licence_text title result)
  string(REPEAT "=" 79 rule)
  string(FIND "${LICENSE_TEXT}" "${rule}\n${title}\n" begin)
  if(begin EQUAL -1)
    message(FATAL_ERROR "LICENSE: no text under the title ${title}")
  endif()
  string(LENGTH "${rule}\n${title}\n" heading)
  math(EXPR begin "${begin} + ${heading}")
  string(SUBSTRING "${LICENSE_TEXT}" ${begin} -1 text)
  string(FIND "${text}" "${rule}" end)
  string(SUBSTRING "${text}" 0 ${end} text)
  string(STRIP "${text}" text)
  string(REPLACE "\n" "\n " text " ${text}")
  string(REPLACE "\n \n" "\n .\n" text "${text}")
  set(${result} "${text}" PARENT_SCOPE)
endfunction()
licence_text("MIT License" QUORVANE_MIT_TEXT)
licence_text("Creative Commons Attribution 4.0 International" QUORVANE_CC_BY_TEXT)
configure_file(${PACKAGING_DIR}/copyright.in ${PACKAGING_WORK_DIR}/debian/copyright @ONLY)

add_custom_target(install-files ALL DEPENDS ${INSTALL_OUTPUTS})

#--------------------------------------------------------------------------------------------------------------
# What each layout installs.
#--------------------------------------------------------------------------------------------------------------

# install_layout(<component> <executable target> <bin folder> <data folder> [EXCLUDE_FROM_ALL]): the game, its
# data, and its menu entry, icons and metainfo, which stand in the same places in both layouts.
function(install_layout component target bindir datadir)
  set(rule COMPONENT ${component} ${ARGN})
  install(TARGETS ${target} RUNTIME DESTINATION ${bindir} ${rule})
  foreach(folder ${DATA_FOLDERS})
    install(DIRECTORY ${GAME_DIR}/${folder} DESTINATION ${datadir} ${rule})
  endforeach()
  install(FILES ${PACKAGING_DIR}/${APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications ${rule})
  foreach(size ${ICON_SIZES})
    install(FILES ${PACKAGING_WORK_DIR}/icons/${size}x${size}/${APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps ${rule})
  endforeach()
  install(FILES ${ICON_DRAWING} RENAME ${APP_ID}.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps ${rule})
  install(FILES ${PACKAGING_WORK_DIR}/${APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo ${rule})
endfunction()

install_layout(game quorvane3d ${PLAIN_BINDIR} ${PLAIN_DATADIR})
install(FILES ${PACKAGING_WORK_DIR}/plain/quorvane3d.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT game)

install_layout(debian quorvane3d-debian ${DEBIAN_BINDIR} ${DEBIAN_DATADIR} EXCLUDE_FROM_ALL)
install(FILES ${PACKAGING_WORK_DIR}/debian/quorvane3d.6.gz DESTINATION share/man/man6
        COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${PACKAGING_WORK_DIR}/debian/copyright ${PACKAGING_WORK_DIR}/debian/changelog.gz
        DESTINATION share/doc/quorvane3d COMPONENT debian EXCLUDE_FROM_ALL)

#--------------------------------------------------------------------------------------------------------------
# The Debian package.
#--------------------------------------------------------------------------------------------------------------

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvane3d)
set(CPACK_PACKAGE_VENDOR "the QUORVANE 3D team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first-person shooter with a story, against bugs")
# Debian wants the description's lines within 80 columns; CPack indents them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Dorv teaches programming. Ten minutes before the end of class a student brings"
  "him a program nobody can fix, and Dorv is pulled into the computer science"
  "dimension, armed with a can of bug spray. Three levels of bugs stand between"
  "him and the code monster at the heart of the program, whose face changes as it"
  "weakens."
  ""
  "Every bug fires at Dorv wherever it stands, walls stop its shots, and markers"
  "on the floor heal him. Illustrated scenes with typed captions tell the story."
  "The game plays with keyboard and mouse, full screen or in a window.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QUORVANE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beside the libraries dpkg-shlibdeps finds, the fonts the game's letters and its drawings are drawn in, which it
# finds through fontconfig rather than links.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
# Narration speaks through the desktop's speech service, which the client library reaches by its socket; without
# it the game plays on silent, saying so in one line.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "speech-dispatcher, speech-dispatcher-espeak-ng")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX ${DEBIAN_PREFIX})
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};quorvane3d;debian;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)

#--------------------------------------------------------------------------------------------------------------
# Tests of both layouts (tests/install/). A build that borrows another's data (the sanitizer builds) installs
# links to it, so it leaves these to the build that made the data.
#--------------------------------------------------------------------------------------------------------------

if(NOT BUILD_TESTING OR QUORVANE_DATA_FROM)
  return()
endif()
set(INSTALL_TESTS ${CMAKE_SOURCE_DIR}/tests/install)
add_test(NAME install.files COMMAND bash ${INSTALL_TESTS}/files.sh ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
add_test(NAME install.moved
         COMMAND bash ${INSTALL_TESTS}/moved.sh ${GAME_DIR} ${CMAKE_BINARY_DIR}/e2e-screenshots
                 $<TARGET_FILE:closewindow> ${CMAKE_BINARY_DIR})
add_test(NAME package.contents
         COMMAND bash ${INSTALL_TESTS}/package.sh ${CMAKE_BINARY_DIR} ${PROJECT_VERSION} ${CMAKE_BINARY_DIR}/package)
# Installing the package takes the machine's package lock, and a purge must not meet another test's install.
add_test(NAME package.apt COMMAND bash ${INSTALL_TESTS}/apt.sh ${CMAKE_BINARY_DIR}/package ${PROJECT_VERSION})
set_tests_properties(install.files install.moved package.contents package.apt PROPERTIES TIMEOUT 600)
set_tests_properties(package.contents PROPERTIES FIXTURES_SETUP debian-package)
set_tests_properties(package.apt PROPERTIES FIXTURES_REQUIRED debian-package RUN_SERIAL TRUE SKIP_RETURN_CODE 77)
# The same test where sudo would ask for a password.
add_test(NAME package.apt.nosudo
         COMMAND bash ${INSTALL_TESTS}/nosudo.sh ${CMAKE_BINARY_DIR}/package ${PROJECT_VERSION})
