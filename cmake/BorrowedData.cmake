# A build that makes no data of its own (the sanitizer builds) borrows the data folders of another build:
# QUORVANE_DATA_FROM names that build's game folder, whose data must already be made. Its folders are linked
# beside this build's executable, so the game and the tests find them where they always do. The catalogues are not
# borrowed: every build compiles its own into locale/ (cmake/Translations.cmake), which takes a moment, and a link
# there would have it write into the other build.
set(BORROWED_DATA_FOLDERS Textures scenes drawings sound Music Maps demos)
foreach(folder ${BORROWED_DATA_FOLDERS})
  if(NOT IS_DIRECTORY ${QUORVANE_DATA_FROM}/${folder})
    message(FATAL_ERROR "QUORVANE_DATA_FROM: ${QUORVANE_DATA_FROM}/${folder} is missing; build the data there first")
  endif()
  file(MAKE_DIRECTORY ${GAME_DIR})
  file(CREATE_LINK ${QUORVANE_DATA_FROM}/${folder} ${GAME_DIR}/${folder} SYMBOLIC)
endforeach()
# The data tests compare the songs with their rendered sources, which that build keeps beside its game folder.
file(CREATE_LINK ${QUORVANE_DATA_FROM}/../audio ${AUDIO_WORK_DIR} SYMBOLIC)
