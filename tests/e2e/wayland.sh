#!/usr/bin/env bash
# On a Wayland desktop: a compositor (weston, drawing into a window of the run's X server) and the game started
# there by SDL's Wayland driver. It plays a level for a few seconds, and SIGTERM, as a log-out sends it, ends it
# with status 0. Nothing on the way may say it went wrong: no line of either output names an error.
RUN_SCREEN=1024x768 # room for the compositor's 800 x 600 output and its frame
source "$(dirname "$0")/lib.sh"

LEVEL="$(cd "$(dirname "$0")/../fixtures/Maps" && pwd)/OneBug.txt"
PLAY_SECONDS=4

start_x

# The compositor's socket lives in a runtime folder only its user may enter, as a desktop session's does.
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
SOCKET=quorvane-wayland
weston --backend=x11-backend.so --use-pixman --width=800 --height=600 --socket="$SOCKET" --idle-time=0 \
    --log="$WORK/weston.log" >"$WORK/weston.out" 2>&1 &
WESTON_PID=$!
stop_weston() {
    kill "$WESTON_PID" 2>/dev/null || true
    wait "$WESTON_PID" 2>/dev/null || true
}
trap 'stop_weston; cleanup' EXIT
compositor_ready() {
    kill -0 "$WESTON_PID" 2>/dev/null || fail "weston ended: $(tail -n 5 "$WORK/weston.log")"
    [ -S "$XDG_RUNTIME_DIR/$SOCKET" ]
}
wait_until "the compositor" 30 compositor_ready
say "weston on $SOCKET"

GAME_ARGS=(--level "$LEVEL")
start_game "$GAME_FOLDER" SDL_VIDEODRIVER=wayland WAYLAND_DISPLAY="$SOCKET" SDL_AUDIODRIVER=dummy
expect_lines "Player Initialized" "Map Loaded" "Enemies Loaded"
sleep "$PLAY_SECONDS"
game_running || fail "the game ended by itself in play"
shot level
kill -TERM "$GAME_PID"
expect_exit 0

errors=$(grep -ih "error" "$WORK/game.out" "$WORK/game.err" || true)
[ -z "$errors" ] || fail "an error was reported: $errors"
