#!/usr/bin/env bash
# No sound device: the mixer cannot open, the game says so in plain words and why, then "BAD", and plays on in
# silence: the title screen, the opening scenes, a level with spraying and its pause screen, whose Exit button
# ends the campaign; Exit on the title screen then ends the game with status 0. A song is reported as one that
# cannot play for want of the device, never as a bad file.
source "$(dirname "$0")/lib.sh"

NO_DEVICE="cannot play without a sound device"

start_x
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=no-such-sound-device
expect_match "^No sound device: .*no-such-sound-device.*; playing without sound\$"
[ "$CURSOR" -eq 1 ] || fail "the sound device's line is not the first: $(head -n 1 "$WORK/game.out")"
expect_line BAD
expect_match '^Logo (Not )?Loaded$'
expect_match "^Music/CallMe8bit[.][a-z0-9]+: $NO_DEVICE\$"
play_to_first_level
wait_for_screen "the first level" level_frame_shown
grep -qx "Sound Chunks NOT Loaded" "$WORK/game.out" || fail "the sounds were reported loaded without a mixer"
grep -qxE "Music/[A-Za-z0-9]+[.][a-z0-9]+: $NO_DEVICE" "$WORK/game.out" || fail "the level songs were not said to want a device"
grep -qx "Music NOT Loaded" "$WORK/game.out" || fail "the songs were reported loaded without a mixer"
if grep -q "Unrecognized audio format" "$WORK/game.out"; then fail "a song's file was blamed for the missing device"; fi

say "spraying in silence"
hold_until ctrl "the spray's mist" gun_spraying
keep level-1-spraying "$PEEK"
wait_for_screen "the spray can back at rest" gun_at_rest
expect_level_frame "$PEEK"

say "the pause screen's Exit button"
hold_until Escape "the pause screen" pause_shown
keep pause "$PEEK"
click 650 440
wait_for_screen "the title screen after Exit on the pause screen" title_shown
[ "$(grep -cx "Map Loaded" "$WORK/game.out")" -eq 1 ] || fail "a level was loaded after Exit on the pause screen"

say "Exit"
click 620 440
expect_exit 0
