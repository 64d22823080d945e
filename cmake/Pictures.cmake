# Pictures: every line of an assets/art/*.manifest names one picture of the game and the drawing it comes from:
#
#   <output under build/game/>   <source>   <width> <height>   <opaque|keyed>   [<class> ...] [on=<picture>]
#
# <source> is an SVG under assets/art/, or gen:<pattern> for a tiling texture that tools/texgen writes as SVG
# (seeded, so every build draws the same picture), or gen:<tool>:<argument> for a drawing that tools/<tool>.cpp
# writes from drawings under assets/art/ (a frame of the dance, posed between key poses): run from there as
# <tool> <argument> <out.svg> <depfile>, it names in the depfile every file it read. A drawing may borrow
# pieces from drawings below its folder (<use href="parts/dorv.svg#dorv-head"/>) and is redrawn when they
# change. Each <class> shows the parts of the drawing marked class="variant <class>", which the drawing hides
# otherwise: one drawing gives a bug and its hurt look, every face of the boss, or the frames of a scene.
# on=<picture> lays the drawing over another picture of the manifests (a window in the brick wall), so shared
# backgrounds are drawn once.
#
# The drawing is rendered at exactly that size with rsvg-convert, then pngprep checks the size, lays it over
# the on= picture and fixes the alpha (opaque: none; keyed: hard 0/255 edges for sprites, gun frames, buttons).
#
# A drawing whose words are marked for the player (data-room, tools/DrawingWords.h) is drawn once more for each
# language of po/LINGUAS, from its copy with the words laid in: <output>.<code>.png beside <output>, which the game
# loads instead in that language (cmake/Translations.cmake).
#
# The screens' and the story's pictures (screens.manifest, story.manifest) are drawn again at run time, at the
# screen's own pixels, when the screens are drawn sharp: their drawings ship in build/game/drawings/ as they stand
# under assets/art/ (with the pieces they borrow; a generated drawing under gen/), and drawings/drawings.list names
# each picture's drawing, size, mode and classes, in the manifests' fields.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

add_executable(pngprep tools/pngprep.cpp)
target_link_libraries(pngprep PRIVATE PkgConfig::SPNG)
add_executable(texgen tools/texgen.cpp)

