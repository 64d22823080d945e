#!/usr/bin/env bash
# SIGTERM and SIGINT, as a desktop's log-out or Ctrl-C in the terminal send them, end the game cleanly with status
# 0 wherever it is: on the title screen, in a scene, in play and on the pause screen; its window goes with it.
source "$(dirname "$0")/lib.sh"

# expect_signal_ends <signal>: sends it, and the game ends with status 0 and leaves no window behind.
expect_signal_ends() {
    local sent=$SECONDS
    kill -s "$1" "$GAME_PID"
    expect_exit 0
    say "SIG$1: ended within $((SECONDS - sent)) s"
    [ -z "$(xdotool search --name "^$WINDOW_TITLE\$" 2>/dev/null)" ] || fail "a window of the game is still there"
}

start_x

say "SIGTERM on the title screen"
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
park_pointer
wait_for_screen "the title screen" title_shown
expect_signal_ends TERM

say "SIGINT in a scene"
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
park_pointer
wait_for_screen "the title screen" title_shown
click 170 440
expect_lines "playing cutscenes 1 to 6" "displaying scene 1"
expect_signal_ends INT

say "SIGTERM in play, and on the pause screen"
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
play_to_first_level
wait_for_screen "the first level" level_frame_shown
expect_signal_ends TERM
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
play_to_first_level
wait_for_screen "the first level" level_frame_shown
hold_until Escape "the pause screen" pause_shown
expect_signal_ends TERM
