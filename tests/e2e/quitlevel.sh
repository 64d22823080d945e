#!/usr/bin/env bash
# Giving up: the quit key `1` in the first level ends the campaign at once, without the game-over scenes; the
# title screen comes back, and Exit ends the game with status 0.
source "$(dirname "$0")/lib.sh"

start_x
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
play_to_first_level
wait_for_screen "the first level" level_frame_shown
keep level-1 "$PEEK"

say "the quit key"
hold 1
wait_for_screen "the title screen after quitting" title_shown
release 1
keep title-after-quitting "$PEEK"
expect_no_line "playing cutscenes 20 to 33"
expect_no_line "playing cutscenes 7 to 19"
[ "$(grep -cx "Map Loaded" "$WORK/game.out")" -eq 1 ] || fail "a level was loaded after quitting"

say "Exit"
click 620 440
expect_exit 0
