#!/usr/bin/env bash
# F12 on a 1920 x 1080 desktop: each press writes the game's 800 x 600 picture as a PNG file into the player's data
# folder and names it on standard output; the file holds what the screen shows. F12 is no key of the game's: a
# scene goes on as before. A data folder that cannot be written gives one line and the game goes on.
RUN_SCREEN=1920x1080
source "$(dirname "$0")/lib.sh"

SCREENSHOTS="$XDG_DATA_HOME/quorvane3d/screenshots"
SAVED_LINE='^Screenshot saved: (.*)$'

# saved_file: the file named by the last "Screenshot saved" line matched.
saved_file() { sed -n "${CURSOR}p" "$WORK/game.out" | sed -E "s/$SAVED_LINE/\\1/"; }

# expect_screenshot_of <what>: presses F12 with the screen as it is in $PEEK and compares the file with it.
expect_screenshot_of() {
    local file
    xdotool key F12
    expect_match "$SAVED_LINE"
    file=$(saved_file)
    [ "$(dirname "$file")" = "$SCREENSHOTS" ] || fail "the screenshot $file is not in $SCREENSHOTS"
    [ "$(identify -format '%w %h' "$file")" = "800 600" ] || fail "the screenshot $file is not 800 x 600"
    keep "$1-screenshot" "$file"
    say "$1: $file"
}

start_x
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
park_pointer
wait_for_screen "the title screen" title_shown

say "F12 on the title screen"
peek
expect_screenshot_of title
[ "$(differing_pixels "$PEEK" "$LAST_SHOT" 0 0 800 600)" -eq 0 ] || fail "the screenshot differs from the screen"

say "F12 twice in a scene: two files, and the scene goes on"
click 170 440
expect_lines "playing cutscenes 1 to 6" "displaying scene 1"
wait_for_screen "the first scene" scene_shown scene1open.png scene1close.png
expect_screenshot_of scene-first
expect_screenshot_of scene-second
[ "$(find "$SCREENSHOTS" -type f | wc -l)" -eq 3 ] || fail "not three files in $SCREENSHOTS: $(ls -A "$SCREENSHOTS")"
scene_shown scene1open.png scene1close.png "$LAST_SHOT" || fail "the scene's screenshot does not show the scene"
sleep 1
expect_no_line "displaying scene 3"

say "a data folder that cannot be written"
close_window
expect_exit 1
export XDG_DATA_HOME="$WORK/not-a-folder/data"
touch "$WORK/not-a-folder"
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
park_pointer
wait_for_screen "the title screen" title_shown
xdotool key F12
expect_match "^Screenshot not saved: $WORK/not-a-folder/data/quorvane3d/screenshots: "
xdotool key F12
expect_match "^Screenshot not saved: "
wait_for_screen "the title screen still" title_shown
click 620 440
expect_exit 0
