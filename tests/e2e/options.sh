#!/usr/bin/env bash
# Options: the screen opened from the title (by key O and by its button) and from the pause screen; a setting
# changed with the arrows takes effect at once (a window) and is saved on leaving; a key rebound there is the one
# that works in play; the saved file is honoured at the next start, and --config reads another file, naming its
# bad lines.
RUN_SCREEN=1280x720
source "$(dirname "$0")/lib.sh"

SETTINGS="$XDG_CONFIG_HOME/quorvane3d/settings.ini"
# From the first line of the first section: two sections on to the controls, past its two settings and the keys of
# the nine actions before giving up.
CONTROLS_SECTION=2
GIVE_UP_LINE=11

options_button_at() { button_at Options "$1" "$2" "$3"; }                # <x> <y> <shot>
title_with_options() { title_shown "$1" && options_button_at 605 495 "$1"; }
pause_with_options() { pause_shown "$1" && options_button_at 345 500 "$1"; }

# start_game_with <game arguments...>: as start_game, with arguments for the game itself and no sound device.
start_game_with() {
    : >"$WORK/game.out"
    : >"$WORK/game.err"
    (cd "$GAME_FOLDER" && exec env --default-signal=INT -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ./quorvane3d "$@") \
        >>"$WORK/game.out" 2>>"$WORK/game.err" &
    GAME_PID=$!
    CURSOR=0
    say "game started with $*"
}

press_times() { # <key> <times>
    local i
    for ((i = 0; i < $2; ++i)); do press "$1"; sleep 0.1; done
}

start_x
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
park_pointer
wait_for_screen "the title screen with its Options button" title_with_options
fullscreen || fail "the game did not start fullscreen"
shot title

say "O opens the options screen; Right on the first row makes a window at once"
press o
wait_for_screen "the options screen" options_shown
keep options-from-title "$PEEK"
press Right
wait_until "a window" "$WAIT_SECONDS" windowed
wait_for_screen "the options screen in a window" options_shown
say "give_up rebound to Q"
press_times Page_Down "$CONTROLS_SECTION"
press_times Down "$GIVE_UP_LINE"
press Return
sleep 0.3
press q
sleep 0.3
shot options-rebound
press Escape
wait_for_screen "the title screen after Options" title_with_options
wait_until "the settings file" "$WAIT_SECONDS" test -f "$SETTINGS"
grep -qx "display = window" "$SETTINGS" || fail "display = window not saved: $(cat "$SETTINGS")"
grep -qx "key.give_up = Q" "$SETTINGS" || fail "key.give_up = Q not saved: $(cat "$SETTINGS")"

say "the help page writes the keys as bound now"
click 400 440
wait_for_screen "the help page" button_at Resume 300 475
shot help-rebound
click 400 515
wait_for_screen "the title screen after the help page" title_with_options

say "the Options button opens it too"
click 685 520
wait_for_screen "the options screen from its button" options_shown
press Escape
wait_for_screen "the title screen again" title_with_options

say "play: the pause screen's Options, then Q gives up"
play_to_first_level
wait_for_screen "the first level" level_frame_shown
press Escape
wait_for_screen "the pause screen with its Options button" pause_with_options
keep pause "$PEEK"
click 425 525
wait_for_screen "the options screen from the pause screen" options_shown
keep options-from-pause "$PEEK"
press Escape
wait_for_screen "the pause screen after Options" pause_with_options
press Escape
wait_for_screen "the level again" level_frame_shown
press 1 0.5
sleep 1
peek
level_frame_shown "$PEEK" || fail "1 still gives up"
hold_until q "the title screen after giving up with Q" title_with_options
click 620 440
expect_exit 0

say "the next start: in a window, as saved"
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
wait_for_screen "the title screen" title_with_options
windowed || fail "the saved display = window was not honoured: $(window_rect)"
click 620 440
expect_exit 0

say "--config: another file, its bad lines named, its choices used; the usual file untouched"
cp "$SETTINGS" "$WORK/usual.ini"
printf 'display = window\nmusic_volume = 300\nwindow_scale = 1\n' >"$WORK/other.ini"
start_game_with --config "$WORK/other.ini" --difficulty hard
expect_line "$WORK/other.ini:2: music_volume = 300: expected a whole number from 0 to 100"
wait_for_screen "the title screen" title_with_options
windowed || fail "--config's display = window was not honoured"
click 620 440
expect_exit 0
cmp -s "$SETTINGS" "$WORK/usual.ini" || fail "the usual settings file changed"
grep -q "difficulty" "$WORK/other.ini" && fail "--difficulty was written to the file"
say "done"
