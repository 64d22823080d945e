#!/usr/bin/env bash
# No sound device: the mixer cannot open, the game says so in one line of plain words and why, then "BAD", and
# plays on in silence: the title screen, the opening scenes, a level with spraying and its pause screen, whose Exit
# button ends the campaign; Exit on the title screen then ends the game with status 0. No sound or song is
# reported on its own, as a bad file or as one that cannot play: the first line said why all are silent.
source "$(dirname "$0")/lib.sh"

start_x
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=no-such-sound-device
expect_match "^No sound device: .*no-such-sound-device.*; playing without sound\$"
[ "$CURSOR" -eq 1 ] || fail "the sound device's line is not the first: $(head -n 1 "$WORK/game.out")"
expect_line BAD
expect_match '^Logo (Not )?Loaded$'
play_to_first_level
wait_for_screen "the first level" level_frame_shown
grep -qx "Sound Chunks NOT Loaded" "$WORK/game.out" || fail "the sounds were reported loaded without a mixer"
grep -qx "Music NOT Loaded" "$WORK/game.out" || fail "the songs were reported loaded without a mixer"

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
# Every line of the run but the device's, "BAD" and the loaders' summaries is about something other than sound.
sound_lines=$(grep -vxE "BAD|(Sound Chunks|Music) NOT Loaded" "$WORK/game.out" | grep -ciE "sound|music|audio|mixer|[.](wav|ogg)") || true
[ "$sound_lines" -eq 1 ] || fail "$sound_lines lines about sound, expected the device's alone: $(cat "$WORK/game.out")"
