#!/usr/bin/env bash
# Another window brought to the front during play (as Alt+Tab or a click elsewhere does) pauses the game: the
# pause screen opens with the pointer free. A click on Resume brings the game back and play goes on.
source "$(dirname "$0")/lib.sh"

start_x
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
play_to_first_level
wait_for_screen "the first level" level_frame_shown

say "another window to the front"
xmessage -name another -geometry +250+20 "another program" &
OTHER_PID=$!
xdotool windowactivate --sync "$(xdotool search --sync --classname '^another$' | head -n 1)"
wait_for_screen "the pause screen" pause_shown
keep pause "$PEEK"
expect_no_line "playing cutscenes 20 to 33"

say "Resume"
click 150 440
wait_for_screen "the level after Resume" level_frame_shown
keep level-1-resumed "$PEEK"
expect_view_change walking w 0.7
kill "$OTHER_PID"

say "1 to the title, and Exit"
hold_until 1 "the title screen" title_shown
click 620 440
expect_exit 0
