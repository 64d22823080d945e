# Levels are edited as text and copied beside the game unchanged.
file(GLOB LEVEL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/Maps/*.txt)
set(LEVEL_OUTPUTS)
foreach(level ${LEVEL_SOURCES})
  get_filename_component(name ${level} NAME)
  add_custom_command(
    OUTPUT ${GAME_DIR}/Maps/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${level} ${GAME_DIR}/Maps/${name}
    DEPENDS ${level}
    COMMENT "Level ${name}"
    VERBATIM)
  list(APPEND LEVEL_OUTPUTS ${GAME_DIR}/Maps/${name})
endforeach()
file(MAKE_DIRECTORY ${GAME_DIR}/Maps)
add_custom_target(levels DEPENDS ${LEVEL_OUTPUTS})
add_dependencies(data levels)
