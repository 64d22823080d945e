#!/usr/bin/env bash
# Dying in a level: a copy of the game whose first level puts the player in front of a swarm of wasps. The
# game-over scenes play with their pictures and captions, the rest of the campaign is skipped, the title screen
# comes back, and Exit ends the game with status 0.
source "$(dirname "$0")/lib.sh"

deadly=$(copy_game deadly)
write_level "$deadly/Maps/$FIRST_LEVEL.txt" 9 "$RING ? 1 : 0" "i >= 10 && i <= 20 && j >= 5 && j <= 25 ? 6 : 0" 2

start_x
start_game "$deadly" SDL_AUDIODRIVER=dummy
play_to_first_level

say "the player dies"
expect_lines "playing cutscenes 20 to 33" "displaying scene 20"
wait_for_screen "the first game-over scene with its caption" scene_shown gameover1.png
keep game-over-1 "$PEEK"
expect_lines "displaying scene 21" "displaying scene 22" "displaying scene 23"
wait_for_screen "the crumbling computer with its caption" scene_shown gameover4.png gameover4_2.png \
    gameover4_3.png gameover4_4.png gameover4_5.png gameover4_6.png gameover4_7.png gameover4_8.png \
    gameover4_9.png gameover4_10.png
keep game-over-4 "$PEEK"
expect_line "displaying scene 33"

say "back at the title, and Exit"
wait_for_screen "the title screen after the game-over scenes" title_shown
keep title-after-game-over "$PEEK"
expect_no_line "playing cutscenes 7 to 19"
[ "$(grep -cx "Map Loaded" "$WORK/game.out")" -eq 1 ] || fail "a level was loaded after the player died"
click 620 440
expect_exit 0
