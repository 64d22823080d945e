#!/usr/bin/env bash
# A plain install, moved with its prefix and started from another folder, as a menu would start it: the game finds
# its data by the way from its own folder, draws its title screen, and Exit ends it with status 0.
#
#   moved.sh <game folder> <screenshot folder> <close-window tool> <build folder>
source "$(dirname "$0")/../e2e/lib.sh"
BUILD=$4

cmake --install "$BUILD" --prefix "$WORK/installed" >/dev/null
mv "$WORK/installed" "$WORK/moved"
# The game is started from a folder without data, through a launcher there that runs it by its full path.
elsewhere="$WORK/elsewhere"
mkdir -p "$elsewhere"
printf '#!/bin/sh\nexec "%s" "$@"\n' "$WORK/moved/bin/quorvane3d" >"$elsewhere/quorvane3d"
chmod +x "$elsewhere/quorvane3d"

# A full-screen window is placed by the window manager; start one unless start_x did.
OPENBOX_PID=""
window_manager_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
stop_openbox() {
    [ -n "$OPENBOX_PID" ] || return 0
    kill "$OPENBOX_PID" 2>/dev/null || true
    wait "$OPENBOX_PID" 2>/dev/null || true
}
trap 'stop_openbox; cleanup' EXIT

start_x
if ! window_manager_running; then
    openbox >"$WORK/openbox.log" 2>&1 &
    OPENBOX_PID=$!
    wait_until "openbox" 30 window_manager_running
fi

start_game "$elsewhere"
park_pointer
wait_for_screen "the title screen" title_shown
keep title "$PEEK"
if grep -q "^no game data" "$WORK/game.out"; then fail "the moved install did not find its data"; fi
click 620 440
expect_exit 0
