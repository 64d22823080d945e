#!/usr/bin/env bash
# Demos: a level played with real keys and recorded by --record, then played back by --playdemo in a window of
# another size at another picture rate, and by --timedemo, each ending as recorded (the same "Demo level end:" line,
# status 0). A demo whose level file changed since is refused with one line and status 2.
RUN_SCREEN=1920x1080 # room for the playback's window of twice the picture's size
source "$(dirname "$0")/lib.sh"

LEVEL="$(cd "$(dirname "$0")/../fixtures/Maps" && pwd)/OneBug.txt"
DEMO="$WORK/onebug.demo"

start_x

say "recording"
GAME_ARGS=(--level "$LEVEL" --record "$DEMO")
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
expect_lines "Player Initialized" "Map Loaded" "Enemies Loaded"
wait_for_screen "the level" level_frame_shown
hold Left
sleep 0.6
release Left
hold Up
sleep 0.5
release Up
hold Control_L
sleep 0.7
release Control_L
press 1 0.3
expect_exit 1
recorded=$(grep "^Demo level end: OneBug.txt tick " "$WORK/game.out") || fail "no end line was printed"
say "recorded: $recorded"

# replay <what> <arguments...>: the demo played back ends with the recorded line and status 0.
replay() {
    local what=$1
    shift
    say "$what"
    GAME_ARGS=("$@")
    start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
    expect_exit 0
    [ "$(grep "^Demo level end:" "$WORK/game.out")" = "$recorded" ] ||
        fail "$what ended otherwise: $(grep "^Demo" "$WORK/game.out")"
}

printf 'display = window\nwindow_scale = 2\nmax_fps = 144\n' >"$WORK/other.ini"
replay "played back in a larger window at 144 pictures a second" --playdemo "$DEMO" --level "$LEVEL" \
    --config "$WORK/other.ini"
replay "timed" --timedemo "$DEMO" --level "$LEVEL" --window
grep -Eq "^Timedemo: [0-9]+ ticks, [0-9]+ pictures in [0-9.]+ s, [0-9.]+ fps$" "$WORK/game.out" ||
    fail "no Timedemo line: $(cat "$WORK/game.out")"

say "the level file changed since"
sed '1s/^9,/8,/' "$LEVEL" >"$WORK/OneBug.txt"
GAME_ARGS=(--playdemo "$DEMO" --level "$WORK/OneBug.txt" --window)
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
expect_exit 2
grep -q "^$DEMO: level OneBug.txt: .* is not the level file it was recorded on$" "$WORK/game.out" ||
    fail "expected one line about the level file: $(cat "$WORK/game.out")"
