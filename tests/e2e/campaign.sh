#!/usr/bin/env bash
# The whole campaign as a player plays it: the title screen with its buttons, the help screen and back, Start,
# the opening scenes skipped by key, the first level (walking, turning, the minimap, spraying a bug in view, the
# pause screen and Resume), the skip key through the other levels, the closing scenes, the dance and the
# credits, back at the title with nothing to continue, Exit: the game ends with status 0. On a screen larger than
# the picture the game covers it, the picture scaled between black bars, and every click is made where the scaled
# buttons are.
source "$(dirname "$0")/lib.sh"
keep_progress_file

MINIMAP=(0 0 160 160)                # thirty cells five pixels apart, and the last glyph's width
KILL_STRIP=(370 220 60 110)          # around the crosshair, above the can's nozzle
SPRAY_TURNS=90                       # small turns tried, a whole turn round and more, before giving up
TAP_SECONDS=0.03                     # a tap on a key: two frames or so, a few degrees of turn

title_picture_shown() { # <shot>
    local picture="$GAME_FOLDER/Textures/quorvane.png" w h
    if ! grep -qx "Logo Loaded" "$WORK/game.out"; then
        [ "$(count_colour "$1" 0 0 800 150 "$TITLE_BACKGROUND")" -ge 100000 ]
        return
    fi
    read -r w h < <(identify -format '%w %h' "$picture")
    convert "$picture" -scale "$((w * (800 / w)))x$((h * (600 / h)))!" "$WORK/title.png"
    region_matches 800 "$1" "$WORK/title.png" 0 0 800 400
}

help_shown() { # <shot>
    button_at Resume 300 475 "$1" || return 1
    grep -qx "loading failed" "$WORK/game.out" && return 0
    # The game writes the keys over the page's frame for them, rows 140 to 396.
    region_matches 800 "$1" "$(ui HelpMenu)" 0 0 800 140 &&
        region_matches 800 "$1" "$(ui HelpMenu)" 0 396 800 79 0 396
}

full_screen_shown() { region_matches 600 "$2" "$GAME_FOLDER/$1" 0 0 800 600; } # <picture> <shot>

dance_frame() { awk '/^drawing frame [0-9]+$/ { frame = $3 } END { print frame }' "$WORK/game.out"; }

# A frame of the dance changes every 0.3 seconds, and its line is printed just before it is shown: a screenshot
# shows the frame printed last before it was taken, the one before that (the line can come out a moment before
# the picture), or one printed while it was being taken, which on a loaded machine can be several.
dance_frame_on_screen() {
    local first last frame
    first=$(($(dance_frame) - 1))
    peek
    last=$(dance_frame)
    for ((frame = last; frame >= 0 && frame >= first; --frame)); do
        full_screen_shown "scenes/dancing/$((frame + 1))dance.png" "$PEEK" && return 0
    done
    return 1
}

white_in_minimap() { count_colour "$1" "${MINIMAP[@]}" "rgb(255,255,255)"; }
count_plain_white() { # the white the view itself shows where the minimap goes
    peek
    PLAIN_WHITE=$(white_in_minimap "$PEEK")
}
minimap_shown() { [ "$(white_in_minimap "$1")" -ge $((PLAIN_WHITE + 400)) ]; }
minimap_hidden() { ! minimap_shown "$1"; }
start_dimmed() { button_dimmed Start 70 "$1"; }

# Leaves in $WORK/steady.png a screenshot that agrees around the crosshair with one taken a moment later: no
# shot of a bug was flying through there.
take_steady_view() {
    local tries
    for ((tries = 0; tries < 6; ++tries)); do
        still peek
        cp "$PEEK" "$WORK/steady.png"
        sleep 0.15
        still peek_passes unchanged_under_crosshair && return 0
    done
}

view_turned() { [ "$(differing_pixels "$VIEW_BEFORE" "$1" "${VIEW[@]}")" -ge 2000 ]; }
changed_under_crosshair() { [ "$(differing_pixels "$WORK/steady.png" "$1" "${KILL_STRIP[@]}")" -ge 600 ]; }
unchanged_under_crosshair() { [ "$(differing_pixels "$WORK/steady.png" "$1" "${KILL_STRIP[@]}")" -le 100 ]; }
ammunition_changed() { [ "$(differing_pixels "$WORK/steady.png" "$1" "${AMMO_BOX[@]}")" -ge 50 ]; }
# A spray shows in the ammunition count, but for the one that kills a bug while the count is full: a kill gives
# back more than a spray takes.
sprayed() { ammunition_changed "$1" || changed_under_crosshair "$1"; }

# Whether the spray just changed what stands under the crosshair (a bug killed), in two shots a moment apart, so
# that a bug's shot flying past is not taken for it.
bug_sprayed_away() {
    still changed_under_crosshair "$PEEK" || return 1
    sleep 0.2
    still peek_passes changed_under_crosshair || return 1
    keep bug-under-crosshair "$WORK/steady.png"
    keep bug-sprayed "$PEEK"
}

