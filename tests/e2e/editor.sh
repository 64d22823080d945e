#!/usr/bin/env bash
# The level editor with the keys alone: a new level in the levels folder, a room of walls drawn as a rectangle, a
# marker and the player's start put down facing it, the checker's "Ready to play" beside the map, P to play it as it
# stands, won by walking onto the marker, and back in the editor; Ctrl+S saves it, Esc leaves without a question,
# and the level saved plays to its end alone. A change left unsaved asks first, and "don't save" leaves the file as
# it was. A file that cannot be read is one line and status 2, and --edit with --level is a mistake. From the title,
# the Levels screen lists the folder: a broken file with its reason and never played, the level saved with its plan,
# played from there to its tally and its record; N there opens the editor on a new file of the folder.
source "$(dirname "$0")/lib.sh"

LEVELS="$XDG_DATA_HOME/quorvane3d/levels"
FILE="$LEVELS/small.txt"
BACKGROUND="rgb(18,20,28)"
READY="rgb(120,230,140)"
FAULT="rgb(255,140,120)"
HINTS=(600 584 190 14)     # a strip of the editor's own background, right of the keys' hint
FINDINGS=(556 412 236 16)  # the checker's heading: ready, or unfinished
VIEW_PLACE=(556 28 236 177) # the view from the cell under the cursor
PREVIEW=(580 176 180 180)   # the Levels screen's plan of the level chosen
RECORDS="$XDG_DATA_HOME/quorvane3d/records.ini"

start_x

say "--edit with --level is a mistake of the command line"
GAME_ARGS=(--edit "$FILE" --level "$FILE")
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
expect_exit 2
grep -q "^quorvane3d: --edit cannot go with --level" "$WORK/game.err" || fail "no word on --edit with --level"

say "a file that cannot be read"
mkdir -p "$WORK/folder.txt"
GAME_ARGS=(--edit "$WORK/folder.txt")
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
expect_exit 2
expect_line "Not edited: $WORK/folder.txt: it is a folder"

editor_shown() { [ "$(count_colour "$1" "${HINTS[@]}" "$BACKGROUND")" -eq $((HINTS[2] * HINTS[3])) ]; }
ready_shown() { [ "$(count_colour "$1" "${FINDINGS[@]}" "$READY")" -ge 40 ]; }
unfinished_shown() { [ "$(count_colour "$1" "${FINDINGS[@]}" "$FAULT")" -ge 40 ]; }
levels_shown() { region_matches 40 "$1" "$(ui LevelsPage)" 0 0 800 76; } # the board's heading
tally_shown() { region_matches 40 "$1" "$(ui TallyPage)" 0 0 800 76; }
# The tally takes no key for a moment after it opens, lest one held in play skips it.
tally_left() { press space && sleep 0.3 && peek_passes levels_shown; }
keys() { local key; for key in "$@"; do press "$key" 0.05; sleep 0.05; done; }
repeat() { local i; for ((i = 0; i < $1; ++i)); do keys "$2"; done; } # <count> <key>

say "a new level, made with the keys"
GAME_ARGS=(--edit "$FILE")
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
expect_line "Editing a new level: $FILE"
wait_for_screen "the editor" editor_shown
# A new level is a walled room with nothing in it: the checker says so.
wait_for_screen "the checker's word on an empty level" unfinished_shown
shot new

# The cursor starts on the design's start, (28, 15). A rectangle of walls from (22, 11) to (29, 19) closes a room
# round it; then a marker at (24, 15) and the start at (27, 15), facing north, towards the marker.
keys r
repeat 6 Up
repeat 4 Left
keys space
repeat 7 Down
repeat 8 Right
keys space
keys d Next Next Next 1 bracketleft bracketleft # drawing things: nothing, then back round to the marker
repeat 5 Up
repeat 4 Left
keys space
keys Next
repeat 3 Down
keys space
wait_for_screen "the checker's word on a winnable level" ready_shown
shot made
MADE=$LAST_SHOT

