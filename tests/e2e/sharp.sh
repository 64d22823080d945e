#!/usr/bin/env bash
# The screens at the screen's own pixels (resolution = native), full screen on a 2560 x 1440 desktop: the title, the
# help page, the options screen and the first scene each stand as a 1920 x 1440 picture between black bars, drawn
# from their drawings there, where an 800 x 600 picture enlarged would repeat most of its columns and rows; the
# buttons and keys act on them as on the design's. The whole screen of each is kept for people to look at.
RUN_SCREEN=2560x1440
source "$(dirname "$0")/lib.sh"

mkdir -p "$XDG_CONFIG_HOME/quorvane3d"
printf 'resolution = native\n' >"$XDG_CONFIG_HOME/quorvane3d/settings.ini"

# repeats <screen shot>: in how many thousandths of the pairs of neighbouring columns of the 4:3 place (every fourth
# row of them) the pixels are the same.
repeats() {
    convert "$1" -crop "1920x1440+320+0" +repage -depth 8 rgb:- | python3 -c '
import sys
data, width, rows = sys.stdin.buffer.read(), 1920, 1440
stride = width * 3
columns = [bytes(b"".join(data[y * stride + x * 3:y * stride + x * 3 + 3] for y in range(0, rows, 4))) for x in range(width)]
print(sum(columns[x] == columns[x + 1] for x in range(width - 1)) * 1000 // (width - 1))
'
}

# sharp_screen <shot>: the last capture's screen shows a picture drawn at its own pixels, between black bars. Each
# column of an 800-column picture enlarged to 1920 shows on two or three columns, 583 thousandths of the pairs alike
# at least; a picture drawn there has alike only the columns that cross nothing but flat colour.
sharp_screen() {
    bars_black "$SCREEN_PEEK" && [ "$(repeats "$SCREEN_PEEK")" -lt 500 ]
}

# changed_from <screen shot> <shot>: the screen is another picture than that one.
changed_from() {
    [ "$(differing_pixels "$1" "$SCREEN_PEEK" 320 0 1920 1440 | awk '{ printf "%d", $1 }')" -ge 100000 ]
}

keep_whole() { # <name>
    keep "$1" "$SCREEN_PEEK"
    cp "$SCREEN_PEEK" "$WORK/$1.png"
}

start_x
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
park_pointer
wait_for_screen "the title drawn sharp" sharp_screen
keep_whole title

say "Info, where its button is drawn, opens the help page; Escape leaves it"
click 400 440
wait_for_screen "the help page" changed_from "$WORK/title.png"
wait_for_screen "the help page drawn sharp" sharp_screen
keep_whole help
press Escape
wait_for_screen "the title again" sharp_screen
press o
wait_for_screen "the options screen" changed_from "$WORK/title.png"
wait_for_screen "the options drawn sharp" sharp_screen
keep_whole options
press Escape

say "Start, where its button is drawn, opens the story"
wait_for_screen "the title again" sharp_screen
click 170 440
expect_lines "playing cutscenes 1 to 6" "displaying scene 1"
wait_for_screen "the first scene drawn sharp" sharp_screen
sleep 2 # some of its caption typed
peek
keep_whole scene
close_window
wait_until "the game ending with its window closed" "$WAIT_SECONDS" game_ended
