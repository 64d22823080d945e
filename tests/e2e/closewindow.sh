#!/usr/bin/env bash
# Closing the window, as the close button of a window manager asks it to: during a scene and during play the
# game ends at once with status 1; on the title screen, and on the help page opened from it, it leaves as Exit
# does, with status 0. When the X server itself goes away (the session ended), the game says so in one line and
# ends with status 1 at once, rather than waiting for ever on a display that is gone.
source "$(dirname "$0")/lib.sh"

start_x

say "closing the window on the title screen"
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
park_pointer
wait_for_screen "the title screen" title_shown
close_window
expect_exit 0

say "closing the window on the help page opened from the title"
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
park_pointer
wait_for_screen "the title screen" title_shown
click 400 440
wait_for_screen "the help screen" button_at Resume 300 475
close_window
expect_exit 0

say "closing the window during a scene"
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
park_pointer
wait_for_screen "the title screen" title_shown
click 170 440
expect_lines "playing cutscenes 1 to 6" "displaying scene 1"
close_window
expect_exit 1
expect_no_line "displaying scene 3"

say "closing the window during play"
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
play_to_first_level
wait_for_screen "the first level" level_frame_shown
close_window
expect_exit 1

say "the X server going away under the title screen"
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
park_pointer
wait_for_screen "the title screen" title_shown
stop_x
expect_exit 1
expect_line "The display has gone away: the game ends"
