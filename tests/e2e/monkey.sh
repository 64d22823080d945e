#!/usr/bin/env bash
# A monkey: random input for a few minutes, through the title, the scenes, play and the pause screen. Presses of
# the game's keys and of the keys its screens take (never the window manager's chords), held movement and spray,
# clicks inside and outside the picture, pointer motion, Alt+Enter, F11, F12, and resizes of the window. Each game
# started again after the first takes the next of a few views (VIEWS), so that the view at the window's shape and
# resolution, drawn by several threads, is resized and switched under the monkey's input too. Nothing may crash, and no sanitizer may report anything; at the end SIGTERM must end the game with status 0, which runs the
# leak checker in a sanitizer build.
#
#   MONKEY_SECONDS  how long the monkey plays once the run has reached the pause screen of the first level (180
#                   unless set)
#   MONKEY_SEED     the random generator's seed; drawn when unset and printed either way, so that a failing run
#                   replays the same input with MONKEY_SEED=<seed> (the game's timing still differs from run to run)
#   MONKEY_GAME_SECONDS  how long a game is played before SIGTERM ends it and the next is started in the next
#                   view (45 unless set; a memory run plays one game)
#   MONKEY_MEMORY   1: one game process for the whole run, whose heap in use as a level begins must be, at the end,
#                   within 10 % of what it was after the first minute. The heap is read by the library HEAP_PROBE
#                   names (tests/e2e/HeapProbe.cpp), preloaded; the resident memory is shown beside it, but the
#                   allocator keeps a varying part of what the closing dance's pictures took, so that it grew by up to
#                   a fifth between two level starts with nothing leaked. The monkey then never clicks the title's
#                   Exit, so that the process lives the whole run. Otherwise the game may end itself (Exit), and is
#                   started again until the time is up.
RUN_SCREEN=1024x768 # room for a window of 800 x 600 and its resizes, and a picture scaled in fullscreen
source "$(dirname "$0")/lib.sh"

MONKEY_SECONDS=${MONKEY_SECONDS:-180}
MONKEY_MEMORY=${MONKEY_MEMORY:-0}
MONKEY_GAME_SECONDS=${MONKEY_GAME_SECONDS:-45}
MEMORY_SETTLE_SECONDS=60
MEMORY_GROWTH_PERCENT=10

# What a player's keyboard sends, as xdotool names it. Taps: the keys that move through screens more often than
# the rest, so that play is reached again and again. Holds: walking, turning, running and spraying.
TAP_KEYS=(Return Return space space space Escape Escape Tab 1 2 2 2 2 F12 F11 alt+Return y n q e x p Left Right)
HOLD_KEYS=(w a s d Up Down Left Right "shift w" "Control_L" "Control_R" "Control_L Left" "w Control_L" "shift Up")
# Places of the game's buttons, in its picture, but for Start: the title's Info and Exit, the pause screen's
# Resume, Info and Exit, and the help page's Resume.
BUTTONS=("400 440" "620 440" "150 440" "425 440" "650 440" "400 515")
# The title's Exit button, in the picture (its picture's size), which a memory run never clicks.
EXIT_BUTTON=(520 400 200 80)

