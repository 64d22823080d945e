#!/usr/bin/env bash
# Times the shipped demos with --timedemo under Xvfb, a window manager running, in the design's 800 x 600 picture
# full screen (or MODE=window): every tick drawn as fast as the machine can, no sound, no pacing. Prints each
# demo's Timedemo line; the pictures a second are the figure to quote.
#
#   bench/timedemo.sh [build dir]        SCREEN=800x600 and MODE=fullscreen by default
#   SCREEN=2560x1440 SETTINGS='resolution = native\naspect = screen' bench/timedemo.sh build
#                                        more lines of the settings file (\n between them), here the view at the
#                                        screen's own shape and pixels
#   taskset -c 2,3 bench/timedemo.sh     on two cores, the X server with the game
#   DEMOS=QV1 bench/timedemo.sh          one demo
set -euo pipefail

BUILD="$(cd "${1:-$(dirname "$0")/../build}" && pwd)"
SCREEN="${SCREEN:-800x600}"
MODE="${MODE:-fullscreen}"
GAME_DIR="$BUILD/game"
WORK="$(mktemp -d)"

for tool in Xvfb openbox xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "timedemo.sh: $tool is missing"; exit 1; }
done
[ -d "$GAME_DIR/demos" ] || { echo "timedemo.sh: no demos in $GAME_DIR; build the game first"; exit 1; }

source "$(dirname "$0")/xserver.sh"
finish() {
  stop_x_server
  rm -rf "$WORK"
}
trap finish EXIT
start_x_server "$SCREEN"

printf 'display = %s\n%b\n' "$MODE" "${SETTINGS:-}" >"$WORK/settings.ini"
for demo in "$GAME_DIR"/demos/${DEMOS:-*}.demo; do
  name="$(basename "$demo" .demo)"
  line="$(cd "$GAME_DIR" && env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ./quorvane3d --timedemo "$demo" \
    --config "$WORK/settings.ini" | grep '^Timedemo:')"
  echo "$name ($SCREEN, $MODE): $line"
done
