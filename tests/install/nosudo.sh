#!/usr/bin/env bash
# The package test run by a user who is not root, on a machine where sudo asks for a password: it must not wait for
# one, nor fail, but skip at once with a line that says why. The user and sudo are played by stand-ins put first
# on the PATH; apt-get's stand-in notes any call, which must not come.
#
#   nosudo.sh <package folder> <version>
source "$(dirname "$0")/common.sh"
SKIPPED=77
WORK=$(mktemp -d /tmp/quorvane-nosudo-XXXXXX)
trap 'rm -rf "$WORK"' EXIT

printf '#!/bin/sh\nif [ "$1" = -u ]; then echo 1000; else exec /usr/bin/id "$@"; fi\n' >"$WORK/id"
printf '#!/bin/sh\necho "sudo: a password is required" >&2\nexit 1\n' >"$WORK/sudo"
printf '#!/bin/sh\necho "$*" >>"%s/apt-get.calls"\n' "$WORK" >"$WORK/apt-get"
chmod +x "$WORK/id" "$WORK/sudo" "$WORK/apt-get"

status=0
output=$(PATH="$WORK:$PATH" timeout 60 bash "$(dirname "$0")/apt.sh" "$1" "$2" </dev/null 2>&1) || status=$?
[ "$status" -eq "$SKIPPED" ] || fail "status $status, expected $SKIPPED (skipped); it said: $output"
[ "$output" = "skipped: installing the package needs root, and sudo asks for a password" ] ||
    fail "expected one line saying why it skipped, got: $output"
[ ! -e "$WORK/apt-get.calls" ] || fail "apt-get was called: $(cat "$WORK/apt-get.calls")"
echo "$output"