# The view's settings of each game started: the first the design's, which the checks on the way to the first pause
# screen look for; then in turn the window's shape at its own resolution, a wide field of view at the window's
# resolution on three threads, and the window's shape at the design's size with a narrow field of view.
VIEWS=("" "aspect = screen
resolution = native" "resolution = native
field_of_view = 110
render_threads = 3" "aspect = screen
field_of_view = 60")
SETTINGS_FILE="$XDG_CONFIG_HOME/quorvane3d/settings.ini"

# use_view <n>: the settings file with the view's lines of VIEWS[n] in place of any it has, the rest (what the
# monkey changed on the options screen) kept.
use_view() {
    mkdir -p "$(dirname "$SETTINGS_FILE")"
    touch "$SETTINGS_FILE"
    grep -v -E '^(aspect|resolution|field_of_view|render_threads) *=' "$SETTINGS_FILE" >"$WORK/settings.new" || true
    [ -z "${VIEWS[$1]}" ] || printf '%s\n' "${VIEWS[$1]}" >>"$WORK/settings.new"
    mv "$WORK/settings.new" "$SETTINGS_FILE"
}

ALL_OUT="$WORK/all.out"
: >"$ALL_OUT"
GAMES=0
GAME_STARTED=0
START_SECONDS=0
R=0
roll() { R=$((RANDOM % $1)); } # a random number below $1, in R (no subshell: it would not advance the generator)

launch() {
    GAME_STARTED=$SECONDS
    use_view $((GAMES % ${#VIEWS[@]}))
    [ "$GAMES" -eq 0 ] || say "game $((GAMES + 1)): the view's settings $(echo ${VIEWS[$((GAMES % ${#VIEWS[@]}))]:-of the design})"
    GAMES=$((GAMES + 1))
    if [ "$MONKEY_MEMORY" = 1 ]; then
        start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy LD_PRELOAD="$HEAP_PROBE" QUORVANE_HEAP_FILE="$WORK/heap"
    else
        start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy
    fi
    expect_match '^Logo (Not )?Loaded$'
}

# Collects a game that has ended: its output, its sanitizer's silence, and status 0, which only the title's Exit
# and SIGTERM give.
end_of_game() {
    GAME_STATUS=0
    wait "$GAME_PID" || GAME_STATUS=$?
    GAME_PID=""
    cat "$WORK/game.out" >>"$ALL_OUT"
    sanitizer_silent
    [ "$GAME_STATUS" -eq 0 ] || fail "the game ended with status $GAME_STATUS (seed $MONKEY_SEED)"
}

# terminate_game: SIGTERM, as a session's end sends it, and the game must end at once with status 0.
terminate_game() {
    release_all
    game_running && kill -TERM "$GAME_PID"
    wait_until "the game ends after SIGTERM" "$WAIT_SECONDS" game_ended
    end_of_game
}

game_ended_by_itself() {
    end_of_game
    [ "$MONKEY_MEMORY" != 1 ] || fail "the game ended by itself in a memory run (seed $MONKEY_SEED)"
    say "the game ended with status 0 (Exit); starting it again"
}

sanitizer_silent() {
    if grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: " "$WORK/game.err"; then
        echo "--- the sanitizer's report:"
        head -n 60 "$WORK/game.err"
        fail "a sanitizer reported an error (seed $MONKEY_SEED)"
    fi
}

release_all() { xdotool keyup shift Control_L Control_R w a s d Up Down Left Right 2>/dev/null || true; }

# Where the picture is on the screen, "x y width height", and the window's id while there is a window: asked of
# the X server after every action that may move them and every few actions besides (the window manager may take
# a moment), rather than before each click, which would cost the monkey half its pace on a loaded machine.
PICTURE=(0 0 "$SCREEN_WIDTH" "$SCREEN_HEIGHT")
WINDOW_ID=""
look_again() {
    read -r -a PICTURE < <(picture_rect)
    WINDOW_ID=$(xdotool search --name "^$WINDOW_TITLE\$" 2>/dev/null | head -n 1) || true
}
windowed_now() { [ "${PICTURE[2]}" -lt "$SCREEN_WIDTH" ] && [ "${PICTURE[3]}" -lt "$SCREEN_HEIGHT" ]; }

# in_exit_button <x> <y>: whether that place of the picture is on the title's Exit button.
in_exit_button() {
    [ "$1" -ge "${EXIT_BUTTON[0]}" ] && [ "$1" -lt $((EXIT_BUTTON[0] + EXIT_BUTTON[2])) ] &&
        [ "$2" -ge "${EXIT_BUTTON[1]}" ] && [ "$2" -lt $((EXIT_BUTTON[1] + EXIT_BUTTON[3])) ]
}

# click_screen <x> <y>: a click there, as a player's; a memory run never clicks where the picture shows the title's
# Exit.
click_screen() {
    if [ "$MONKEY_MEMORY" = 1 ]; then
        in_exit_button $((($1 - PICTURE[0]) * 800 / PICTURE[2])) $((($2 - PICTURE[1]) * 600 / PICTURE[3])) &&
            return 0
    fi
    xdotool mousemove "$1" "$2" sleep 0.1 mousedown 1 sleep 0.1 mouseup 1
}

# click_picture <x> <y>: a click on that place of the picture.
click_picture() {
    click_screen $((PICTURE[0] + ($1 * PICTURE[2] + PICTURE[2] / 2) / 800)) \
        $((PICTURE[1] + ($2 * PICTURE[3] + PICTURE[3] / 2) / 600))
}

click_anywhere() { # inside the picture or outside it, on the bars or the desktop
    roll "$SCREEN_WIDTH"; local x=$R
    roll "$SCREEN_HEIGHT"
    click_screen "$x" "$R"
}

click_in_picture() {
    roll 800; local x=$R
    roll 600
    click_picture "$x" "$R"
}

click_button() {
    roll ${#BUTTONS[@]}
    click_picture ${BUTTONS[$R]}
}

move_pointer() {
    local moves command=()
    roll 6; moves=$((R + 1))
    for ((; moves > 0; --moves)); do
        roll "$SCREEN_WIDTH"; local x=$R
        roll "$SCREEN_HEIGHT"
        command+=(mousemove "$x" "$R" sleep 0.05)
    done
    xdotool "${command[@]}"
}

hold_keys() {
    roll ${#HOLD_KEYS[@]}
    local keys=(${HOLD_KEYS[$R]})
    roll 15
    xdotool keydown "${keys[@]}" sleep "$(((R + 1) / 10)).$(((R + 1) % 10))" keyup "${keys[@]}" # 0.1 to 1.5 s
}

tap_key() {
    roll ${#TAP_KEYS[@]}
    xdotool key "${TAP_KEYS[$R]}"
}

# A resize of the window to a random size, as a player drags its edge; in fullscreen, F11 to a window instead.
resize_window() {
    if ! windowed_now || [ -z "$WINDOW_ID" ]; then
        xdotool key F11
        return 0
    fi
    roll 700; local width=$((R + 200))
    roll 500
    xdotool windowsize "$WINDOW_ID" "$width" $((R + 150)) 2>/dev/null || true
}

one_action() {
    roll 100
    if [ "$R" -lt 25 ]; then tap_key
    elif [ "$R" -lt 43 ]; then hold_keys
    elif [ "$R" -lt 55 ]; then click_picture 170 440 # Start, often: play comes back soon after the title
    elif [ "$R" -lt 63 ]; then click_button
    elif [ "$R" -lt 71 ]; then click_in_picture
    elif [ "$R" -lt 76 ]; then click_anywhere
    elif [ "$R" -lt 86 ]; then move_pointer
    elif [ "$R" -lt 93 ]; then resize_window; LOOKED=0
    else xdotool key alt+Return; LOOKED=0
    fi
    roll 4
    sleep "0.$((R + 1))"
}

# Memory is compared at the same moment of the game, as a level begins, whatever else the monkey has
# been through: what the scenes or the closing dance hold at other moments would blur it. level_begun_memory drives
# the game from wherever it is to the beginning of a level and reads the memory then. Each step leads on from
# every screen: Escape leaves the help page and opens or closes the pause screen, the place of Start is also the
# pause screen's Resume, 2 skips the level in play, and space goes on through scenes.
LEVEL_STEPS=("press Escape" "click_picture 170 440" "press 2" "press space")
levels_begun() { grep -c -x -F "Enemies Loaded" "$WORK/game.out" || true; }
level_begun_memory() {
    local before step deadline=$((SECONDS + 3 * WAIT_SECONDS))
    release_all
    look_again
    before=$(levels_begun)
    while :; do
        for step in "${LEVEL_STEPS[@]}"; do
            game_running || fail "the game ended on its way to a level"
            if [ "$(levels_begun)" -gt "$before" ]; then
                sleep 0.5 # for the probe's next reading, in play
                RSS=$(awk '/^VmRSS:/ { print $2 }' "/proc/$GAME_PID/status")
                HEAP=$(cat "$WORK/heap" 2>/dev/null || true)
                [ -n "$HEAP" ] || fail "no reading of the heap from $HEAP_PROBE"
                say "a level began: heap in use $HEAP kB, resident memory $RSS kB"
                return 0
            fi
            [ "$SECONDS" -lt "$deadline" ] || fail "no level began within $((3 * WAIT_SECONDS))s of keys and clicks"
            $step
            sleep 0.3
        done
    done
}
RSS=""
HEAP=""
MEMORY_FIRST=""

# The monkey must have seen every kind of screen: the first level reached through Start and the scenes, and the
# pause screen once, on purpose, before the random input takes over.
reach_play_and_pause() {
    local deadline=$((SECONDS + WAIT_SECONDS))
    until [ -n "$(find_line '$0 == want' "displaying scene 1")" ]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "Start: no scene within ${WAIT_SECONDS}s"
        click 170 440 # Start, again until the title has taken it
        sleep 0.5
    done
    skip_scenes_until "Player Initialized"
    expect_lines "Map Loaded" "Enemies Loaded"
    wait_for_screen "the first level" level_frame_shown
    hold_until Escape "the pause screen" pause_shown
    press Escape
    say "the first level and its pause screen; now the monkey"
}

if [ -z "${MONKEY_SEED:-}" ]; then MONKEY_SEED=$(od -An -N4 -tu4 /dev/urandom | tr -d ' '); fi
say "seed $MONKEY_SEED, $MONKEY_SECONDS s$([ "$MONKEY_MEMORY" = 1 ] && echo ", heap in use checked")"
start_x
RANDOM=$MONKEY_SEED
START_SECONDS=$SECONDS
launch
reach_play_and_pause
ACTIONS=0
LOOKED=0 # actions since the picture's place was last asked for
MONKEY_START=$SECONDS
while [ $((SECONDS - MONKEY_START)) -lt "$MONKEY_SECONDS" ]; do
    if ! game_running; then
        release_all
        game_ended_by_itself
        launch
        LOOKED=0
    elif [ "$MONKEY_MEMORY" != 1 ] && [ $((SECONDS - GAME_STARTED)) -ge "$MONKEY_GAME_SECONDS" ]; then
        terminate_game
        say "the game ended by SIGTERM with status 0; the next"
        launch
        LOOKED=0
    fi
    [ "$LOOKED" -gt 0 ] || look_again
    LOOKED=$(((LOOKED + 1) % 10))
    one_action
    ACTIONS=$((ACTIONS + 1))
    if [ "$MONKEY_MEMORY" = 1 ] && [ -z "$MEMORY_FIRST" ] &&
        [ $((SECONDS - START_SECONDS)) -ge "$MEMORY_SETTLE_SECONDS" ]; then
        level_begun_memory
        MEMORY_FIRST=$HEAP
    fi
done
if [ "$MONKEY_MEMORY" = 1 ]; then
    [ -n "$MEMORY_FIRST" ] || fail "the run ended before its first minute was over: make MONKEY_SECONDS longer"
    level_begun_memory
fi
say "$ACTIONS actions; SIGTERM ends the game"
terminate_game
say "the game ended with status 0"

count() { grep -c -E "$1" "$ALL_OUT" || true; }
say "$GAMES game(s); $(count '^displaying scene') scenes shown, $(count '^Map Loaded$') levels loaded," \
    "$(count '^Screenshot saved') screenshots"
[ "$(count '^Map Loaded$')" -ge 1 ] || fail "no level was loaded"

if [ "$MONKEY_MEMORY" = 1 ]; then
    say "heap in use as a level began: $MEMORY_FIRST kB after the first ${MEMORY_SETTLE_SECONDS}s, $HEAP kB" \
        "at the end"
    [ $((HEAP * 100)) -le $((MEMORY_FIRST * (100 + MEMORY_GROWTH_PERCENT))) ] ||
        fail "the heap in use grew by more than $MEMORY_GROWTH_PERCENT % (seed $MONKEY_SEED)"
fi
say "passed (seed $MONKEY_SEED)"
