#!/usr/bin/env bash
# Demos: a level played with real keys and recorded by --record, then played back by --playdemo in a window of
# another size at another picture rate, and by --timedemo, each ending as recorded (the same "Demo level end:" line,
# status 0). A demo whose level file changed since is refused with one line and status 2. A recording that cannot
# begin leaves the player's earlier demo as it was; one killed in the campaign's second level leaves the demo of
# the first level's end and the ticks since in a hidden file beside it, and one ended by SIGTERM keeps the second
# level as far as it was played: each plays back.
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

# The player's demo is never lost to a recording that cannot begin: a level file or data folder mistyped leaves it
# as it was (once it was left as a 48-byte header).
KEEP="$WORK/keep.demo"
echo "the player's earlier demo" >"$KEEP"
for mistake in "--level $WORK/typo.txt" "--data $WORK/nonexistent"; do
    (cd "$GAME_FOLDER" && env -u DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        ./quorvane3d --record "$KEEP" $mistake >"$WORK/mistake.out" 2>&1) && fail "$mistake: the game started"
    [ "$(cat "$KEEP")" = "the player's earlier demo" ] || fail "$mistake: the earlier demo was changed"
done
say "a mistyped level file or data folder leaves the earlier demo as it was"

# record_campaign_into_second_level: the campaign recorded into $KEEP, its first level won by the skip key, and
# a second of the second level played.
record_campaign_into_second_level() {
    GAME_ARGS=(--record "$KEEP")
    start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
    play_to_first_level
    wait_for_screen "the first level" level_frame_shown
    skip_level "Map Loaded" "Enemies Loaded"
    FIRST_END=$(grep "^Demo level end: $FIRST_LEVEL " "$WORK/game.out")
    wait_for_screen "the second level" level_frame_shown
    hold Left
    sleep 1
    release Left
}

# expect_playback <demo> <status> <line>...: --timedemo plays the demo to that status, printing those lines.
expect_playback() {
    local demo=$1 status=$2 line
    shift 2
    GAME_ARGS=(--timedemo "$demo" --window)
    start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
    expect_exit "$status"
    for line in "$@"; do grep -qxF -- "$line" "$WORK/game.out" || fail "no \"$line\" in $(grep ^Demo "$WORK/game.out")"; done
}

say "SIGKILL in the second level of a recording"
record_campaign_into_second_level
kill -KILL "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true
GAME_PID=""
hidden=$(find "$WORK" -maxdepth 1 -name '.keep.demo.??????')
[ -n "$hidden" ] || fail "no hidden file beside the demo"
mv "$hidden" "$WORK/since.demo"
expect_playback "$KEEP" 0 "$FIRST_END"
grep -q "^Demo level end: $SECOND_LEVEL " "$WORK/game.out" && fail "the demo holds more than the first level"
say "the demo plays to the first level's end"
expect_playback "$WORK/since.demo" 0 "$FIRST_END"
grep -q "^Demo recording stops at tick [0-9]* of $SECOND_LEVEL\$" "$WORK/game.out" ||
    fail "the ticks since did not play: $(grep ^Demo "$WORK/game.out")"
say "and the hidden file beside it plays the ticks of the second level since"

say "SIGTERM in the second level of a recording"
record_campaign_into_second_level
kill -TERM "$GAME_PID"
expect_exit 0
expect_playback "$KEEP" 0 "$FIRST_END"
grep -q "^Demo recording stops at tick [0-9]* of $SECOND_LEVEL\$" "$WORK/game.out" ||
    fail "the second level was not kept: $(grep ^Demo "$WORK/game.out")"
[ -z "$(find "$WORK" -maxdepth 1 -name '.keep.demo.??????')" ] || fail "a hidden file was left beside the demo"
say "the demo holds the first level and the second as far as it was played"
