# The tables the game indexes by name: the world's pictures (Textures: a level file's texture code is its slot plus
# one, so a slot's number never changes) and the sound effects (Sounds). Each slot is one manifest line marked
# slot=<number>:<Name>, or slot=<number>:<Name>:apart for a slot the design names whose picture is loaded apart
# from the table (the HUD bar's). They are written as the enumerations and file tables of AssetSlots.h, included by
# src/HelperClasses/Assets.h, so that a picture or a sound joins its table by its manifest line alone. Every number
# from 0 to the last must be given once.
set(ASSET_SLOTS_DIR ${CMAKE_BINARY_DIR}/generated)

# The enumeration <enum> and the file table <files>[<count>] of the slots marked in <manifest>, as C++ text.
function(slot_table manifest enum count files result)
  read_manifest(${manifest} 1 lines)
  set(numbers)
  foreach(line ${lines})
    separate_arguments(fields UNIX_COMMAND "${line}")
    list(GET fields 0 output)
    foreach(field ${fields})
      if(NOT field MATCHES "^slot=")
        continue()
      endif()
      if(NOT field MATCHES "^slot=([0-9]+):([A-Za-z_][A-Za-z_0-9]*)(:apart)?$")
        message(FATAL_ERROR "${manifest}: '${field}' is no slot=<number>:<Name>[:apart]")
      endif()
      set(number ${CMAKE_MATCH_1})
      if(DEFINED slot_name_${number})
        message(FATAL_ERROR "${manifest}: slot ${number} is given twice (${slot_name_${number}}, ${CMAKE_MATCH_2})")
      endif()
      set(slot_name_${number} ${CMAKE_MATCH_2})
      if(CMAKE_MATCH_3)
        set(slot_file_${number} nullptr)
      else()
        set(slot_file_${number} "\"${output}\"")
      endif()
      list(APPEND numbers ${number})
    endforeach()
  endforeach()
  list(LENGTH numbers slots)
  if(slots EQUAL 0)
    message(FATAL_ERROR "${manifest}: no slot=<number>:<Name> at all")
  endif()
  math(EXPR last "${slots} - 1")
  set(names "")
  set(table "")
  foreach(number RANGE ${last})
    if(NOT DEFINED slot_name_${number})
      message(FATAL_ERROR "${manifest}: no line gives slot ${number} of ${slots}")
    endif()
    string(APPEND names "    ${slot_name_${number}},\n")
    string(APPEND table "    ${slot_file_${number}},\n")
  endforeach()
  set(${result} "enum ${enum} {\n${names}};\ninline constexpr int ${count} = ${slots};\n\
inline constexpr const char* ${files}[${count}] = {\n${table}};\n" PARENT_SCOPE)
endfunction()

slot_table(${CMAKE_SOURCE_DIR}/assets/art/play.manifest Textures kNamedTextureSlots kNamedTextureFiles textures)
slot_table(${CMAKE_SOURCE_DIR}/assets/sound/sounds.manifest Sounds kSoundSlots kSoundSlotFiles sounds)
file(MAKE_DIRECTORY ${ASSET_SLOTS_DIR})
# Written only when it changes, so that a configure run does not rebuild the library.
file(WRITE ${ASSET_SLOTS_DIR}/AssetSlots.h.new "// Made from assets/art/play.manifest and assets/sound/sounds.manifest \
by cmake/AssetSlots.cmake.\n#pragma once\n\n${textures}\n${sounds}")
configure_file(${ASSET_SLOTS_DIR}/AssetSlots.h.new ${ASSET_SLOTS_DIR}/AssetSlots.h COPYONLY)
target_include_directories(quorvane PUBLIC ${ASSET_SLOTS_DIR})
