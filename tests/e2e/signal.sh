#!/usr/bin/env bash
# SIGTERM and SIGINT, as a desktop's log-out or Ctrl-C in the terminal send them, and SIGHUP, as a closed terminal
# sends it, end the game cleanly with status 0 wherever it is: on the title screen, in a scene, in play, on the
# pause screen and on the options screen, whose change is saved on the way out; its window goes with it.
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

say "SIGHUP on the title screen"
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
park_pointer
wait_for_screen "the title screen" title_shown
expect_signal_ends HUP

say "SIGHUP on the options screen, after a change there"
SETTINGS="$XDG_CONFIG_HOME/quorvane3d/settings.ini"
rm -f "$SETTINGS"
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
park_pointer
wait_for_screen "the title screen" title_shown
press o
wait_for_screen "the options screen" options_shown
press Right # the first row: the display mode, a window from full screen
wait_until "a window" "$WAIT_SECONDS" windowed
expect_signal_ends HUP
[ -f "$SETTINGS" ] || fail "the change on the options screen was not saved"
grep -qx "display = window" "$SETTINGS" || fail "display = window not saved: $(cat "$SETTINGS")"
rm -f "$SETTINGS"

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
