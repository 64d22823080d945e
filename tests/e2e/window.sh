#!/usr/bin/env bash
# Fullscreen and a window on a 1920 x 1080 desktop: the game starts fullscreen without a mode change, its picture
# between black bars; F11 and Alt+Enter switch to a window and back on the title, in a scene, in play and on the
# pause screen, and never count as a key of the game's; the window can be resized, its picture keeping its shape
# between bars, and clicks land on the buttons in every size. 1 leaves play for the title, Exit ends the game.
RUN_SCREEN=1920x1080
source "$(dirname "$0")/lib.sh"

# switch_mode <keys> <check> <what>: presses the keys (xdotool's names) and waits for the mode.
switch_mode() {
    xdotool key "$1"
    wait_until "$3" "$WAIT_SECONDS" "$2"
    say "$1: $3, the picture at $(picture_rect)"
}

expect_bars() { # <what>
    peek
    bars_black "$SCREEN_PEEK" || { keep "$1-bars" "$PEEK"; fail "$1: the window around the picture is not black"; }
}

start_x
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
park_pointer
wait_for_screen "the title screen" title_shown
fullscreen || fail "the game did not start fullscreen: its window is $(window_rect)"
shot title-fullscreen
expect_bars "the title in fullscreen"

say "the title: F11 to a window, resized, and Alt+Enter back"
switch_mode F11 windowed "a window"
in_window_of 800 600 || fail "the window is not 800 x 600: $(window_rect)"
wait_for_screen "the title screen in a window" title_shown
keep title-window "$PEEK"
xdotool windowsize "$(xdotool search --name "^$WINDOW_TITLE\$" | head -n 1)" 1000 600
wait_until "the window resized" "$WAIT_SECONDS" in_window_of 1000 600
wait_for_screen "the title screen in the resized window" title_shown
keep title-resized "$PEEK"
expect_bars "the title in the resized window"
click 400 440
wait_for_screen "the help screen, clicked in the resized window" button_at Resume 300 475
click 400 515
wait_for_screen "the title screen after the help screen" title_shown
switch_mode alt+Return fullscreen "fullscreen"
wait_for_screen "the title screen in fullscreen again" title_shown

say "a scene: Alt+Enter to a window and F11 back, no key of the scene's"
click 170 440
expect_lines "playing cutscenes 1 to 6" "displaying scene 1"
wait_for_screen "the first scene" scene_shown scene1open.png scene1close.png
switch_mode alt+Return windowed "a window"
wait_for_screen "the first scene in a window" scene_shown scene1open.png scene1close.png
keep scene-1-window "$PEEK"
switch_mode F11 fullscreen "fullscreen"
wait_for_screen "the first scene in fullscreen again" scene_shown scene1open.png scene1close.png
sleep 1
expect_no_line "displaying scene 3" # Alt, Enter or F11 as keys would have completed the caption and ended it
skip_scenes_until "Player Initialized"
expect_lines "Map Loaded" "Enemies Loaded"

say "play: Alt+Enter to a window"
wait_for_screen "the first level" level_frame_shown
switch_mode alt+Return windowed "a window"
wait_for_screen "the first level in a window" level_frame_shown
keep level-1-window "$PEEK"
expect_level_frame "$PEEK"
expect_view_change walking w 0.7

say "the pause screen: F11 to fullscreen, Resume, and back to a window"
hold_until Escape "the pause screen" pause_shown
switch_mode F11 fullscreen "fullscreen"
wait_for_screen "the pause screen in fullscreen" pause_shown
shot pause-fullscreen
expect_bars "the pause screen in fullscreen"
click 150 440
wait_for_screen "the level after Resume" level_frame_shown
switch_mode alt+Return windowed "a window"
wait_for_screen "the level in a window again" level_frame_shown

say "1 to the title, and Exit in the window"
hold_until 1 "the title screen" title_shown
click 620 440
expect_exit 0
