#!/usr/bin/env bash
# Narration through the real speech service: speech-dispatcher started on a socket of the run's own, with no sound
# device, and the game told where it listens by SPEECHD_ADDRESS, as a desktop's screen reader is. What the game said
# is read back from the service's own log, which names every message it queues. The title names itself and its
# buttons. Such a service never finishes a message, and once one is being said it holds a request to cut it short
# without an answer (checked here: speech-dispatcher 0.11.4): the game's screens must go on all the same, the frame
# moving, the options opening and closing, the game ending when asked. Then, with no service where SPEECHD_ADDRESS
# points, one line says so and the game plays on, silent.
source "$(dirname "$0")/lib.sh"
keep_progress_file

SPEECH="$WORK/speech"
mkdir -p "$SPEECH/log" "$SPEECH/runtime"
chmod 700 "$SPEECH/runtime"
# Single mode, logging every message into a folder of the run's, never shutting down for want of clients while the
# run lasts; its runtime folder the run's own too, so that it meets no other service's state.
XDG_RUNTIME_DIR="$SPEECH/runtime" speech-dispatcher --run-single --communication-method unix_socket \
    --socket-path "$SPEECH/socket" --timeout 0 --log-level 5 --log-dir "$SPEECH/log" --pid-file "$SPEECH/pid" \
    >"$SPEECH/out" 2>&1 &
SPEECH_PID=$!
trap 'kill "$SPEECH_PID" 2>/dev/null || true; cleanup' EXIT
wait_until "the speech service listens" "$WAIT_SECONDS" test -S "$SPEECH/socket"
printf 'narration = menus\n' >>"$XDG_CONFIG_HOME/quorvane3d/settings.ini"

SPEECH_LOG="$SPEECH/log/speech-dispatcher.log"
# heard <line>: the service has queued that line.
heard() { grep -qF "Queueing message |$1|" "$SPEECH_LOG" 2>/dev/null; }
expect_heard() { # <line>
    wait_until "\"$1\" said" "$WAIT_SECONDS" heard "$1" || fail "the speech service never heard \"$1\""
    say "heard: $1"
}
FRAME="rgb(255,236,90)"
# framed <x> <y> <shot>: the focus frame's bright lines round the 200 x 80 button whose upper left corner is x, y.
framed() { [ "$(count_colour "$3" "$(($1 - 6))" "$(($2 - 6))" 212 92 "$FRAME")" -ge 400 ]; }

start_x
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy SPEECHD_ADDRESS="unix_socket:$SPEECH/socket"
park_pointer
wait_for_screen "the title screen" title_shown
expect_heard "QUORVANE 3D"
expect_heard "Start, Info, Exit, Load, Options"
say "the screens go on whatever the service does with the lines after them"
press Right
wait_for_screen "the frame on Start" framed 70 400
press Right
wait_for_screen "the frame on Info" framed 300 400
press o
wait_for_screen "the options screen" options_shown
press Prior
sleep 1
peek
keep options-accessibility "$PEEK"
press Escape
wait_for_screen "the title again" title_shown
press Right
wait_for_screen "the frame on Exit" framed 520 400
press Return
expect_exit 0
grep -q "No speech service" "$WORK/game.out" && fail "the game found no speech service where one listened"
say "heard in all: $(grep -o 'Queueing message |[^|]*|' "$SPEECH_LOG" | cut -d'|' -f2 | paste -sd';')"

say "no service where SPEECHD_ADDRESS points: one line, and the title goes on"
start_game "$GAME_FOLDER" SDL_AUDIODRIVER=dummy SPEECHD_ADDRESS="unix_socket:$WORK/nobody.sock"
park_pointer
wait_for_screen "the title screen" title_shown
expect_match '^No speech service: .*; narration off$'
press Right
press Right
press Right
press Return
expect_exit 0
[ "$(grep -c "No speech service" "$WORK/game.out")" -eq 1 ] || fail "more than one line about the speech service"
