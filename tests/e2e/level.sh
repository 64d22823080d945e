#!/usr/bin/env bash
# --level: one level file from anywhere, played straight from launch (no title, no scenes) until it ends, and the
# exit status tells how: 0 won (by spraying the one bug of a small level, started beside it with --start, then its
# tally) or skipped with 2, 1 given up with 1; only the win is kept in the records. A file that cannot be read is
# one line and status 2, before any window opens.
source "$(dirname "$0")/lib.sh"

LEVEL="$(cd "$(dirname "$0")/../fixtures/Maps" && pwd)/OneBug.txt"

start_x

say "a level file that is missing"
GAME_ARGS=(--level "$WORK/Missing.txt")
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
expect_exit 2
[ "$(cat "$WORK/game.out")" = "$WORK/Missing.txt: cannot read the level file: No such file or directory" ] ||
    fail "expected one line about the missing file, got: $(cat "$WORK/game.out")"

# started <what>: the level is on screen at once, with nothing of the title or the story before it.
started() {
    expect_lines "Player Initialized" "Map Loaded" "Enemies Loaded"
    wait_for_screen "the level" level_frame_shown
    keep "$1" "$PEEK"
    expect_no_line "Logo Loaded"
    expect_no_line "Logo Not Loaded"
    if grep -q "^playing cutscenes" "$WORK/game.out"; then fail "a scene was played"; fi
}

say "skipped with 2"
GAME_ARGS=(--level "$LEVEL")
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
started skip
press 2 0.5
expect_exit 0

say "given up with 1"
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
started quit
press 1 0.5
expect_exit 1

[ -z "$(ls -A "$XDG_DATA_HOME")" ] || fail "a level not won wrote into the player's data folder: $(ls -A "$XDG_DATA_HOME")"

say "won by spraying the bug ahead, from a start beside it; a key takes the tally away"
GAME_ARGS=(--level "$LEVEL" --start 27.5,15.5)
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
started spray
hold Control_L
expect_match "^Tally: OneBug[.]txt "
release Control_L
leave_last_tally
expect_exit 0

written=$(cd "$XDG_DATA_HOME" && find . -type f)
[ "$written" = "./quorvane3d/records.ini" ] || fail "a level won wrote more than its record: $written"
