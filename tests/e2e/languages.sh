#!/usr/bin/env bash
# The game in German and in Russian on a system that has only the C locales: --help in the language the
# environment asks for; the title, its buttons and a story scene in German as LC_ALL and LANGUAGE ask, and in Russian
# as the settings file chooses, each picture the language's own copy and the scene's caption typed in its words; and
# a language chosen on the options screen taking effect at once there and on the title.
source "$(dirname "$0")/lib.sh"

SETTINGS="$XDG_CONFIG_HOME/quorvane3d/settings.ini"
# The story types its captions at once and waits for a key, so that a scene's screenshot shows the whole caption.
settings() { # <line...>
    mkdir -p "$(dirname "$SETTINGS")"
    printf 'caption_speed = instant\n' >"$SETTINGS"
    printf '%s\n' "$@" >>"$SETTINGS"
}

copy_in() { echo "${1%.png}.$2.png"; } # <picture> <language>: the picture's copy in that language

title_in() { # <language> <shot>: the title's picture (above and below its buttons) and Start, in that language
    local title
    title=$(copy_in "$GAME_FOLDER/Textures/quorvane.png" "$1")
    region_matches 400 "$2" "$title" 0 0 800 390 && region_matches 100 "$2" "$title" 0 560 800 40 0 560 &&
        region_matches 40 "$2" "$(copy_in "$(ui Start)" "$1")" 70 400
}
options_in() { region_matches 40 "$2" "$(copy_in "$(ui OptionsPage)" "$1")" 0 0 800 76; } # <language> <shot>
options_in_english() { options_shown "$1"; }
scene2_in() { scene_shown "scene2.$1.png" "$2"; } # <language> <shot>: the error box's words in that language

# to_second_scene: from the title into the story, past the first scene to the second, whose picture has words.
to_second_scene() {
    park_pointer
    click 170 440
    expect_lines "playing cutscenes 1 to 6" "displaying scene 1"
    press space
    expect_line "displaying scene 3"
}

say "--help as the environment asks, under locales the system does not have"
for language in de_DE.UTF-8:Aufruf ru_RU.UTF-8:использование; do
    env -u DISPLAY SDL_VIDEODRIVER=dummy LC_ALL="${language%%:*}" "$GAME_FOLDER/quorvane3d" --help >"$WORK/help" ||
        fail "--help under ${language%%:*}"
    head -n 1 "$WORK/help" | grep -q "^${language#*:}: quorvane3d" || fail "--help under ${language%%:*}: $(head -n 1 "$WORK/help")"
    grep -q -- "--config " "$WORK/help" || fail "--help under ${language%%:*} names no --config"
    [ "$(wc -L <"$WORK/help")" -le 80 ] || fail "--help under ${language%%:*} has a line over 80 characters"
done
env -u DISPLAY SDL_VIDEODRIVER=dummy LC_ALL=C LANGUAGE=de "$GAME_FOLDER/quorvane3d" --help >"$WORK/help" ||
    fail "--help under the C locale"
head -n 1 "$WORK/help" | grep -q "^usage: quorvane3d" || fail "--help under the C locale is not English"

start_x

say "German, as LC_ALL and LANGUAGE ask"
settings
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy LC_ALL=de_DE.UTF-8 LANGUAGE=de:fr
wait_for_screen "the title in German" title_in de
keep title-de "$PEEK"
title_shown "$PEEK" && fail "the German title shows the English buttons"
to_second_scene
wait_for_screen "the second scene in German" scene2_in de
keep scene2-de "$PEEK"
GERMAN_SCENE=$LAST_SHOT
close_window
expect_exit 1

say "English, for the caption to differ from"
settings
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
wait_for_screen "the title in English" title_shown
to_second_scene
wait_for_screen "the second scene in English" scene_shown scene2.png
keep scene2-en "$PEEK"
[ "$(differing_pixels "$GERMAN_SCENE" "$LAST_SHOT" "${CAPTION_LINE[@]}")" -ge 500 ] ||
    fail "the German caption is typed as the English one"
close_window
expect_exit 1

say "Russian, as the settings file chooses, whatever the environment asks"
settings "language = ru"
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy LC_ALL=C LANGUAGE=de
wait_for_screen "the title in Russian" title_in ru
keep title-ru "$PEEK"
to_second_scene
wait_for_screen "the second scene in Russian" scene2_in ru
keep scene2-ru "$PEEK"
[ "$(differing_pixels "$GERMAN_SCENE" "$LAST_SHOT" "${CAPTION_LINE[@]}")" -ge 500 ] ||
    fail "the Russian caption is typed as the German one"
close_window
expect_exit 1

say "the language changed on the options screen: at once, there and on the title"
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy LC_ALL=C
wait_for_screen "the title in Russian" title_in ru
press o
wait_for_screen "the options in Russian" options_in ru
for _ in 1 2 3; do press Page_Down; done # Display, Sound, Controls, Play
for _ in 1 2 3 4 5; do press Down; done # from Difficulty past Autosave, Rewind, Tally and Timer to Language
press Right                           # the system's: English under the C locale
wait_for_screen "the options in English" options_in_english
keep options-system "$PEEK"
press Right # English
press Right # German
wait_for_screen "the options in German" options_in de
keep options-de "$PEEK"
press Escape
wait_for_screen "the title in German" title_in de
keep title-de-chosen "$PEEK"
grep -q "^language = de$" "$SETTINGS" || fail "the settings file does not keep language = de: $(cat "$SETTINGS")"
click 620 440
expect_exit 0
