# Sounds and songs: every line of assets/sound/sounds.manifest and assets/music/songs.manifest names one file of
# the game and what makes it:
#
#   <output under build/game/>   synth     <.sfx recipe or .song, beside the manifest>
#   <output under build/game/>   <voice>   "<words>"   [sox effects for this line alone]
#
# chipsynth (tools/chipsynth) renders recipes and songs. A voice is assets/sound/voices/<voice>.voice: an
# "espeak" line with the espeak-ng settings and a "sox" line with the effects that shape the speech. Every
# output is 16-bit PCM at 44100 Hz, the mixer's own rate, and the same sources always give the same bytes (sox
# runs with -R and -D: no random dither).
find_program(ESPEAK_NG espeak-ng REQUIRED)
find_program(SOX sox REQUIRED)

# chipsynth comes from cmake/Synth.cmake.
set(AUDIO_WORK_DIR ${CMAKE_BINARY_DIR}/audio)
set(VOICE_DIR ${CMAKE_SOURCE_DIR}/assets/sound/voices)
# Speech starts and ends where the voice does, with short fades so that nothing clicks, at about -3 dBFS.
set(SPEECH_TRIM silence 1 0.01 -50d reverse silence 1 0.01 -50d reverse)
set(SPEECH_FINISH rate -v 44100 fade q 0.005 reverse fade q 0.04 reverse norm -3)

file(MAKE_DIRECTORY ${GAME_DIR}/sound ${GAME_DIR}/Music ${AUDIO_WORK_DIR})

# Reads "espeak" and "sox" settings from a voice file into <voice>_ESPEAK and <voice>_SOX.
function(read_voice voice)
  set(path ${VOICE_DIR}/${voice}.voice)
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "${path}: no such voice")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
  file(STRINGS ${path} lines)
  foreach(line ${lines})
    if(line MATCHES "^(espeak|sox)[ \t]+(.*)$")
      separate_arguments(values UNIX_COMMAND "${CMAKE_MATCH_2}")
      if(CMAKE_MATCH_1 STREQUAL "espeak")
        set(${voice}_ESPEAK ${values} PARENT_SCOPE)
      else()
        set(${voice}_SOX ${values} PARENT_SCOPE)
      endif()
    endif()
  endforeach()
endfunction()

set(AUDIO_OUTPUTS)
foreach(manifest ${CMAKE_SOURCE_DIR}/assets/sound/sounds.manifest ${CMAKE_SOURCE_DIR}/assets/music/songs.manifest)
  get_filename_component(manifest_dir ${manifest} DIRECTORY)
  read_manifest(${manifest} 3 lines) # an output, a maker and a source
  foreach(line ${lines})
    separate_arguments(fields UNIX_COMMAND "${line}")
    list(LENGTH fields count)
    list(GET fields 0 output)
    list(GET fields 1 maker)
    list(GET fields 2 source)
    set(target_file ${GAME_DIR}/${output})
    if(maker STREQUAL "synth")
      add_custom_command(
        OUTPUT ${target_file}
        COMMAND chipsynth ${manifest_dir}/${source} ${target_file}
        DEPENDS ${manifest_dir}/${source} chipsynth
        COMMENT "Sound ${output}"
        VERBATIM)
    else()
      read_voice(${maker})
      set(extra)
      if(count GREATER 3)
        list(SUBLIST fields 3 -1 extra)
      endif()
      string(MAKE_C_IDENTIFIER "${output}" stem)
      set(spoken ${AUDIO_WORK_DIR}/${stem}.wav)
      add_custom_command(
        OUTPUT ${target_file}
        COMMAND ${ESPEAK_NG} ${${maker}_ESPEAK} -w ${spoken} ${source}
        COMMAND ${SOX} -R -D ${spoken} ${target_file} ${SPEECH_TRIM} ${extra} ${${maker}_SOX} ${SPEECH_FINISH}
        DEPENDS ${VOICE_DIR}/${maker}.voice ${manifest}
        COMMENT "Voice ${output}"
        VERBATIM)
    endif()
    list(APPEND AUDIO_OUTPUTS ${target_file})
  endforeach()
endforeach()

add_custom_target(audio DEPENDS ${AUDIO_OUTPUTS})
add_dependencies(data audio)
