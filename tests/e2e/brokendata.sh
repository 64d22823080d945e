#!/usr/bin/env bash
# Broken data of every kind, in a copy of the game: level files with text, a huge number, a missing comma, codes
# that name nothing and an open border, one eaten after its bugs and one missing; pictures truncated, of the wrong size,
# empty or not pictures at all; sounds and songs that are garbage. Each is reported in one line and the game
# plays on: the title screen, the help screen, the opening scenes, the levels (walking and turning where the
# pictures are missing), the closing scenes, the dance and the credits; Exit ends it with status 0.
source "$(dirname "$0")/lib.sh"
keep_progress_file

# The shipped level with tokens changed, by their number (block x 900 + i x 30 + j); a token listed in joins
# loses the comma after it, so that it merges with the next one.
break_level() { # <from> <to> <token=value;...> <joined token>
    awk -v edits="$3" -v join="$4" '
        BEGIN {
            RS = ","
            n = split(edits, pairs, ";")
            for (p = 1; p <= n; ++p) { split(pairs[p], kv, "="); value[kv[1]] = kv[2] }
        }
        {
            token = NR - 1
            if (token in value) sub(/[^ \t\r\n].*$/, value[token])
            printf "%s%s", (NR > 1 && NR - 2 != join) ? "," : "", $0
        }' "$1" >"$2.new"
    rm -f "$2"
    mv "$2.new" "$2"
}

picture_of_size() { # <file> <width> <height>
    rm -f "$1"
    mkdir -p "$(dirname "$1")"
    convert -size "${2}x${3}" plasma:magenta-cyan "PNG32:$1"
}

truncated_picture() { # <file> <width> <height>: the first half of a picture of the size the game wants
    picture_of_size "$1.whole" "$2" "$3"
    replace "$1" head -c "$(($(stat -c %s "$1.whole") / 2))" "$1.whole"
    rm -f "$1.whole"
}

# A 16-bit stereo 44100 Hz header claiming that many bytes of samples, and those bytes that follow it.
wav_claiming() { # <claimed length as four escaped bytes, lowest first> <bytes that follow>
    printf 'RIFF\xff\xff\xff\x7fWAVEfmt \x10\x00\x00\x00\x01\x00\x02\x00\x44\xac\x00\x00\x10\xb1\x02\x00\x04\x00\x10\x00data'
    printf "$1"
    printf '%s' "$2"
}

garbage() { printf 'garbage %.0s' {1..400}; }

plain_title_shown() { [ "$(count_colour "$1" 0 0 800 150 "$TITLE_BACKGROUND")" -ge 100000 ]; }
broken_title_shown() { plain_title_shown "$1" && button_shown Info 300 "$1" && button_shown Exit 520 "$1"; }
# Black but for the keys the game writes over where the page would be.
help_without_page() { button_at Resume 300 475 "$1" && [ "$(count_colour "$1" 0 0 800 470 black)" -ge 350000 ]; }
bare_level_shown() { # the crosshair and the numbers, with no HUD bar and no can
    [ "$(count_colour "$1" 395 295 7 7 "$RED")" -ge 30 ] &&
        [ "$(count_colour "$1" "${HEALTH_BOX[@]}" "$GREEN")" -ge 100 ] &&
        [ "$(count_colour "$1" 0 "$HUD_TOP" 800 50 black)" -ge 39000 ]
}

broken=$(copy_game broken)
# The first level's values broken one by one, the second eaten, the last missing; any between them stay whole.
break_level "$GAME_FOLDER/Maps/$FIRST_LEVEL.txt" "$broken/Maps/$FIRST_LEVEL.txt" \
    "910=abc;796=99999999999;1784=0;1785=0;1786=0;1515=999;825=-5;3524=70000;2562=77" 2879