say "played as it stands, won, and back in the editor"
keys p
expect_lines "Map Loaded" "Enemies Loaded"
wait_for_screen "the level" level_frame_shown
shot play
hold Up
wait_for_screen "the editor after the level is won" editor_shown
release Up
sleep "$KEY_UP_SECONDS"
shot back
# Where it was: the same view from the same cell, of the level as it was made.
[ "$(differing_pixels "$MADE" "$LAST_SHOT" "${VIEW_PLACE[@]}")" -lt 200 ] || fail "the editor came back elsewhere"

say "saved with Ctrl+S, and left without a question"
keys ctrl+s
expect_line "Saved: $FILE"
keys Escape
expect_exit 0
grep -qx "start = 27.5 15.5" "$FILE" || fail "the start is not in the file: $(tail -n 3 "$FILE")"
grep -qx "facing = north" "$FILE" || fail "the facing is not in the file: $(tail -n 3 "$FILE")"
if [ -x "$GAME_FOLDER/../levelcheck" ]; then
    "$GAME_FOLDER/../levelcheck" "$FILE" | grep -q "small.txt: fine: 0 bugs, 1 marker" ||
        fail "the level checker does not find the level fine: $("$GAME_FOLDER/../levelcheck" "$FILE")"
fi
cp "$FILE" "$WORK/saved.txt"

say "the level saved, played alone to its end"
GAME_ARGS=(--level "$FILE")
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
wait_for_screen "the level" level_frame_shown
hold Up
expect_match "^Tally: small[.]txt time "
release Up
leave_last_tally
expect_exit 0

say "the levels folder on the Levels screen, the level played from there to its end"
printf '1 2 3\n' >"$LEVELS/broken.txt" # listed first, with its reason, and never played
GAME_ARGS=()
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
park_pointer
wait_for_screen "the title screen" title_shown
keys l # offered for the folder's levels alone: no level of the campaign has been reached
wait_for_screen "the Levels screen" levels_shown
shot levels-broken
keys Return
sleep 0.5
game_running || fail "the game ended on Enter on a broken level"
expect_no_line "Map Loaded"
keys Down
sleep 0.3
shot levels-small
# The plan of the level chosen, where the board was bare while the broken file was chosen.
[ "$(region_mismatch "$LAST_SHOT" "$(ui LevelsPage)" "${PREVIEW[@]}" "${PREVIEW[0]}" "${PREVIEW[1]}")" -ge 20000 ] ||
    fail "no plan of the level chosen"
keys Return
expect_lines "Map Loaded" "Enemies Loaded"
wait_for_screen "the level" level_frame_shown
hold Up
expect_match "^Tally: small[.]txt time "
release Up
wait_for_screen "the tally screen" tally_shown
wait_until "the Levels screen after a key on the tally" "$WAIT_SECONDS" tally_left
shot levels-won
grep -Eq "^file[.]normal = 2 .* small[.]txt$" "$RECORDS" || fail "records.ini keeps no win of the level: $(cat "$RECORDS")"
say "N on the Levels screen: a new level of the folder in the editor, and back"
keys n
expect_line "Editing a new level: $LEVELS/level1.txt"
wait_for_screen "the editor from the Levels screen" editor_shown
keys Escape # nothing changed: no question
wait_for_screen "the Levels screen after the editor" levels_shown
[ ! -e "$LEVELS/level1.txt" ] || fail "a new level left unchanged was written"
keys Escape
wait_for_screen "the title screen again" title_shown
click 620 440 # Exit
expect_exit 0
rm "$LEVELS/broken.txt"

say "a change left unsaved asks first"
GAME_ARGS=(--edit "$FILE")
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
expect_line "Editing: $FILE"
wait_for_screen "the editor" editor_shown
keys d space
keys Escape
sleep 0.5
shot question
game_running || fail "the editor left with a change unsaved, without asking"
keys n
expect_exit 0
cmp -s "$FILE" "$WORK/saved.txt" || fail "\"don't save\" changed the file"
