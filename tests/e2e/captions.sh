#!/usr/bin/env bash
# Captions in play: a cockroach five cells to the player's right fires at once and every 87 frames. With captions
# for everything its shot shows on a dark band above the HUD bar; with captions off the same moments show none.
source "$(dirname "$0")/lib.sh"

LEVEL="$WORK/Side.txt"
# The player starts at (28, 15) looking towards smaller i; his right is larger j.
write_level "$LEVEL" 9 "$RING ? 1 : 0" "i == 28 && j == 20 ? 1 : 0" 2
BAND=(0 330 800 "$((HUD_TOP - 330))") # where three lines of large captions could stand, above the HUD bar
BAND_COLOUR="rgb(16,16,16)"
WHITE="rgb(255,255,255)"

band_shown() { # <shot>
    [ "$(count_colour "$1" "${BAND[@]}" "$BAND_COLOUR")" -ge 2000 ] && [ "$(count_colour "$1" "${BAND[@]}" "$WHITE")" -ge 200 ]
}
no_band() { [ "$(count_colour "$1" "${BAND[@]}" "$BAND_COLOUR")" -eq 0 ]; }

# play_with <captions>: the level with the settings file saying so, started and on screen.
play_with() {
    printf 'captions = %s\n' "$1" >"$WORK/settings.ini"
    GAME_ARGS=(--level "$LEVEL" --config "$WORK/settings.ini")
    start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
    expect_lines "Player Initialized" "Map Loaded" "Enemies Loaded"
    wait_for_screen "the level" hud_shown
}

start_x

say "captions = all: the shot from the right is captioned above the HUD"
play_with all
wait_for_screen "a caption band above the HUD" band_shown
keep captions-all "$PEEK"
hud_shown "$LAST_SHOT" || fail "the caption band covers the HUD bar, in $LAST_SHOT"
# The band stays clear of the middle of the view, where the crosshair is.
expect_colour_count "the crosshair" 30 "$LAST_SHOT" 395 295 7 7 "$RED"
press 1 0.5
expect_exit 1

say "captions = off: the same moments show no band"
play_with off
for moment in 1 2 3 4 5 6; do
    peek
    no_band "$PEEK" || { keep captions-off "$PEEK"; fail "a caption band with captions off, in $LAST_SHOT"; }
    sleep 0.5
done
keep captions-off "$PEEK"
press 1 0.5
expect_exit 1