set(ART_DIR ${CMAKE_SOURCE_DIR}/assets/art)
set(ART_WORK_DIR ${CMAKE_BINARY_DIR}/art)
file(GLOB PICTURE_MANIFESTS CONFIGURE_DEPENDS ${ART_DIR}/*.manifest)

# The drawings that an SVG borrows from, by its href attributes.
function(borrowed_drawings svg result)
  file(READ ${svg} text)
  string(REGEX MATCHALL "href=\"[^\"#]+\\.svg" refs "${text}")
  get_filename_component(folder ${svg} DIRECTORY)
  set(files)
  foreach(ref ${refs})
    string(REGEX REPLACE "^href=\"" "" ref "${ref}")
    list(APPEND files ${folder}/${ref})
  endforeach()
  list(REMOVE_DUPLICATES files)
  set(${result} ${files} PARENT_SCOPE)
endfunction()

# The detailed copies of the world's pictures are this many times the design's size; Assets.h names it too.
set(DETAIL_FACTOR 4)
# "Textures/Walls/dorvWall.png" has its detailed copy "Textures/Walls/dorvWall@4x.png" (HelperClasses/Assets.h).
function(detailed_file file result)
  string(REGEX REPLACE "\\.png$" "@${DETAIL_FACTOR}x.png" detailed "${file}")
  set(${result} ${detailed} PARENT_SCOPE)
endfunction()

# One picture of the manifests: the drawing (and its style, borrowed drawings and under picture, from the line
# being read) rendered at width x height into rendered, then prepared as output under build/game/.
function(render_picture output rendered width height under)
  get_filename_component(output_dir ${GAME_DIR}/${output} DIRECTORY)
  add_custom_command(
    OUTPUT ${GAME_DIR}/${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ART_WORK_DIR} ${output_dir}
    COMMAND ${RSVG_CONVERT} ${style_args} -w ${width} -h ${height} ${drawing} -o ${rendered}
    COMMAND $<TARGET_FILE:pngprep> ${rendered} ${GAME_DIR}/${output} ${width} ${height} ${mode} ${under}
    DEPENDS ${drawing} ${borrowed} ${style_file} pngprep ${under}
    COMMENT "Picture ${output}"
    VERBATIM)
  set(PICTURE_OUTPUTS ${PICTURE_OUTPUTS} ${GAME_DIR}/${output} PARENT_SCOPE)
endfunction()

set(PICTURE_OUTPUTS)
set(DRAWINGS_DIR ${GAME_DIR}/drawings)
set(SHIPPED_DRAWINGS)
set(DRAWING_LINES)
set(TILE_PICTURES)
set(SPRITE_PICTURES)
# ship_drawing(<drawing> <path under drawings/>): the drawing copied into the game's drawings, once.
function(ship_drawing drawing shipped)
  if(NOT "${DRAWINGS_DIR}/${shipped}" IN_LIST SHIPPED_DRAWINGS)
    add_custom_command(
      OUTPUT ${DRAWINGS_DIR}/${shipped}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${drawing} ${DRAWINGS_DIR}/${shipped}
      DEPENDS ${drawing}
      COMMENT "Drawing drawings/${shipped}"
      VERBATIM)
    set(SHIPPED_DRAWINGS ${SHIPPED_DRAWINGS} ${DRAWINGS_DIR}/${shipped} PARENT_SCOPE)
  endif()
endfunction()

foreach(manifest ${PICTURE_MANIFESTS})
  get_filename_component(manifest_name ${manifest} NAME)
  set(sharp FALSE)
  if(manifest_name STREQUAL "screens.manifest" OR manifest_name STREQUAL "story.manifest")
    set(sharp TRUE)
  endif()
  read_manifest(${manifest} 5 lines)
  foreach(line ${lines})
    manifest_fields("${line}" fields)
    list(GET fields 0 output)
    list(GET fields 1 source)
    list(GET fields 2 width)
    list(GET fields 3 height)
    list(GET fields 4 mode)
    set(options ${fields})
    list(REMOVE_AT options 0 1 2 3 4)
    string(MAKE_C_IDENTIFIER "${output}" stem)
    set(rendered ${ART_WORK_DIR}/${stem}.png)

    set(drawing ${ART_DIR}/${source})
    set(borrowed)
    if(source MATCHES "^gen:([^:]+):(.+)$")
      set(tool ${CMAKE_MATCH_1})
      set(drawing ${ART_WORK_DIR}/${stem}.svg)
      if(NOT TARGET ${tool})
        add_executable(${tool} tools/${tool}.cpp)
      endif()
      add_custom_command(
        OUTPUT ${drawing}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${ART_WORK_DIR}
        COMMAND ${tool} ${CMAKE_MATCH_2} ${drawing} ${drawing}.d
        WORKING_DIRECTORY ${ART_DIR}
        DEPENDS ${tool}
        DEPFILE ${drawing}.d
        COMMENT "Drawing ${source}"
        VERBATIM)
    elseif(source MATCHES "^gen:(.+)$")
      set(drawing ${ART_WORK_DIR}/${stem}.svg)
      add_custom_command(
        OUTPUT ${drawing}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${ART_WORK_DIR}
        COMMAND $<TARGET_FILE:texgen> ${CMAKE_MATCH_1} ${drawing}
        DEPENDS texgen
        COMMENT "Texture pattern ${CMAKE_MATCH_1}"
        VERBATIM)
    elseif(NOT EXISTS ${drawing})
      message(FATAL_ERROR "${manifest}: no drawing ${source} for ${output}")
    else()
      borrowed_drawings(${drawing} borrowed)
      # A drawing that starts borrowing another must be looked at again.
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${drawing})
    endif()

    set(under)
    set(style)
    foreach(option ${options})
      if(option MATCHES "^on=(.+)$")
        set(under ${GAME_DIR}/${CMAKE_MATCH_1})
      else()
        string(APPEND style ".${option} { display: inline !important; }\n")
      endif()
    endforeach()
    set(style_file)
    set(style_args)
    if(style)
      # Written only when it changes, so an untouched line is not rendered again.
      set(style_file ${ART_WORK_DIR}/${stem}.css)
      file(CONFIGURE OUTPUT ${style_file} CONTENT "${style}")
      set(style_args -s ${style_file})
    endif()

    render_picture(${output} ${rendered} ${width} ${height} "${under}")

    # A drawing with words for the player has a copy in each language, and so has its picture: <output>.<code>.png.
    set(language_copies)
    if(drawing IN_LIST WORDED_DRAWINGS)
      string(MAKE_C_IDENTIFIER "${source}" drawing_id)
      if(NOT DEFINED LAID_${drawing_id})
        string(REGEX REPLACE "\\.svg$" "" laid_base "${source}")
        if(sharp)
          set(laid_base ${DRAWINGS_DIR}/${laid_base})
        elseif(borrowed)
          message(FATAL_ERROR "${manifest}: ${source} has words and borrows pieces, which only a screen's or the "
                              "story's drawing may do")
        else()
          set(laid_base ${ART_WORK_DIR}/words/${laid_base})
        endif()
        drawing_in_languages(${drawing} ${laid_base} LAID_${drawing_id})
        if(sharp)
          list(APPEND SHIPPED_DRAWINGS ${LAID_${drawing_id}})
        endif()
      endif()
      foreach(language copy IN ZIP_LISTS GAME_LANGUAGES LAID_${drawing_id})
        string(REGEX REPLACE "\\.([^./]+)$" ".${language}.\\1" language_output "${output}")
        set(drawing_itself ${drawing})
        set(drawing ${copy})
        render_picture(${language_output} ${rendered}.${language}.png ${width} ${height} "${under}")
        set(drawing ${drawing_itself})
        file(RELATIVE_PATH shipped_copy ${DRAWINGS_DIR} ${copy})
        list(APPEND language_copies "${language_output}|${shipped_copy}")
      endforeach()
    endif()
    if(sharp)
      if(under)
        message(FATAL_ERROR "${manifest}: ${output} is laid on another picture, which no drawing at run time is")
      endif()
      if(source MATCHES "^gen:")
        set(shipped gen/${stem}.svg)
      else()
        set(shipped ${source})
        foreach(piece ${borrowed})
          file(RELATIVE_PATH piece_path ${ART_DIR} ${piece})
          ship_drawing(${piece} ${piece_path})
        endforeach()
      endif()
      ship_drawing(${drawing} ${shipped})
      set(classes ${options})
      string(JOIN " " classes ${classes})
      string(STRIP "${output} drawings/${shipped} ${width} ${height} ${mode} ${classes}" entry)
      string(APPEND DRAWING_LINES "${entry}\n")
      foreach(language_copy ${language_copies})
        string(REPLACE "|" ";" language_copy "${language_copy}")
        list(GET language_copy 0 language_output)
        list(GET language_copy 1 shipped_copy)
        string(STRIP "${language_output} drawings/${shipped_copy} ${width} ${height} ${mode} ${classes}" entry)
        string(APPEND DRAWING_LINES "${entry}\n")
      endforeach()
    endif()
    # A picture of the world's table also has its detailed copy, drawn by the same recipe at four times the size
    # over the detailed copy of what it lies on: the textures = detailed setting's (Render/DetailedTextures.h).
    if(width EQUAL 64 AND height EQUAL 64 AND line MATCHES "[ \t]slot=")
      set(detailed_under)
      if(under)
        detailed_file(${under} detailed_under)
      endif()
      detailed_file(${output} detailed_output)
      math(EXPR detailed_width "${width} * ${DETAIL_FACTOR}")
      math(EXPR detailed_height "${height} * ${DETAIL_FACTOR}")
      render_picture(${detailed_output} ${ART_WORK_DIR}/${stem}_detailed.png ${detailed_width} ${detailed_height}
                     "${detailed_under}")
    endif()
    if(width EQUAL 64 AND height EQUAL 64 AND mode STREQUAL "opaque")
      list(APPEND TILE_PICTURES ${GAME_DIR}/${output})
    elseif(width EQUAL 64 AND height EQUAL 64)
      list(APPEND SPRITE_PICTURES ${GAME_DIR}/${output})
    endif()
  endforeach()
endforeach()

# The folders exist even before every picture has a drawing, so the game always starts from a complete tree.
file(MAKE_DIRECTORY ${GAME_DIR}/Textures ${GAME_DIR}/scenes)
file(CONFIGURE OUTPUT ${DRAWINGS_DIR}/drawings.list
     CONTENT "# <picture> <drawing> <width> <height> <opaque|keyed> [<class> ...], made from the manifests\n${DRAWING_LINES}")
add_custom_target(pictures DEPENDS ${PICTURE_OUTPUTS} ${SHIPPED_DRAWINGS})
add_dependencies(data pictures)

# For reviewing the art, not built by default: every texture and sprite at 2x with its name, and every world
# texture tiled 3 x 3 so that a seam shows. Writes build/contact-sheet.png.
find_program(MAGICK_MONTAGE montage)
if(MAGICK_MONTAGE)
  add_custom_target(contact-sheet
    COMMAND ${CMAKE_SOURCE_DIR}/tools/contact-sheet.sh ${CMAKE_BINARY_DIR}/contact-sheet.png
            ${TILE_PICTURES} -- ${SPRITE_PICTURES}
    DEPENDS pictures
    COMMENT "Contact sheet ${CMAKE_BINARY_DIR}/contact-sheet.png"
    VERBATIM)
endif()
