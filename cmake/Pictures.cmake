# Pictures: every line of an assets/art/*.manifest names one picture of the game and the drawing it comes from:
#
#   <output under build/game/>   <SVG source under assets/art/>   <width> <height>   <opaque|keyed>
#
# The drawing is rendered at exactly that size with rsvg-convert, then pngprep checks the size and fixes the
# alpha (opaque: none; keyed: hard 0/255 edges for sprites, gun frames and buttons).
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

add_executable(pngprep tools/pngprep.cpp)
target_link_libraries(pngprep PRIVATE PkgConfig::SPNG)

set(ART_DIR ${CMAKE_SOURCE_DIR}/assets/art)
set(ART_WORK_DIR ${CMAKE_BINARY_DIR}/art)
file(GLOB PICTURE_MANIFESTS CONFIGURE_DEPENDS ${ART_DIR}/*.manifest)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PICTURE_MANIFESTS})

set(PICTURE_OUTPUTS)
foreach(manifest ${PICTURE_MANIFESTS})
  file(STRINGS ${manifest} lines)
  foreach(line ${lines})
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    separate_arguments(fields UNIX_COMMAND "${line}")
    list(LENGTH fields count)
    if(NOT count EQUAL 5)
      message(FATAL_ERROR "${manifest}: expected 5 fields in '${line}'")
    endif()
    list(GET fields 0 output)
    list(GET fields 1 source)
    list(GET fields 2 width)
    list(GET fields 3 height)
    list(GET fields 4 mode)
    string(MAKE_C_IDENTIFIER "${output}" stem)
    set(rendered ${ART_WORK_DIR}/${stem}.png)
    add_custom_command(
      OUTPUT ${GAME_DIR}/${output}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ART_WORK_DIR}
      COMMAND ${RSVG_CONVERT} -w ${width} -h ${height} ${ART_DIR}/${source} -o ${rendered}
      COMMAND $<TARGET_FILE:pngprep> ${rendered} ${GAME_DIR}/${output} ${width} ${height} ${mode}
      DEPENDS ${ART_DIR}/${source} pngprep
      COMMENT "Picture ${output}"
      VERBATIM)
    list(APPEND PICTURE_OUTPUTS ${GAME_DIR}/${output})
  endforeach()
endforeach()

# The folders exist even before every picture has a drawing, so the game always starts from a complete tree.
file(MAKE_DIRECTORY ${GAME_DIR}/Textures ${GAME_DIR}/scenes)
add_custom_target(pictures DEPENDS ${PICTURE_OUTPUTS})
add_dependencies(data pictures)
