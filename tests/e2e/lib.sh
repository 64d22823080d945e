# Shared by the end-to-end runs: each run starts the real game in an X server of its own (Xvfb, on a free display
# number, with a small window manager as on a player's desktop) and drives it with real input (xdotool), as a
# player would. It waits for conditions, a line on the game's standard output or something on the screen, with
# generous time limits instead of fixed sleeps, so that a loaded machine makes a run slower but not wrong.
# Screenshots stay in the build folder for people to look at.
#
# A run is a script that sources this file and is called as
#   <run>.sh <game folder> <screenshot folder> <close-window tool>
# The game folder holds the executable quorvane3d and its data folders. The X server's screen is RUN_SCREEN, as
# a run sets it before it sources this file (800x600 unless set), or E2E_SCREEN, which plays a run on another
# screen (its screenshots then go to <run>-<screen>/). Every place and picture a run names is one of the game's
# 800 x 600 picture: clicks are sent where that place is on the screen, and screenshots are taken of the
# picture, wherever and however large the game shows it.
set -euo pipefail

SCREEN_SIZE=${E2E_SCREEN:-${RUN_SCREEN:-800x600}}
SCREEN_WIDTH=${SCREEN_SIZE%x*}
SCREEN_HEIGHT=${SCREEN_SIZE#*x}
RUN_NAME=$(basename "$0" .sh)${E2E_SCREEN:+-$E2E_SCREEN}
GAME_FOLDER=$(cd "$1" && pwd)
SHOTS="$2/$RUN_NAME"
CLOSE_WINDOW=$3
WINDOW_TITLE="QUORVANE 3D"
WAIT_SECONDS=${E2E_WAIT_SECONDS:-45}      # the longest any single step may take
WORK=$(mktemp -d /tmp/quorvane-e2e-XXXXXX)
rm -rf "$SHOTS"
mkdir -p "$SHOTS"

# A home of the run's own: the game's settings and screenshots, and the window manager's, never touch anyone's.
export HOME="$WORK/home"
export XDG_CONFIG_HOME="$HOME/.config"
export XDG_DATA_HOME="$HOME/.local/share"
export XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
# The game speaks the language the environment asks for, and the runs compare its screens with the English pictures:
# English, whatever the machine's locale, unless a run asks for another.
export LC_ALL=C.UTF-8
unset LANGUAGE

# The design's way of keeping a place, for the runs made before the saves: each level's start in progress.ini and
# no autosaves, whose lines would come between the ones such a run expects.
keep_progress_file() {
    mkdir -p "$XDG_CONFIG_HOME/quorvane3d"
    printf 'autosave = off\n' >>"$XDG_CONFIG_HOME/quorvane3d/settings.ini"
}

# Screen places, from the game's fixed layout.
HUD_TOP=450
HEALTH_BOX=(20 515 131 51)   # x y width height
AMMO_BOX=(645 515 136 51)
GUN_LEFT=275
GUN_TOP=150
GUN_SEEN_ROWS=300           # the HUD bar covers the rest of the gun picture
CAPTION_LINE=(20 420 760 24)
VIEW=(0 0 800 "$HUD_TOP")   # the 3-D view above the HUD bar
GREEN="rgb(0,255,0)"
RED="rgb(255,0,0)"
TITLE_BACKGROUND="rgb(12,16,40)" # what the title screen shows when its picture is missing

# The campaign's levels as the game lists them: a run that walks the campaign takes them from here, so that a level
# added to the game is walked too.
mapfile -t LEVELS < <(env -u DISPLAY SDL_VIDEODRIVER=dummy "$GAME_FOLDER/quorvane3d" --list-levels)
[ "${#LEVELS[@]}" -ge 2 ] || { echo "quorvane3d --list-levels named ${#LEVELS[@]} levels" >&2; exit 1; }
FIRST_LEVEL=${LEVELS[0]}
SECOND_LEVEL=${LEVELS[1]}
LAST_LEVEL=${LEVELS[${#LEVELS[@]} - 1]}

XVFB_PID=""
WM_PID=""
GAME_PID=""
GAME_STATUS=""
CURSOR=0                    # lines of standard output already matched

say() { printf '[%s %3ds] %s\n' "$RUN_NAME" "$SECONDS" "$*"; }

cleanup() {
    if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
        kill -CONT "$GAME_PID" 2>/dev/null || true # a run may end while it keeps the game still (see still)
        kill "$GAME_PID" 2>/dev/null || true
        wait "$GAME_PID" 2>/dev/null || true
    fi
    stop_x
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    say "FAIL: $*"
    if [ -f "$WORK/game.out" ]; then
        echo "--- the game's last lines of standard output:"
        tail -n 25 "$WORK/game.out"
        echo "--- and of standard error:"
        tail -n 10 "$WORK/game.err"
    fi
    shot failure 2>/dev/null || true
    exit 1
}

# wait_until <what> <seconds> <command...>: runs the command every tenth of a second until it succeeds.
wait_until() {
    local what=$1 seconds=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "$what: not within ${seconds}s"
        sleep 0.1
    done
}

# The X server gets a display number of its own, drawn at random from a range that people seldom use by hand, so
# that runs in parallel, and a server of a finished run that is still shutting down, never share one. It must
# not reset when its last client leaves: the game connecting just then would find no display. The window manager
# (openbox, as a player's desktop has one) places the game's window, gives it the focus and lets fullscreen cover
# the screen.
start_x() {
    local tries number
    for ((tries = 0; tries < 20; ++tries)); do
        number=$((200 + RANDOM % 700))
        [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] && continue
        Xvfb ":$number" -screen 0 "${SCREEN_SIZE}x24" -nolisten tcp -noreset >"$WORK/xvfb.log" 2>&1 &
        XVFB_PID=$!
        export DISPLAY=":$number"
        local deadline=$((SECONDS + 30))
        while kill -0 "$XVFB_PID" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
            if xdpyinfo >/dev/null 2>&1; then
                say "X server on $DISPLAY, $SCREEN_SIZE"
                start_window_manager
                return 0
            fi
            sleep 0.1
        done
        stop_x
    done
    fail "no X server could be started"
}

window_manager_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }

start_window_manager() {
    openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
    WM_PID=$!
    wait_until "the window manager" 30 window_manager_running
}

stop_x() {
    if [ -n "$WM_PID" ]; then
        kill "$WM_PID" 2>/dev/null || true
        wait "$WM_PID" 2>/dev/null || true
        WM_PID=""
    fi
    [ -n "$XVFB_PID" ] || return 0
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
}

# start_game <folder> [NAME=value...]: starts the game there, with the environment given, and with Ctrl-C's signal
# as a terminal would give it (a shell's background job would ignore it). The game's arguments are GAME_ARGS.
GAME_ARGS=()
start_game() {
    local folder=$1
    shift
    : >"$WORK/game.out"
    : >"$WORK/game.err"
    (cd "$folder" && exec env --default-signal=INT -u SDL_VIDEODRIVER "$@" ./quorvane3d "${GAME_ARGS[@]}") \
        >>"$WORK/game.out" 2>>"$WORK/game.err" &
    GAME_PID=$!
    CURSOR=0
    say "game started in $folder${*:+ with $*}"
}

game_ended() { ! game_running; }

game_running() {
    local state
    state=$(ps -o stat= -p "$GAME_PID" 2>/dev/null) || return 1
    [[ $state != Z* ]]
}

# Lines of standard output are checked in order: each one searched for comes after the one found before.
find_line() { # <awk condition on $0, with the variable want>
    awk -v from="$CURSOR" -v want="$2" "NR > from && ($1) { print NR; exit }" "$WORK/game.out"
}

wait_for_output() { # <awk condition> <text> <how it is described>
    local condition=$1 want=$2 described=$3
    local deadline=$((SECONDS + WAIT_SECONDS)) found
    while :; do
        found=$(find_line "$condition" "$want")
        if [ -n "$found" ]; then
            CURSOR=$found
            return 0
        fi
        if ! game_running; then
            found=$(find_line "$condition" "$want")
            [ -n "$found" ] && { CURSOR=$found; return 0; }
            fail "the game ended before printing $described"
        fi
        [ "$SECONDS" -lt "$deadline" ] || fail "no $described within ${WAIT_SECONDS}s"
        sleep 0.1
    done
}

expect_line() { wait_for_output '$0 == want' "$1" "line \"$1\""; }                    # the whole line
expect_match() { wait_for_output '$0 ~ want' "$1" "line matching /$1/"; }            # an extended regex
expect_lines() { local line; for line in "$@"; do expect_line "$line"; done; }

# expect_no_line <text>: the game has printed no such line at all.
expect_no_line() {
    if grep -qxF -- "$1" "$WORK/game.out"; then fail "unexpected line \"$1\""; fi
}

# expect_exit <status>: the game ends by itself with that status.
expect_exit() {
    wait_until "the game ends" "$WAIT_SECONDS" game_ended
    GAME_STATUS=0
    wait "$GAME_PID" || GAME_STATUS=$?
    [ "$GAME_STATUS" -eq "$1" ] || fail "the game ended with status $GAME_STATUS, expected $1"
    GAME_PID=""
    say "the game ended with status $GAME_STATUS"
}

#--------------------------------------------------------------------------------------------------------------
# Input: real key and button events through the X server. A click is a press, a short pause and a release, after
# which the pointer leaves for the corner at once, as a quick player's would: the game takes a click where the
# button was released, however soon the pointer moves on.
#--------------------------------------------------------------------------------------------------------------

# window_rect: "x y width height" of the inside of the game's window (without the window manager's frame), or
# the whole screen while there is no window yet. (xwininfo, since xdotool misplaces a window that has a frame.)
window_rect() {
    local window info
    window=$(xdotool search --name "^$WINDOW_TITLE\$" 2>/dev/null | head -n 1) || true
    if [ -n "$window" ] && info=$(xwininfo -id "$window" 2>/dev/null); then
        awk '/Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
             /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x, y, w, h }' <<<"$info"
    else
        echo "0 0 $SCREEN_WIDTH $SCREEN_HEIGHT"
    fi
}

# picture_rect: "x y width height" of the game's picture on the screen: centred in the game's window, as large as
# its shape allows, rounded to whole pixels.
picture_rect() {
    local x y w h
    read -r x y w h < <(window_rect)
    awk -v x="$x" -v y="$y" -v w="$w" -v h="$h" 'BEGIN {
        if (w * 600 > h * 800) { pw = int(h * 800 / 600 + 0.5); print x + int((w - pw) / 2), y, pw, h }
        else { ph = int(w * 600 / 800 + 0.5); print x, y + int((h - ph) / 2), w, ph }
    }'
}

fullscreen() { [ "$(window_rect)" = "0 0 $SCREEN_WIDTH $SCREEN_HEIGHT" ]; }
windowed() { ! fullscreen; } # a window of the picture's own size, placed by the window manager
in_window_of() { [ "$(window_rect | cut -d' ' -f3-4)" = "$1 $2" ]; } # <width> <height>

# region_black <shot> <x> <y> <w> <h>: the region is black, or empty.
region_black() {
    [ "$4" -le 0 ] || [ "$5" -le 0 ] || [ "$(count_colour "$1" "$2" "$3" "$4" "$5" black)" -eq $(($4 * $5)) ]
}

# bars_black <screen shot>: every pixel of the game's window around its picture is black.
bars_black() {
    local shot=$1 wx wy ww wh px py pw ph
    read -r wx wy ww wh < <(window_rect)
    read -r px py pw ph < <(picture_rect)
    region_black "$shot" "$wx" "$wy" $((px - wx)) "$wh" &&
        region_black "$shot" $((px + pw)) "$wy" $((wx + ww - px - pw)) "$wh" &&
        region_black "$shot" "$wx" "$wy" "$ww" $((py - wy)) &&
        region_black "$shot" "$wx" $((py + ph)) "$ww" $((wy + wh - py - ph))
}

# screen_place <x> <y>: where a place of the picture is on the screen, "x y" (the middle of its pixel).
screen_place() {
    local px py pw ph
    read -r px py pw ph < <(picture_rect)
    awk -v x="$1" -v y="$2" -v px="$px" -v py="$py" -v pw="$pw" -v ph="$ph" \
        'BEGIN { print px + int((x + 0.5) * pw / 800), py + int((y + 0.5) * ph / 600) }'
}

point_at() { xdotool mousemove $(screen_place "$1" "$2"); } # <x> <y> of the picture

click() {
    point_at "$1" "$2"
    sleep 0.1
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
    park_pointer
}

press() { # <key> [seconds held]
    xdotool keydown "$1"
    sleep "${2:-0.1}"
    xdotool keyup "$1"
}

KEY_UP_SECONDS=0.3 # long enough for the slowest build to see a released key up
hold() { xdotool keydown "$1"; }
release() { xdotool keyup "$1"; }

# hold_until <key> <what> <check...>: holds the key down until the check passes on the screen (see
# wait_for_screen), then lets it go. A slow game (a sanitizer build, a loaded machine) reads the keys once a frame
# and would miss a short press that begins and ends between two of its frames; for the same reason it waits a
# moment after the release, so that a press of the same key right after it counts as a new press. What a held key
# shows may last a moment only (the spray's mist), so the game is not kept still meanwhile.
hold_until() {
    local key=$1 what=$2 KEEP_STILL=false
    shift 2
    hold "$key"
    wait_for_screen "$what" "$@"
    release "$key"
    sleep "$KEY_UP_SECONDS"
}
# skip_level <line>...: one press of the skip key, held until what follows the level has printed these lines.
skip_level() {
    hold 2
    expect_lines "$@"
    release 2
    sleep "$KEY_UP_SECONDS"
}

# leave_last_tally: a key pressed, again and again, until the game ends from the tally screen of the level it played
# alone: the screen lets the presses of its first moment pass, as still meant for play.
key_ends_game() { press space && sleep 0.3 && game_ended; }
leave_last_tally() { wait_until "the tally screen going on after a key" "$WAIT_SECONDS" key_ends_game; }

park_pointer() { xdotool mousemove 2 2; }   # the screen's corner: off every button and every checked picture

# close_window: asks the game's window to close, as the close button of a window manager would.
close_window() { "$CLOSE_WINDOW" "$WINDOW_TITLE"; }

#--------------------------------------------------------------------------------------------------------------
# Screen checks: screenshots and regions of them, compared with the game's own pictures.
#--------------------------------------------------------------------------------------------------------------

SHOT_COUNT=0
LAST_SHOT=""
PEEK="$WORK/peek.png"
SCREEN_PEEK="$WORK/screen.png"
PICTURE_SCALED=false        # whether the last capture was cut out of a larger screen

# Screenshots are written with the quickest compression: a run takes hundreds, and each is read back at once.
FAST_PNG=(-define png:compression-level=1)

# capture <file>: a screenshot of the game's picture at its own 800 x 600 pixels; the whole screen is left in
# $SCREEN_PEEK. Each pixel of a scaled picture is taken from the middle of the screen pixels that show it.
capture() {
    local x y w h
    import -window root "${FAST_PNG[@]}" "$SCREEN_PEEK"
    read -r x y w h < <(picture_rect)
    PICTURE_SCALED=false
    if [ "$x $y $w $h" = "0 0 800 600" ] && [ "$SCREEN_SIZE" = 800x600 ]; then
        cp "$SCREEN_PEEK" "$1"
    else
        PICTURE_SCALED=true
        convert "$SCREEN_PEEK" -crop "${w}x${h}+${x}+${y}" +repage -sample '800x600!' "${FAST_PNG[@]}" "$1"
    fi
}

# shot <name>: a screenshot kept as <screenshot folder>/<run>/<nn>-<name>.png, whose path is then in LAST_SHOT;
# when the picture is not the whole screen, the whole screen is kept beside it as <nn>-<name>-screen.png.
shot() {
    SHOT_COUNT=$((SHOT_COUNT + 1))
    LAST_SHOT=$(printf '%s/%02d-%s.png' "$SHOTS" "$SHOT_COUNT" "$1")
    capture "$LAST_SHOT"
    keep_screen
}

# keep <name> <file>: keeps a screenshot taken for polling among the run's screenshots, as shot does.
keep() {
    SHOT_COUNT=$((SHOT_COUNT + 1))
    LAST_SHOT=$(printf '%s/%02d-%s.png' "$SHOTS" "$SHOT_COUNT" "$1")
    cp "$2" "$LAST_SHOT"
    [ "$2" != "$PEEK" ] || keep_screen
}

keep_screen() { ! $PICTURE_SCALED || cp "$SCREEN_PEEK" "${LAST_SHOT%.png}-screen.png"; }

# A screenshot for polling, at $PEEK, overwritten each time.
peek() { capture "$PEEK"; }

# Counts the pixels of a difference image (the last image of the given ImageMagick arguments) in which some
# channel differs by more than the tolerance. One process per count keeps polling quick. The count is written
# whole: ImageMagick writes a number of a million or more in six digits and an exponent unless told more, which
# the shell's arithmetic cannot read.
count_differences() { # <tolerance> <convert arguments...>
    local tolerance=$1
    shift
    convert "$@" -alpha off -compose difference -composite -separate -evaluate-sequence max \
        -threshold "$tolerance" -precision 16 -format '%[fx:round(mean * w * h)]' info:
}

# region_mismatch <shot> <picture> <x> <y> [<w> <h> [<picture x> <picture y>]]: how many pixels of the shot's
# region at (x, y) differ from the picture laid over it (the picture's region at its own (x, y) when given,
# else from its top-left corner); transparent pixels of the picture match whatever is on screen. A missing
# picture is drawn black by the game, so it is compared as black.
region_mismatch() {
    local shot=$1 picture=$2 x=$3 y=$4 w=${5:-} h=${6:-} px=${7:-0} py=${8:-0}
    if [ -z "$w" ]; then
        if [ -f "$picture" ]; then read -r w h < <(identify -format '%w %h' "$picture"); else w=1 h=1; fi
    fi
    local region="${w}x${h}"
    if [ -f "$picture" ]; then
        count_differences 3% "$shot[$region+$x+$y]" +repage \
            \( +clone "$picture[$region+$px+$py]" +repage -composite \)
    else
        count_differences 3% "$shot[$region+$x+$y]" +repage \( +clone -fill black -colorize 100% \)
    fi
}

region_matches() { # <allowed> <region_mismatch arguments...>
    local allowed=$1
    shift
    [ "$(region_mismatch "$@")" -le "$allowed" ]
}

# count_colour <shot> <x> <y> <w> <h> <colour>: how many pixels of the region have exactly that colour.
count_colour() {
    local shot=$1 x=$2 y=$3 w=$4 h=$5 colour=$6 other
    other=$(count_differences 0 "$shot[${w}x${h}+$x+$y]" +repage \( +clone -fill "$colour" -colorize 100% \))
    echo $((w * h - other))
}

expect_colour_count() { # <what> <at least> <count_colour arguments...>
    local what=$1 least=$2 count
    shift 2
    count=$(count_colour "$@")
    [ "$count" -ge "$least" ] || fail "$what: $count pixels of $6, expected at least $least, in $1"
}

# differing_pixels <shot a> <shot b> <x> <y> <w> <h>: how many pixels of the region differ between two shots.
differing_pixels() {
    local region="${5}x${6}+${3}+${4}"
    count_differences 3% "$1[$region]" +repage "$2[$region]" +repage
}

# In play the bugs shoot on while a run looks at a screenshot, and on a loaded machine the looking takes longer than
# the player can stand. A run that sets KEEP_STILL=true has the game stopped (SIGSTOP) while it takes and reads a
# screenshot, and going on (SIGCONT) before any input: the game then only runs while keys are pressed and between
# screenshots. The frame after a stop is a long one, which the game takes as a tenth of a second of motion: it is
# let pass before a key goes down, or a short tap would turn the player three times as far.
KEEP_STILL=false
still() { # <command...>: runs the command, with the game stopped while it does when KEEP_STILL is set
    $KEEP_STILL || {
        "$@"
        return
    }
    kill -STOP "$GAME_PID" 2>/dev/null || true
    local status=0
    "$@" || status=$?
    kill -CONT "$GAME_PID" 2>/dev/null || true
    sleep 0.1
    return "$status"
}

peek_passes() { peek && "$@" "$PEEK"; } # <check...>

# screen_within <seconds> <check...>: takes screenshots until the check, given the screenshot's path as its last
# argument, succeeds (true), or the time is up (false).
screen_within() {
    local deadline=$((SECONDS + $1))
    shift
    while :; do
        game_running || return 1
        still peek_passes "$@" && return 0
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.2
    done
}

# wait_for_screen <what> <check...>: as screen_within, but a failure of the run when the check never passes.
wait_for_screen() {
    local what=$1
    shift
    screen_within "$WAIT_SECONDS" "$@" && return 0
    game_running || fail "the game ended while waiting for $what"
    fail "$what: not on screen within ${WAIT_SECONDS}s"
}

#--------------------------------------------------------------------------------------------------------------
# What the game's screens must show.
#--------------------------------------------------------------------------------------------------------------

ui() { echo "$GAME_FOLDER/Textures/UI/$1.png"; }

# A button is on screen where it belongs, at full brightness, or dimmed as it is under the pointer.
button_at() { region_matches 40 "$4" "$(ui "$1")" "$2" "$3"; }     # <name> <x> <y> <shot>
button_shown() { button_at "$1" "$2" 400 "$3"; }                   # <name> <x> <shot>, in the row of buttons
button_dimmed() { # <name> <x> <shot>
    convert "$(ui "$1")" -channel RGB -fx 'floor(u * 255 / 2) / 255' "$WORK/dimmed.png"
    region_matches 40 "$3" "$WORK/dimmed.png" "$2" 400
}

title_shown() { # <shot>
    button_shown Start 70 "$1" && button_shown Info 300 "$1" && button_shown Exit 520 "$1"
}

options_shown() { region_matches 40 "$1" "$(ui OptionsPage)" 0 0 800 76; } # <shot>: the board's heading

pause_shown() { # <shot>
    button_shown Resume 50 "$1" && button_shown Info 325 "$1" && button_shown Exit 550 "$1"
}

# The HUD bar, but for the boxes where the numbers are printed.
hud_shown() { # <shot>
    local hud
    hud=$(ui brinmoorui)
    region_matches 40 "$1" "$hud" 0 "$HUD_TOP" 800 65 0 0 &&
        region_matches 40 "$1" "$hud" 151 515 494 51 151 65 &&
        region_matches 40 "$1" "$hud" 0 566 800 34 0 116
}

# The spray can in the hand, as one of its pictures shows it: at rest (raid), or spraying (raidboom1 to 3, the
# mist growing from the nozzle). The crosshair lies inside the pictures' rectangle, over transparent pixels.
# Transparent pixels match anything, so a frame is told from the others by the pixels only it makes opaque.
gun_frame_shown() { # <picture> <shot>
    region_matches 60 "$2" "$(ui "$1")" "$GUN_LEFT" "$GUN_TOP" 366 "$GUN_SEEN_ROWS"
}
gun_spraying() { gun_frame_shown raidboom1 "$1" || gun_frame_shown raidboom2 "$1" || gun_frame_shown raidboom3 "$1"; }
gun_at_rest() { gun_frame_shown raid "$1" && ! gun_spraying "$1"; }

expect_level_frame() { # <shot>
    local shot=$1
    hud_shown "$shot" || fail "the HUD bar is not on screen, in $shot"
    gun_at_rest "$shot" || fail "the spray can is not in the hand, in $shot"
    expect_colour_count "the health number" 100 "$shot" "${HEALTH_BOX[@]}" "$GREEN"
    expect_colour_count "the ammunition number" 100 "$shot" "${AMMO_BOX[@]}" "$GREEN"
    expect_colour_count "the crosshair" 30 "$shot" 395 295 7 7 "$RED"
}

# A scene: its picture above (the first 400 rows of one of the files given; black where the file is missing)
# and its caption typed in green below.
scene_shown() { # <scene file...> <shot>
    local shot=${*: -1} file
    [ "$(count_colour "$shot" "${CAPTION_LINE[@]}" "$GREEN")" -ge 1000 ] || return 1 # a dozen letters or so
    for file in "${@:1:$#-1}"; do
        region_matches 400 "$shot" "$GAME_FOLDER/scenes/$file" 0 0 800 400 && return 0
    done
    return 1
}

# Skips scenes by key, a key press at a time, until the line that follows them shows up.
skip_scenes_until() { # <line>
    local deadline=$((SECONDS + WAIT_SECONDS))
    until [ -n "$(find_line '$0 == want' "$1")" ]; do
        game_running || fail "the game ended while skipping scenes"
        [ "$SECONDS" -lt "$deadline" ] || fail "scenes skipped by key: no line \"$1\" within ${WAIT_SECONDS}s"
        press space
        sleep 0.3
    done
    expect_line "$1"
}

level_frame_shown() { hud_shown "$1" && gun_at_rest "$1"; }

VIEW_BEFORE=""
view_changed() { [ "$(differing_pixels "$VIEW_BEFORE" "$1" "${VIEW[@]}")" -ge 20000 ]; }

# tap_until <key> <tap seconds> <what> <seconds> <check...>: taps the key that long, then again until the check
# passes on the screen within the given seconds, each tap twice as long as the one before: a slow build reads the
# keys once a frame and can miss the shortest tap.
tap_until() {
    local key=$1 tap=$2 what=$3 seconds=$4 tries
    shift 4
    for ((tries = 0; tries < 5; ++tries)); do
        press "$key" "$tap"
        screen_within "$seconds" "$@" && return 0
        game_running || fail "the game ended while waiting for $what"
        tap=$(awk -v t="$tap" 'BEGIN { print 2 * t }')
    done
    fail "$what: not on screen after five taps on $key"
}

# expect_view_change <what> <key> <seconds>: presses the key that long, then waits until the view has changed a
# lot. The press lasts the same on a loaded machine as on a quiet one, so the player walks or turns about as far:
# holding the key until a screenshot shows the change would carry him on for as long as screenshots take.
expect_view_change() {
    local what=$1 key=$2 seconds=$3
    still shot "before-$what"
    VIEW_BEFORE=$LAST_SHOT
    tap_until "$key" "$seconds" "$what changing the view" 10 view_changed
    keep "after-$what" "$PEEK"
    say "$what: $(differing_pixels "$VIEW_BEFORE" "$PEEK" "${VIEW[@]}") pixels of the view changed"
}

# Title screen → Start → the opening scenes, skipped by key → the first level loaded.
play_to_first_level() {
    park_pointer
    wait_for_screen "the title screen" title_shown
    click 170 440
    expect_match '^Images (Not )?Loaded$'
    expect_lines "playing cutscenes 1 to 6" "displaying scene 1"
    skip_scenes_until "Player Initialized"
    expect_lines "Map Loaded" "Enemies Loaded"
}

# copy_game <name>: a folder of its own that shows the game folder's files through links, so that a run can
# replace a few of them (a level, a broken picture) and start the game there; prints its path. Its files are
# links: change one only by replacing it (replace, write_level), since writing through a link would change the
# game folder itself.
copy_game() {
    local folder="$WORK/$1"
    mkdir -p "$folder"
    cp -rsL "$GAME_FOLDER/." "$folder" # folders copied (a build's data folders may be links themselves), files linked
    [ -z "$(find "$folder" -type l -xtype d)" ] || fail "copy_game: $folder links to a folder of the game"
    echo "$folder"
}

# replace <file> <command...>: replaces one file of such a copy with what the command writes.
replace() {
    local file=$1
    shift
    rm -f "$file"
    mkdir -p "$(dirname "$file")"
    "$@" >"$file"
}

# A level file in the usual layout from four awk expressions of the cell (i, j), one per block: floor, wall,
# enemy, ceiling.
write_level() { # <file> <floor> <wall> <enemy> <ceiling>
    rm -f "$1"
    awk "function value(b, i, j) { return b == 0 ? ($2) : b == 1 ? ($3) : b == 2 ? ($4) : ($5) }
        BEGIN {
            for (b = 0; b < 4; ++b) {
                for (i = 0; i < 30; ++i) {
                    line = \"\"
                    for (j = 0; j < 30; ++j) line = line value(b, i, j) \",\"
                    print line
                }
                print \"\"
            }
        }" >"$1"
}
RING="(i == 0 || i == 29 || j == 0 || j == 29)"
