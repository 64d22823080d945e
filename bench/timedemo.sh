#!/usr/bin/env bash
# Times the shipped demos with --timedemo under Xvfb, a window manager running, in the design's 800 x 600 picture
# full screen (or MODE=window): every tick drawn as fast as the machine can, no sound, no pacing. Prints each
# demo's Timedemo line; the pictures a second are the figure to quote.
#
#   bench/timedemo.sh [build dir]        SCREEN=800x600 and MODE=fullscreen by default
set -euo pipefail

BUILD="$(cd "${1:-$(dirname "$0")/../build}" && pwd)"
SCREEN="${SCREEN:-800x600}"
MODE="${MODE:-fullscreen}"
GAME_DIR="$BUILD/game"
WORK="$(mktemp -d)"

for tool in Xvfb openbox; do
  command -v "$tool" >/dev/null || { echo "timedemo.sh: $tool is missing"; exit 1; }
done
[ -d "$GAME_DIR/demos" ] || { echo "timedemo.sh: no demos in $GAME_DIR; build the game first"; exit 1; }

DISPLAY_NUMBER=91
while [ -e "/tmp/.X11-unix/X$DISPLAY_NUMBER" ] || [ -e "/tmp/.X$DISPLAY_NUMBER-lock" ]; do
  DISPLAY_NUMBER=$((DISPLAY_NUMBER + 1))
done
Xvfb ":$DISPLAY_NUMBER" -screen 0 "${SCREEN}x24" >/dev/null 2>&1 &
XVFB_PID=$!
WM_PID=""
finish() {
  [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null || true
  kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap finish EXIT
export DISPLAY=":$DISPLAY_NUMBER"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
WM_PID=$!
sleep 0.5

printf 'display = %s\n' "$MODE" >"$WORK/settings.ini"
for demo in "$GAME_DIR"/demos/*.demo; do
  name="$(basename "$demo" .demo)"
  line="$(cd "$GAME_DIR" && env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ./quorvane3d --timedemo "$demo" \
    --config "$WORK/settings.ini" | grep '^Timedemo:')"
  echo "$name ($SCREEN, $MODE): $line"
done
