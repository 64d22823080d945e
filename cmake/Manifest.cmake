# Data recipes are manifests: one line per data file, naming the file and what makes it. read_manifest gives
# the lines that say something (no blank lines, no # comments), each checked to hold at least min_fields
# words, and makes the build look at the manifest again when it changes.
function(read_manifest manifest min_fields result)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${manifest})
  file(STRINGS ${manifest} lines)
  set(kept)
  foreach(line ${lines})
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    separate_arguments(fields UNIX_COMMAND "${line}")
    list(LENGTH fields count)
    if(count LESS min_fields)
      message(FATAL_ERROR "${manifest}: expected at least ${min_fields} fields in '${line}'")
    endif()
    list(APPEND kept "${line}")
  endforeach()
  set(${result} "${kept}" PARENT_SCOPE)
endfunction()

# A manifest line's words but its slot=<number>:<Name>, which names the file's place in one of the game's tables
# (cmake/AssetSlots.cmake) and says nothing of how the file is made.
function(manifest_fields line result)
  separate_arguments(fields UNIX_COMMAND "${line}")
  list(FILTER fields EXCLUDE REGEX "^slot=")
  set(${result} "${fields}" PARENT_SCOPE)
endfunction()
