#!/usr/bin/env bash
# The buttons of the title, help and pause screens without a mouse: the arrow keys show a focus frame and move it,
# Return clicks the framed button, Escape goes back where the screen has a back. Until an arrow is pressed the
# screens show no frame at all. (A controller's D-pad, stick and A and B buttons reach the screens as these same
# keys; a virtual controller cannot be attached to the game from outside, so the unit tests drive those.)
source "$(dirname "$0")/lib.sh"
keep_progress_file

FRAME="rgb(255,236,90)"
# framed <x> <y> <shot>: the frame's bright lines round the button whose upper left corner is at x, y (200 x 80
# pictures: the lines run 4 and 5 pixels outside it).
framed() {
    [ "$(count_colour "$3" "$(($1 - 6))" "$(($2 - 6))" 212 92 "$FRAME")" -ge 400 ]
}
no_frame() { [ "$(count_colour "$1" 0 0 800 600 "$FRAME")" -eq 0 ]; }
help_shown() { button_at Resume 300 475 "$1"; }

start_x
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
park_pointer
wait_for_screen "the title screen" title_shown
keep title "$PEEK"
no_frame "$PEEK" || fail "a frame on the title before any key"

say "the title: an arrow shows the frame on Start, the next moves it to Info"
press Right
wait_for_screen "the frame on Start" framed 70 400
keep title-start "$PEEK"
press Right
wait_for_screen "the frame on Info" framed 300 400
keep title-info "$PEEK"

say "Return opens the help page; Return shows its frame on Resume, and again clicks it"
press Return
wait_for_screen "the help page" help_shown
no_frame "$PEEK" || fail "a frame on the help page before any key"
press Return
wait_for_screen "the frame on Resume" framed 300 475
keep help-resume "$PEEK"
press Return
wait_for_screen "the title again" title_shown

say "the title: Right to Exit, and Return ends the game"
press Right
wait_for_screen "the frame on Exit" framed 520 400
press Return
expect_exit 0

say "the pause screen, over a single level"
GAME_ARGS=(--level "$(cd "$(dirname "$0")/../fixtures/Maps" && pwd)/OneBug.txt")
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
wait_for_screen "the level" level_frame_shown
hold_until Escape "the pause screen" pause_shown
no_frame "$PEEK" || fail "a frame on the pause screen before any key"
press Down
wait_for_screen "the frame on Resume" framed 50 400
press Right
wait_for_screen "the frame on Info" framed 325 400
keep pause-info "$PEEK"
press Return
wait_for_screen "the help page over the pause screen" help_shown
hold_until Escape "the pause screen after Escape on the help page" pause_shown
framed 325 400 "$PEEK" || fail "the pause screen lost its focus on Info"
press Left
wait_for_screen "the frame on Resume" framed 50 400
press Left
wait_for_screen "the frame round to Load, the last in reading order" framed 535 500
press Left
wait_for_screen "the frame on Options" framed 345 500
press Left
wait_for_screen "the frame on Save" framed 155 500
press Left
wait_for_screen "the frame back to Exit" framed 550 400
keep pause-exit "$PEEK"
press Return
expect_exit 1
