#!/usr/bin/env bash
# Makes the README's screenshot of the widescreen view (the build target readme-screenshots, after the first one):
# the built game under Xvfb on a 1920 x 1080 screen with openbox, with aspect = screen and resolution = native, its
# random draws fixed by QUORVANE_RANDOM_SEED, straight into the first level; F12 saves the frame as drawn, which
# becomes docs/widescreen.png. It borrows the end-to-end runs' kit (tests/e2e/lib.sh) for the X server and input.
#
#   tools/readme-widescreen.sh <game folder> <work folder> <docs folder>
set -euo pipefail
DOCS=$(cd "$3" && pwd)
set -- "$1" "$2" true # the kit's third argument, a tool that closes windows, is not needed here
RUN_SCREEN=1920x1080
source "$(dirname "$0")/../tests/e2e/lib.sh"

mkdir -p "$XDG_CONFIG_HOME/quorvane3d"
printf 'aspect = screen\nresolution = native\n' >"$XDG_CONFIG_HOME/quorvane3d/settings.ini"
start_x
GAME_ARGS=(--level "$GAME_FOLDER/Maps/$FIRST_LEVEL.txt")
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy QUORVANE_RANDOM_SEED=1
expect_lines "Player Initialized" "Map Loaded" "Enemies Loaded"
sleep 2 # the bugs have turned to face the player and fired their first shots
xdotool key F12
expect_match '^Screenshot saved: '
file=$(sed -n "${CURSOR}p" "$WORK/game.out" | sed -E 's/^Screenshot saved: (.*)$/\1/')
[ "$(identify -format '%w %h' "$file")" = "1920 1080" ] || fail "the frame $file is not 1920 x 1080"
cp "$file" "$DOCS/widescreen.png"
keep widescreen "$DOCS/widescreen.png"
say "wrote $DOCS/widescreen.png"
kill -TERM "$GAME_PID"
expect_exit 0