# The second level's file eaten after its bugs: its ceiling is text, and the level is played with the ceiling kept.
eaten_level() { # <from>
    awk 'BEGIN { RS = "," } NR <= 2700 { printf "%s,", $0 }' "$1"
    printf 'this level file was eaten by a bug %.0s' {1..100}
}
replace "$broken/Maps/$SECOND_LEVEL.txt" eaten_level "$GAME_FOLDER/Maps/$SECOND_LEVEL.txt"
rm -f "$broken/Maps/$LAST_LEVEL.txt"
truncated_picture "$broken/Textures/Walls/dorvWall.png" 64 64
picture_of_size "$broken/Textures/Floors/ground.png" 32 32
replace "$broken/Textures/Walls/computer.png" echo "not a picture"
replace "$broken/Textures/Enemies/Cock.png" true
picture_of_size "$broken/Textures/UI/raid.png" 100 100
truncated_picture "$broken/Textures/UI/brinmoorui.png" 800 150
replace "$broken/Textures/UI/Start.png" echo "not a button"
picture_of_size "$broken/Textures/UI/HelpMenu.png" 400 300
picture_of_size "$broken/Textures/quorvane.png" 1000 1000
truncated_picture "$broken/scenes/scene2.png" 800 400
picture_of_size "$broken/scenes/scene4.png" 400 200
replace "$broken/scenes/dancing/5dance.png" echo "not a dance"
picture_of_size "$broken/scenes/credits/TunesPage.png" 640 480
replace "$broken/sound/rap.wav" garbage
replace "$broken/sound/Absent.wav" printf RIFF
replace "$broken/sound/WHY.wav" wav_claiming '\x00\x00\x00\x00' ""
replace "$broken/sound/Spider.wav" wav_claiming '\x00\x00\x00\x7f' 0123456789
replace "$broken/Music/Dorv.ogg" garbage
replace "$broken/Music/Quorvanefeld.ogg" echo "not a song"
# The title's song is not shipped here, and a WAV under the design's name stands in for it.
rm -f "$broken/Music/CallMe8bit.ogg"
replace "$broken/Music/CallMe8bit.wav" wav_claiming '\x00\x00\x00\x7f' 0123456789

start_x
start_game "$broken" SDL_AUDIODRIVER=dummy
expect_lines "Textures/quorvane.png: 1000x1000 pixels, expected at most 800x600" "Logo Not Loaded"
# Info, Exit, Continue, Load, Levels and Options load; Start's picture is text.
[ "$(grep -cx "Button image loaded" "$WORK/game.out")" -eq 6 ] || fail "a button picture that is text was loaded"
park_pointer
wait_for_screen "the title screen without its picture and its Start button" broken_title_shown
keep title "$PEEK"

say "the help screen without its page"
click 400 440
wait_for_screen "the help screen without its page" help_without_page
expect_lines "Button image loaded" "Textures/UI/HelpMenu.png: 400x300 pixels, expected 800x600" "loading failed"
keep help "$PEEK"
hold_until Escape "the title screen again" broken_title_shown

say "the invisible Start button, and the opening scenes"
click 170 440
expect_lines "scenes/scene4.png: 400x200 pixels, expected 800x400 to 800x600" "Images Not Loaded" \
    "playing cutscenes 1 to 6" "displaying scene 1"
skip_scenes_until "displaying scene 3"
wait_for_screen "a scene whose picture is broken, with its caption" scene_shown missing.png
keep scene-3 "$PEEK"
skip_scenes_until "Sound Chunks NOT Loaded"
expect_lines "Music/Dorv.ogg: not an Ogg Vorbis file" "Music/Quorvanefeld.ogg: not an Ogg Vorbis file"
expect_match "Music NOT Loaded$"
expect_lines "Textures/Floors/ground.png: 32x32 pixels, expected 64x64" \
    "Textures/UI/raid.png: 100x100 pixels, expected 366x342" "Textures Not Loaded" "Player Initialized" \
    "./Maps/$FIRST_LEVEL.txt: token 796 (floor of cell 26,16) is out of range; the cell keeps its value" \
    "./Maps/$FIRST_LEVEL.txt: token 910 (wall of cell 0,10) holds no number; the cell keeps its value" "Map Loaded" \
    "./Maps/$FIRST_LEVEL.txt: enemy code 77 of cell 25,12 names no enemy, boss or pickup; nothing is placed there" \
    "Enemies Loaded"

say "the first level, with black walls where pictures are missing and the border open behind"
wait_for_screen "the first level without its HUD bar and its can" bare_level_shown
keep level-1 "$PEEK"
expect_view_change walking w 0.7
expect_view_change turning-round Left 1.2
expect_view_change walking-back w 1.5

say "the skip key, pressed once in each level"
skip_level "./Maps/$SECOND_LEVEL.txt: token 2700 (ceiling of cell 0,0) holds no number; the cell keeps its value" \
    "Map Loaded" "Enemies Loaded"
for _ in "${LEVELS[@]:2:${#LEVELS[@]}-3}"; do skip_level "Map Loaded" "Enemies Loaded"; done
skip_level "./Maps/$LAST_LEVEL.txt: cannot open the level file: No such file or directory; the grid keeps its cells" "Map Loaded" "Enemies Loaded"
skip_level "playing cutscenes 7 to 19"

say "the closing scenes, the dance and the credits, with pictures missing"
expect_lines "Dancing Dorv " "scenes/dancing/5dance.png" "big failed" "drawing frame 29" "Playing credits " \
    "scenes/credits/TunesPage.png: 640x480 pixels, expected 800x600" "big error" displaying displaying displaying \
    displaying

say "back at the title, and Exit"
wait_for_screen "the title screen after the campaign" broken_title_shown
click 620 440
expect_exit 0
