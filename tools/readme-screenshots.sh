#!/usr/bin/env bash
# Makes the README's screenshot (the build target readme-screenshots): the built game under Xvfb, on an 800 x 600
# screen with openbox, its random draws fixed by QUORVANE_RANDOM_SEED, walked by key presses to the first level,
# whose picture F12 saves as the game draws it; that file becomes docs/level-one.png. It borrows the end-to-end
# runs' kit (tests/e2e/lib.sh) for the X server, the input and the checks of the screen.
#
#   tools/readme-screenshots.sh <game folder> <work folder> <docs folder>
set -euo pipefail
DOCS=$(cd "$3" && pwd)
set -- "$1" "$2" true # the kit's third argument, a tool that closes windows, is not needed here
source "$(dirname "$0")/../tests/e2e/lib.sh"

# The picture is taken once the bugs' first shots have struck (the health number has changed) and while no shot
# is in flight (no pixel of the rim colour of a shot's picture in the view), and taken again until the saved
# file shows it so.
SHOT_RIM="rgb(255,94,69)"

saved_file() { sed -n "${CURSOR}p" "$WORK/game.out" | sed -E 's/^Screenshot saved: (.*)$/\1/'; }
shots_in_flight() { # <shot>: how many pixels of the view have a shot's rim colour
    convert "$1" -crop "${VIEW[2]}x${VIEW[3]}+${VIEW[0]}+${VIEW[1]}" +repage -fuzz 6% -fill black +opaque "$SHOT_RIM" \
        -fill white -opaque "$SHOT_RIM" -precision 16 -format '%[fx:round(mean * w * h)]' info:
}
no_shot_in_flight() { [ "$(shots_in_flight "$1")" -eq 0 ]; }
health_changed() { [ "$(differing_pixels "$WORK/level-start.png" "$1" "${HEALTH_BOX[@]}")" -gt 0 ]; }
ready() { level_frame_shown "$1" && health_changed "$1" && no_shot_in_flight "$1"; }

start_x
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy QUORVANE_RANDOM_SEED=1
play_to_first_level
wait_for_screen "the first level" level_frame_shown
cp "$PEEK" "$WORK/level-start.png"
deadline=$((SECONDS + WAIT_SECONDS))
while :; do
    [ "$SECONDS" -lt "$deadline" ] || fail "no picture of the level without shots in flight within ${WAIT_SECONDS}s"
    wait_for_screen "the level after the first shots, none in flight" ready
    xdotool key F12
    expect_match '^Screenshot saved: '
    ready "$(saved_file)" && break
done
cp "$(saved_file)" "$DOCS/level-one.png"
keep level-one "$DOCS/level-one.png"
say "wrote $DOCS/level-one.png"
kill -TERM "$GAME_PID"
expect_exit 0