# Sprays whatever stands under the crosshair, turning a few degrees between sprays, until the spray changes what
# stands there. Bugs stand still and the bugs of the first room die of one spray, so a sweep finds one in range.
# The first spray is held until its mist is seen; the others are taps, so that the can does not run dry. Every
# second in the level the bugs shoot at the player, so each step takes as few screenshots as it can.
spray_a_bug_in_view() { # <turn key>
    local turn_key=$1 turn
    take_steady_view
    hold_until ctrl "the spray's mist" gun_spraying
    keep spraying "$PEEK"
    wait_for_screen "the spray can back at rest" gun_at_rest
    ammunition_changed "$PEEK" || fail "spraying did not change the ammunition count, in $PEEK"
    for ((turn = 0; turn < SPRAY_TURNS; ++turn)); do
        if bug_sprayed_away; then
            say "a bug under the crosshair was sprayed after $turn small turns"
            return 0
        fi
        cp "$PEEK" "$WORK/before-turn.png"
        VIEW_BEFORE="$WORK/before-turn.png"
        tap_until "$turn_key" "$TAP_SECONDS" "a small turn" 1 view_turned
        take_steady_view
        tap_until ctrl "$TAP_SECONDS" "a spray" 1 sprayed
        wait_for_screen "the spray can back at rest" gun_at_rest
    done
    return 1
}

start_x
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
expect_match '^Logo (Not )?Loaded$'

say "the title screen"
park_pointer
wait_for_screen "the title screen" title_shown
shot title
title_picture_shown "$LAST_SHOT" || fail "the title picture (or its plain background) is not on screen, in $LAST_SHOT"
if [ "$SCREEN_SIZE" != 800x600 ]; then
    fullscreen || fail "the game does not cover the screen: its window is $(window_rect)"
    bars_black "$SCREEN_PEEK" || fail "the bars beside the picture are not black, in ${LAST_SHOT%.png}-screen.png"
    say "the picture at $(picture_rect) on the $SCREEN_SIZE screen, black bars beside it"
fi
point_at 170 440
wait_for_screen "the Start button dimmed under the pointer" start_dimmed
keep title-start-dimmed "$PEEK"
park_pointer

say "the help screen and back"
click 400 440
wait_for_screen "the help screen" help_shown
expect_line "Button image loaded"
keep help "$PEEK"
click 400 515
wait_for_screen "the title screen after the help screen" title_shown

say "Start, and the opening scenes skipped by key"
click 170 440
expect_match '^Images (Not )?Loaded$'
expect_lines "playing cutscenes 1 to 6" "displaying scene 1"
wait_for_screen "the first scene with its caption" scene_shown scene1open.png scene1close.png
keep scene-1 "$PEEK"
skip_scenes_until "displaying scene 3"
wait_for_screen "the second scene with its caption" scene_shown scene2.png
keep scene-3 "$PEEK"
skip_scenes_until "Sound Chunks Loaded"
expect_match 'Music Loaded$'
expect_lines "Textures Loaded" "Player Initialized" "Map Loaded" "Enemies Loaded"

say "the first level"
# The first room's bugs shoot at the player from the start: through the first level the game is kept still while
# the run takes and reads its screenshots (still, in lib.sh), so that a slow machine does not see him die.
KEEP_STILL=true
wait_for_screen "the first level's frame" level_frame_shown
keep level-1 "$PEEK"
still expect_level_frame "$LAST_SHOT"
# A few steps into the first room, a bug stands within the spray's reach ahead to the right: the turn goes past
# it, and the sweep below turns back left to it.
expect_view_change walking w 0.5
expect_view_change turning Right 0.3

say "the minimap"
still count_plain_white
hold_until Tab "the minimap" minimap_shown
keep minimap "$PEEK"
hold_until Tab "the minimap hidden" minimap_hidden

say "spraying a bug in view"
spray_a_bug_in_view Left || fail "no bug could be sprayed from here"

say "the pause screen and Resume"
hold_until Escape "the pause screen" pause_shown
expect_line "Button image loaded"
keep pause "$PEEK"
click 150 440
wait_for_screen "the level after Resume" level_frame_shown
keep level-1-resumed "$PEEK"
KEEP_STILL=false

say "the skip key, pressed once in each level"
for _ in "${LEVELS[@]:1}"; do skip_level "Map Loaded" "Enemies Loaded"; done
skip_level "playing cutscenes 7 to 19"

say "the closing scenes, the dance and the credits"
expect_line "displaying scene 7"
wait_for_screen "the closing scene with its caption" scene_shown scene6.png
keep scene-7 "$PEEK"
expect_lines "displaying scene 8" "displaying scene 15" "displaying scene 16" "Dancing Dorv " \
    "scenes/dancing/1dance.png" "scenes/dancing/30dance.png"
expect_match '^(all images loaded good|big failed)$'
expect_line "drawing frame 0"
wait_until "a frame of the dance" "$WAIT_SECONDS" dance_frame_on_screen
keep dance "$PEEK"
expect_lines "drawing frame 29" "Playing credits "
expect_match '^(done|big error)$'
expect_line displaying
wait_for_screen "the first page of the credits" full_screen_shown scenes/credits/teamPage.png
keep credits-first-page "$PEEK"
expect_lines displaying displaying displaying
wait_for_screen "the last page of the credits" full_screen_shown scenes/credits/thanksPage.png
keep credits-last-page "$PEEK"
say "two Returns hurrying the credits, which read no keys"
press Return
press Return

say "back at the title, which the Returns do not touch, and Exit"
wait_for_screen "the title screen after the campaign" title_shown
keep title-after-campaign "$PEEK"
sleep 2
peek
title_shown "$PEEK" || fail "the title did not stay after the credits: $PEEK"
[ "$(grep -c "^playing cutscenes 1 to 6$" "$WORK/game.out")" -eq 1 ] || fail "the Returns began a new campaign"
[ ! -e "$XDG_DATA_HOME/quorvane3d/progress.ini" ] || fail "the finished campaign left its progress file"
! button_at Continue 35 495 "$LAST_SHOT" || fail "Continue is offered after the finished campaign, in $LAST_SHOT"
click 620 440
expect_exit 0
