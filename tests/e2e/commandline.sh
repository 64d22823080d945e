#!/usr/bin/env bash
# The command line, without a window: --help shows the usage on standard output, --version the version, and an
# option the game does not know (or a bad value) the usage on standard error with status 2, all before any window
# opens.
source "$(dirname "$0")/lib.sh"

GAME="$GAME_FOLDER/quorvane3d"
VERSION=$(awk -F'[ )]' '/^project\(quorvane3d VERSION/ { print $3 }' "$(dirname "$0")/../../CMakeLists.txt")

# run_game <expected status> <arguments...>: runs the game with no display, standard output and error kept.
run_game() {
    local want=$1 status=0
    shift
    env -u DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 20 "$GAME" "$@" \
        >"$WORK/out" 2>"$WORK/err" || status=$?
    [ "$status" -eq "$want" ] || fail "quorvane3d $*: status $status, expected $want"
}

run_game 0 --help
head -n 1 "$WORK/out" | grep -q "^usage: quorvane3d" || fail "--help: no usage on standard output"
grep -q -- "--config FILE" "$WORK/out" || fail "--help: --config is not described"
[ ! -s "$WORK/err" ] || fail "--help wrote on standard error"

run_game 0 --version
[ "$(cat "$WORK/out")" = "quorvane3d $VERSION" ] || fail "--version said \"$(cat "$WORK/out")\", expected $VERSION"

for bad in --frobnicate "--difficulty nightmare" --config; do
    # shellcheck disable=SC2086 # the option and its value are two words
    run_game 2 $bad
    [ ! -s "$WORK/out" ] || fail "$bad wrote on standard output"
    head -n 1 "$WORK/err" | grep -q "^quorvane3d: " || fail "$bad: no line naming the problem"
    grep -q "^usage: quorvane3d" "$WORK/err" || fail "$bad: no usage on standard error"
done
say "done"
