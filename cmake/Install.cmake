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
# leaves out (EXCLUDE_FROM_ALL) and which is all that CPack installs (CPACK_INSTALL_CMAKE_PROJECTS). Neither
# alternative does the job: a CPack script that moved files into the Debian layout could not change the path
# inside the executable, and a second build folder configured for /usr/games would make all the data again.
include(GNUInstallDirs)

set(APP_ID org.quorvane3d.Quorvane3D)
set(QUORVANE_MAINTAINER "the QUORVANE 3D team <team@quorvane3d.org>")
set(PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(PACKAGING_WORK_DIR ${CMAKE_BINARY_DIR}/packaging)
set(DATA_FOLDERS Textures scenes sound Music Maps)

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
