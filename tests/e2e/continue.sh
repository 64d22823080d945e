#!/usr/bin/env bash
# Continue, as a player uses it: Start, the opening scenes skipped by key, a few sprays in the first level, the
# skip key once, the give-up key in the second level, Exit. Started again, the title offers Continue, and the key
# C plays the second level at once, without the opening scenes, with the ammunition carried into it.
source "$(dirname "$0")/lib.sh"
keep_progress_file

PROGRESS="$XDG_DATA_HOME/quorvane3d/progress.ini"

continue_shown() { button_at Continue 35 495 "$1"; }                 # <shot>
title_with_continue() { title_shown "$1" && continue_shown "$1"; }
title_without_continue() { title_shown "$1" && ! continue_shown "$1"; }
saved() { sed -n "s/^$1 = //p" "$PROGRESS"; }                        # <key>: its value in the progress file
# The ammunition printed on the HUD is the same number as in the shot given.
same_ammunition() { [ "$(differing_pixels "$1" "$2" "${AMMO_BOX[@]}")" -eq 0 ]; } # <shot> <shot>

start_x
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
park_pointer
wait_for_screen "the title screen, nothing to continue" title_without_continue
keep title-first-start "$PEEK"
play_to_first_level
wait_for_screen "the first level" level_frame_shown
keep level-1 "$PEEK"
LEVEL_1_START=$LAST_SHOT
[ "$(saved level)" = "$FIRST_LEVEL" ] || fail "the first level's start was not saved: $(cat "$PROGRESS" 2>/dev/null)"

say "a few sprays in the first level"
for spray in 1 2 3; do
    hold_until ctrl "the spray's mist" gun_spraying
    wait_for_screen "the spray can back at rest" gun_at_rest
done
keep level-1-sprayed "$PEEK"

say "the skip key once, then the second level"
hold 2
expect_lines "Map Loaded" "Enemies Loaded"
release 2
sleep "$KEY_UP_SECONDS"
wait_for_screen "the second level" level_frame_shown
keep level-2 "$PEEK"
LEVEL_2_START=$LAST_SHOT
CARRIED=$(saved ammo)
say "saved: level $(saved level), ammo $CARRIED, direction $(saved direction), plane $(saved plane)"
[ "$(saved level)" = "$SECOND_LEVEL" ] || fail "the second level's start was not saved: $(cat "$PROGRESS")"
[ "$CARRIED" -lt 100 ] || fail "the sprays did not show in the saved ammunition: $CARRIED"
! same_ammunition "$LEVEL_1_START" "$LEVEL_2_START" || fail "the HUD shows the full can in the second level"

say "giving up in the second level, and Exit"
hold 1
wait_for_screen "the title screen with Continue" title_with_continue
release 1
keep title-after-giving-up "$PEEK"
click 620 440
expect_exit 0
[ "$(saved level)" = "$SECOND_LEVEL" ] && [ "$(saved ammo)" = "$CARRIED" ] || fail "giving up changed the file: $(cat "$PROGRESS")"

say "started again: Continue with the key C"
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
park_pointer
wait_for_screen "the title screen with Continue" title_with_continue
keep title-second-start "$PEEK"
press c
expect_lines "Continuing at $SECOND_LEVEL" "Player Initialized" "Map Loaded" "Enemies Loaded"
wait_for_screen "the second level" level_frame_shown
keep level-2-continued "$PEEK"
expect_level_frame "$LAST_SHOT"
same_ammunition "$LEVEL_2_START" "$LAST_SHOT" || fail "the HUD's ammunition is not the $CARRIED carried, in $LAST_SHOT"
expect_no_line "playing cutscenes 1 to 6"
[ "$(grep -cx "Map Loaded" "$WORK/game.out")" -eq 1 ] || fail "another level was loaded before the second"

say "giving up again, and Exit"
hold 1
wait_for_screen "the title screen with Continue" title_with_continue
release 1
click 620 440
expect_exit 0
