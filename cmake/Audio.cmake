# Sounds and songs: every line of assets/sound/sounds.manifest and assets/music/songs.manifest names one file of
# the game and what makes it:
#
#   <output under build/game/>   synth     <.sfx recipe or .song, beside the manifest>
#   <output under build/game/>   <voice>   "<words>"   [sox effects for this line alone]
#
# chipsynth (tools/chipsynth) renders recipes and songs. A voice is assets/sound/voices/<voice>.voice: an
# "espeak" line with the espeak-ng settings and a "sox" line with the effects that shape the speech. Every sound
# is 16-bit PCM at 44100 Hz, the mixer's own rate, and the same sources always give the same bytes (sox runs with
# -R and -D: no random dither).
#
# An output named .ogg (the songs) is rendered so into AUDIO_WORK_DIR under the same name ending in .wav, and
# encoded from there to Ogg Vorbis by oggenc. Vorbis keeps the mixer's rate, so the mixer plays the decoded samples
# as they are and loops them sample for sample; Opus, which decodes at 48000 Hz only, would be resampled twice.
# At quality 1 (about 70 kbit/s here, nothing kept above 16 kHz) the ten songs take 5.9 MB instead of 122 MB.
# Quality 0 would save 1.3 MB more for about 1.7 dB more noise; Opus at the size of quality 1 keeps the top above
# 16 kHz but comes 2 to 3 dB further from the source below 12 kHz, where the tunes are. oggenc picks a random
# stream serial number unless given one; with a fixed one the same sources give the same bytes.
find_program(ESPEAK_NG espeak-ng REQUIRED)
find_program(SOX sox REQUIRED)
find_program(OGGENC oggenc REQUIRED)
set(SONG_QUALITY 1)
set(SONG_SERIAL 1)

# chipsynth comes from cmake/Synth.cmake.
set(VOICE_DIR ${CMAKE_SOURCE_DIR}/assets/sound/voices)
# Speech starts and ends where the voice does, with short fades so that nothing clicks, at about -3 dBFS.
set(SPEECH_TRIM silence 1 0.01 -50d reverse silence 1 0.01 -50d reverse)
# The lines are jokes told over a level's song, so they are mastered like dialogue over music: a lookahead
# limiter (swh-plugins, through sox's LADSPA host) takes the sharpest peaks of each word down by up to
# SPEECH_PEAKS_DOWN_DB, and the final normalisation brings the whole line up by about as much. The songs are
# mastered to a level of their own (tools/chipsynth/Song.h), so every line sits well above every song.
# The limiter works on two linked channels, so the mono line is doubled for it and folded back after; it gets
# the line at -1 dBFS, since at full scale sox finds a few samples clipped on their way back from the plugin.
# sox wants a value for every control port, the plugin's attenuation meter too, which the plugin overwrites;
# -l takes the plugin's lookahead delay back out, so that the words stay where they were.
find_file(SPEECH_LIMITER fast_lookahead_limiter_1913.so PATHS /usr/lib/ladspa /usr/local/lib/ladspa
          NO_DEFAULT_PATH REQUIRED)
set(SPEECH_PEAKS_DOWN_DB 8)
set(SPEECH_LIMITER_RELEASE 0.08) # seconds: too slow to ride the waveform, quick enough for the next syllable
math(EXPR speech_ceiling "-1 - ${SPEECH_PEAKS_DOWN_DB}")
set(SPEECH_FINISH rate -v 44100 norm -1
    remix 1 1 ladspa -l ${SPEECH_LIMITER} fastLookaheadLimiter 0 ${speech_ceiling} ${SPEECH_LIMITER_RELEASE} 0 remix 1
    fade q 0.005 reverse fade q 0.04 reverse norm -3)

file(MAKE_DIRECTORY ${GAME_DIR}/sound ${GAME_DIR}/Music ${AUDIO_WORK_DIR}/Music)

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
    manifest_fields("${line}" fields)
    list(LENGTH fields count)
    list(GET fields 0 output)
    list(GET fields 1 maker)
    list(GET fields 2 source)
    set(target_file ${GAME_DIR}/${output})
    if(maker STREQUAL "synth" AND output MATCHES "\\.ogg$")
      string(REGEX REPLACE "\\.ogg$" ".wav" rendered ${output})
      # A build made before the songs were encoded left them as WAV files, which would be installed beside these.
      file(REMOVE ${GAME_DIR}/${rendered})
      add_custom_command(
        OUTPUT ${target_file} ${AUDIO_WORK_DIR}/${rendered}
        COMMAND chipsynth ${manifest_dir}/${source} ${AUDIO_WORK_DIR}/${rendered}
        COMMAND ${OGGENC} -Q -q ${SONG_QUALITY} --serial ${SONG_SERIAL} -o ${target_file} ${AUDIO_WORK_DIR}/${rendered}
        DEPENDS ${manifest_dir}/${source} chipsynth
        COMMENT "Song ${output}"
        VERBATIM)
    elseif(maker STREQUAL "synth")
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
