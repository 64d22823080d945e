#!/usr/bin/env bash
# Saving as a player saves: into the first level, F5, a walk away, F9 brings the saved view back; the pause screen's
# Save into slot 1, seen in the slots screen with its picture; Backspace held takes play back; then giving up and
# Exit. Started again, the title offers Continue, which resumes the newest save mid-level, showing its view.
source "$(dirname "$0")/lib.sh"

SAVES="$XDG_DATA_HOME/quorvane3d/saves"
KEEP_STILL=true
# The view above the HUD, the same but for a few pixels (a shot in flight moves on as the screenshot is taken).
same_view() { [ "$(differing_pixels "$1" "$2" "${VIEW[@]}")" -lt 4000 ]; } # <shot> <shot>
other_view() { [ "$(differing_pixels "$1" "$2" "${VIEW[@]}")" -gt 40000 ]; }
slots_shown() { button_at Delete 170 536 "$1" && button_at Back 470 536 "$1"; }
pause_with_saves() { pause_shown "$1" && button_at Save 155 500 "$1" && button_at Load 535 500 "$1"; }

start_x
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
play_to_first_level
expect_match "^Saved: $SAVES/autosave1.save$"
wait_for_screen "the first level" level_frame_shown

say "F5 saves to the quicksave"
press Left 0.4
peek
SAVED_VIEW="$WORK/saved-view.png"
press F5
expect_line "Saved: $SAVES/quicksave.save"
cp "$PEEK" "$SAVED_VIEW"
keep at-quicksave "$PEEK"

say "a walk away, then F9"
press Left 0.8
press w 0.6
peek
other_view "$SAVED_VIEW" "$PEEK" || fail "the walk left the view as it was"
keep walked-away "$PEEK"
press F9
expect_line "Loaded: $SAVES/quicksave.save"
wait_for_screen "the saved view again" same_view "$SAVED_VIEW"
keep after-quickload "$PEEK"

say "the pause screen's Save, into slot 1"
hold_until Escape "the pause screen with Save and Load" pause_with_saves
keep pause "$PEEK"
click 235 525
wait_for_screen "the slots screen" slots_shown
keep save-slots "$PEEK"
press Return
expect_line "Saved: $SAVES/slot1.save"
wait_for_screen "the pause screen again" pause_with_saves
hold_until Escape "the level again" level_frame_shown

say "Backspace held goes back"
press w 0.8
peek
WALKED="$WORK/walked.png"
cp "$PEEK" "$WALKED"
hold BackSpace
sleep 0.8
release BackSpace
sleep "$KEY_UP_SECONDS"
peek
! same_view "$WALKED" "$PEEK" || fail "the rewind left the view as it was"
keep rewound "$PEEK"

say "giving up, and Exit"
hold 1
wait_for_screen "the title screen" title_shown
release 1
click 620 440
expect_exit 0
[ -s "$SAVES/slot1.save" ] && [ -s "$SAVES/quicksave.save" ] || fail "the saves are not kept: $(ls -l "$SAVES")"

say "started again: Continue resumes the newest save, mid-level"
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
park_pointer
wait_for_screen "the title screen with Continue" title_shown
keep title "$PEEK"
say "the title's Load lists the saves, with their pictures"
click 305 520
wait_for_screen "the saves to load" slots_shown
keep load-slots "$PEEK"
hold_until Escape "the title screen again" title_shown
press c
expect_line "Loaded: $SAVES/slot1.save"
wait_for_screen "the level, where it was saved" same_view "$SAVED_VIEW"
keep continued "$PEEK"
hold 1
wait_for_screen "the title screen" title_shown
release 1
click 620 440
expect_exit 0
