#!/usr/bin/env bash
# The tally and the records: a small level won with real keys (its one bug sprayed from a start beside it) prints
# the Tally line and shows the tally screen until a key, and records.ini keeps the win. Won again with the tally off
# and the level's timer on, it prints the line without a screen, shows the running time at the top of the view in
# play, and counts a second win. A records file that is no records file is moved aside with one line, and a fresh
# one begins.
source "$(dirname "$0")/lib.sh"

LEVEL="$(cd "$(dirname "$0")/../fixtures/Maps" && pwd)/OneBug.txt"
RECORDS="$XDG_DATA_HOME/quorvane3d/records.ini"
SETTINGS="$XDG_CONFIG_HOME/quorvane3d/settings.ini"
TALLY_LINE='^Tally: OneBug[.]txt time 0:0[0-9][.][0-9][0-9] par - bugs 1/1 markers 0/0 accuracy 100% damage [0-9]+$'
# A win of the level's one bug at the normal difficulty, every spray on it; its time, damage and hash aside.
RECORD_LINE='^file[.]normal = %d [0-9]+ 100 [0-9]+ [0-9a-f]{16} OneBug[.]txt$'
TIMER_BOX=(340 4 120 28) # the top centre of the view, where the timer stands

# The board's heading, and writing on the board where the values stand, whatever letters draw it.
tally_shown() { # <shot>
    region_matches 40 "$1" "$(ui TallyPage)" 0 0 800 76 &&
        [ "$(region_mismatch "$1" "$(ui TallyPage)" 380 140 400 260 380 140)" -ge 500 ]
}
# Green letters in the top centre of the view: pixels near the HUD's green, as smooth letters blend into the view.
timer_shown() { # <shot>
    local x y w h
    read -r x y w h <<<"${TIMER_BOX[*]}"
    [ "$(convert "$1[${w}x${h}+$x+$y]" +repage -fuzz 25% -fill white -opaque "$GREEN" -fill black +opaque white \
        -precision 16 -format '%[fx:round(mean * w * h)]' info:)" -ge 40 ]
}
recorded() { grep -Eq "$(printf "$RECORD_LINE" "$1")" "$RECORDS"; } # <times won>

# win <what>: the level, started beside its bug, won by holding the spray until the Tally line is printed.
win() {
    say "$1"
    GAME_ARGS=(--level "$LEVEL" --start 27.5,15.5)
    start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
    expect_lines "Player Initialized" "Map Loaded" "Enemies Loaded"
    wait_for_screen "the level" level_frame_shown
    keep "$2" "$PEEK"
    hold Control_L
    expect_match "$TALLY_LINE"
    release Control_L
}

start_x

win "won with the tally on" level
wait_for_screen "the tally screen" tally_shown
keep tally "$PEEK"
game_running || fail "the game ended without waiting for a key on the tally screen"
leave_last_tally
expect_exit 0
[ -f "$RECORDS" ] || fail "no records file after a level won"
recorded 1 || fail "records.ini keeps no first win: $(cat "$RECORDS")"

mkdir -p "$(dirname "$SETTINGS")"
printf 'tally = off\ntimer = level\n' >"$SETTINGS"
GAME_ARGS=(--level "$LEVEL" --start 27.5,15.5)
say "the timer at the top of the view"
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
wait_for_screen "the timer in play" timer_shown
keep timer "$PEEK"
press 1 0.3
expect_exit 1
recorded 1 || fail "a level given up changed the records: $(cat "$RECORDS")"

win "won with the tally off" level-again
expect_exit 0
recorded 2 || fail "records.ini does not count the second win: $(cat "$RECORDS")"

say "a records file that is none"
printf 'best = fastest ever\n\001\002\n' >"$RECORDS"
win "won over a broken records file" level-broken-records
expect_exit 0
expect_match "^$RECORDS: line [0-9]+: .*; moved aside to $RECORDS[.]broken, 0 records that could be read kept$"
[ "$(grep -c "records.ini" "$WORK/game.out")" -eq 1 ] || fail "more than one line about the broken file"
grep -q "fastest ever" "$RECORDS.broken" || fail "the broken file was not kept aside"
recorded 1 || fail "no fresh records file after the broken one: $(cat "$RECORDS")"
