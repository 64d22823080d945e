#!/usr/bin/env bash
# Every data file missing: the game starts from an empty folder, reports each loader's failure, shows the title
# screen's plain background with its buttons invisible but clickable, plays black scenes with their captions and
# a first level with nothing in it, all in silence, and Exit on the title screen ends it with status 0.
source "$(dirname "$0")/lib.sh"
keep_progress_file

plain_title_shown() { [ "$(count_colour "$1" 0 0 800 600 "$TITLE_BACKGROUND")" -ge 400000 ]; }
# Without its picture the help page is black but for the keys the game writes from row 140 to row 396.
black_help_page() {
    [ "$(count_colour "$1" 0 0 800 140 black)" -ge 110000 ] && [ "$(count_colour "$1" 0 400 800 200 black)" -ge 158000 ]
}

empty="$WORK/empty"
mkdir -p "$empty"
ln -s "$GAME_FOLDER/quorvane3d" "$empty/quorvane3d"
audio="$WORK/audio.raw"

start_x
start_game "$empty" SDL_AUDIODRIVER=disk "SDL_DISKAUDIOFILE=$audio"
expect_line "Logo Not Loaded"
expect_no_line "Button image loaded"
park_pointer
wait_for_screen "the plain title screen" plain_title_shown
keep title "$PEEK"

say "the invisible Info button, and back with Escape"
click 400 440
wait_for_screen "the black help page" black_help_page
expect_line "loading failed"
keep help "$PEEK"
hold_until Escape "the plain title screen again" plain_title_shown

say "the invisible Start button: black scenes with their captions"
click 170 440
expect_lines "Images Not Loaded" "playing cutscenes 1 to 6" "displaying scene 1"
wait_for_screen "a black scene with its caption" scene_shown missing.png
keep scene-1 "$PEEK"

say "a first level with nothing in it, left with the quit key"
hold 1
skip_scenes_until "Sound Chunks NOT Loaded"
expect_match "Music NOT Loaded$"
expect_lines "Textures Not Loaded" "Player Initialized" \
    "./Maps/$FIRST_LEVEL.txt: cannot open the level file: No such file or directory; the grid keeps its cells" "Map Loaded" "Enemies Loaded"
park_pointer
wait_for_screen "the plain title screen after the level" plain_title_shown
release 1
[ "$(grep -cx "Map Loaded" "$WORK/game.out")" -eq 1 ] || fail "a level was loaded after quitting"

say "Exit, and the silence that was played"
click 620 440
expect_exit 0
size=$(stat -c %s "$audio")
[ "$size" -gt 0 ] || fail "the mixer played nothing at all"
cmp -s -n "$size" "$audio" /dev/zero || fail "the mixer played something other than silence"
say "$size bytes of silence"
