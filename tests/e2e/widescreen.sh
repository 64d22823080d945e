#!/usr/bin/env bash
# The widescreen view at the screen's own resolution (aspect = screen, resolution = native) in fullscreen on a
# 1920 x 1080 desktop: the title keeps its 4:3 place between black bars; in play the view reaches both edges of
# the screen, and F12 saves the frame as drawn, 1920 x 1080, whose neighbouring columns differ as a picture drawn
# column by column at that width does, where an 800-column picture enlarged repeats most of its columns.
RUN_SCREEN=1920x1080
source "$(dirname "$0")/lib.sh"

SCREENSHOTS="$XDG_DATA_HOME/quorvane3d/screenshots"
SAVED_LINE='^Screenshot saved: (.*)$'
VIEW_ROWS=780 # of the 1080: above the HUD bar (its top row is 810), below the frame's top row

mkdir -p "$XDG_CONFIG_HOME/quorvane3d"
printf 'aspect = screen\nresolution = native\n' >"$XDG_CONFIG_HOME/quorvane3d/settings.ini"

# column_repeats <png> <rows>: in how many thousandths of the pairs of neighbouring columns the top rows are the
# same, pixel for pixel.
column_repeats() {
    convert "$1" -crop "x$2+0+0" +repage -depth 8 rgb:- | python3 -c '
import sys
rows, width = int(sys.argv[1]), int(sys.argv[2])
data = sys.stdin.buffer.read()
stride = width * 3
columns = [bytes(b"".join(data[y * stride + x * 3:y * stride + x * 3 + 3] for y in range(rows))) for x in range(width)]
print(sum(columns[x] == columns[x + 1] for x in range(width - 1)) * 1000 // (width - 1))
' "$2" "$(identify -format '%w' "$1")"
}

# reaches_edges: the view's rows are drawn, not black, at the screen's left and right columns (in the whole screen
# the last capture took; the check's own argument is the 4:3 middle of it).
reaches_edges() {
    local screen=$SCREEN_PEEK
    [ "$(count_colour "$screen" 0 100 2 600 black)" -lt 60 ] &&
        [ "$(count_colour "$screen" 1918 100 2 600 black)" -lt 60 ]
}

# The title, drawn at the screen's own pixels too (its look is e2e.sharp's to check): a picture between the bars,
# most of whose pixels are lit; the black windows the game opens and frames on its way to full screen are not it.
title_placed() { [ "$(count_colour "$SCREEN_PEEK" 240 0 1440 1080 black)" -lt $((1440 * 1080 / 2)) ]; }

start_x
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
park_pointer
expect_line "Logo Loaded"
wait_for_screen "the title screen" title_placed
keep title "$PEEK"
bars_black "$SCREEN_PEEK" || fail "the title's bars are not black, in $SCREEN_PEEK"
region_black "$SCREEN_PEEK" 0 0 240 1080 && region_black "$SCREEN_PEEK" 1680 0 240 1080 ||
    fail "the title is not a 4:3 picture between bars, in $SCREEN_PEEK"
close_window
expect_exit 0

say "a level in the widescreen view"
GAME_ARGS=(--level "$GAME_FOLDER/Maps/$FIRST_LEVEL.txt")
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
expect_lines "Player Initialized" "Map Loaded" "Enemies Loaded"
screen_within "$WAIT_SECONDS" reaches_edges || fail "the view does not reach the screen's edges, in $PEEK"
keep view "$PEEK"
xdotool key F12
expect_match "$SAVED_LINE"
file=$(sed -n "${CURSOR}p" "$WORK/game.out" | sed -E "s/$SAVED_LINE/\\1/")
[ "$(dirname "$file")" = "$SCREENSHOTS" ] || fail "the screenshot $file is not in $SCREENSHOTS"
keep frame "$file"
[ "$(identify -format '%w %h' "$file")" = "1920 1080" ] || fail "the frame $file is not 1920 x 1080"
repeats=$(column_repeats "$file" "$VIEW_ROWS")
say "neighbouring columns alike: $repeats in 1000"
# Enlarged from 800 columns, 1120 of every 1919 pairs would repeat.
[ "$repeats" -lt 100 ] || fail "$repeats in 1000 neighbouring columns repeat: an enlarged picture, in $file"
press 1 0.5
expect_exit 1
