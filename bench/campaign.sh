#!/usr/bin/env bash
# Plays a whole campaign of the built game under Xvfb, driven with xdotool, and measures it: the title, Start,
# the opening scenes skipped by key, PLAY_SECONDS of standing play in each level (the game's processor time is
# read from /proc over that span) and then 2 to leave it, the closing scenes, the dance and the credits, then
# Exit. Reports the time from launch to the first title frame, the processor share during play, and the peak
# memory of the whole run (/usr/bin/time -v). A window manager runs on the X server, as on a player's desktop.
#
#   bench/campaign.sh [build dir]        PLAY_SECONDS=20, SCREEN=800x600 and MODE=fullscreen by default
#
# SCREEN is the X server's screen size; MODE=window switches the game to a window (F11) once its title is shown.
# SETTINGS gives lines of the settings file, separated by semicolons ("aspect = screen; resolution = native").
set -euo pipefail

BUILD="$(cd "${1:-$(dirname "$0")/../build}" && pwd)"
PLAY_SECONDS="${PLAY_SECONDS:-20}"
SCREEN="${SCREEN:-800x600}"
MODE="${MODE:-fullscreen}"
GAME_DIR="$BUILD/game"
WORK="$(mktemp -d)"
LOG="$WORK/stdout.log"
TIMES="$WORK/time.log"
TICKS_PER_SECOND="$(getconf CLK_TCK)"

for tool in Xvfb openbox xdotool /usr/bin/time getconf; do
  command -v "$tool" >/dev/null || { echo "campaign.sh: $tool is missing"; exit 1; }
done
[ -x "$GAME_DIR/quorvane3d" ] || { echo "campaign.sh: no game in $GAME_DIR; build it first"; exit 1; }

source "$(dirname "$0")/xserver.sh"
GAME_PID=""
TIME_PID=""
finish() {
  [ -n "$TIME_PID" ] && kill "$TIME_PID" 2>/dev/null || true
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true
  stop_x_server
  rm -rf "$WORK"
}
trap finish EXIT
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# A home of the run's own, for the game's files and the window manager's.
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_DATA_HOME="$WORK/home/.local/share"
export XDG_CACHE_HOME="$WORK/home/.cache"
mkdir -p "$XDG_CONFIG_HOME/quorvane3d" "$XDG_DATA_HOME"
tr ';' '\n' <<<"${SETTINGS:-}" | sed 's/^ *//' >"$XDG_CONFIG_HOME/quorvane3d/settings.ini"
start_x_server "$SCREEN"

# Waits until the game has written the whole line at least count times; fails after timeout seconds.
wait_for() {
  local line="$1" count="$2" timeout="$3" waited=0
  until [ "$(grep -c -x -F -- "$line" "$LOG" 2>/dev/null || true)" -ge "$count" ]; do
    sleep 0.2
    waited=$((waited + 1))
    if [ "$waited" -ge $((timeout * 5)) ]; then
      echo "campaign.sh: no \"$line\" (#$count) after ${timeout}s; the game wrote:"
      tail -n 20 "$LOG"
      exit 1
    fi
  done
}

press() { xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; }
# click <x> <y>: a click on that place of the game's picture, which the game centres in its window, as large as
# its shape allows.
click() {
  local window place
  window=$(xdotool search --name "^QUORVANE 3D\$" | head -n 1)
  place=$(xwininfo -id "$window" | awk -v px="$1" -v py="$2" '
    /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
    /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
    END {
      if (w * 600 > h * 800) { pw = int(h * 800 / 600 + 0.5); x += int((w - pw) / 2); ph = h }
      else { ph = int(w * 600 / 800 + 0.5); y += int((h - ph) / 2); pw = w }
      print x + int((px + 0.5) * pw / 800), y + int((py + 0.5) * ph / 600)
    }')
  xdotool mousemove $place
  sleep 0.1
  xdotool click 1
}
ticks() { awk '{print $14 + $15}' "/proc/$GAME_PID/stat"; }

cd "$GAME_DIR"
# The preloaded library reports the first frame's presentation, counted from this launch.
export QUORVANE_LAUNCH_NS
QUORVANE_LAUNCH_NS=$(date +%s%N)
LD_PRELOAD="$BUILD/libquorvane_firstframe.so" /usr/bin/time -v -o "$TIMES" ./quorvane3d >"$LOG" 2>&1 &
TIME_PID=$!
for _ in $(seq 50); do GAME_PID="$(pgrep -P "$TIME_PID" || true)"; [ -n "$GAME_PID" ] && break; sleep 0.05; done

wait_for "Logo Loaded" 1 30
sleep 1
grep -F "first frame presented" "$LOG" || echo "campaign.sh: no report of the first frame (is libquorvane_firstframe.so built?)"
if [ "$MODE" = window ]; then
  xdotool key F11
  sleep 1
fi
click 170 440 # Start

# The opening scenes: a key completes a caption, the next one ends the scene.
for _ in $(seq 300); do
  grep -q -x -F "Map Loaded" "$LOG" && break
  press space
  sleep 0.2
done

for level in 1 2 3; do
  wait_for "Enemies Loaded" "$level" 60
  sleep 2
  before=$(ticks)
  sleep "$PLAY_SECONDS"
  after=$(ticks)
  if grep -q -F "playing cutscenes 20" "$LOG"; then
    echo "campaign.sh: the player died in level $level; stand somewhere safer or play for less time"
    exit 1
  fi
  awk -v t=$((after - before)) -v hz="$TICKS_PER_SECOND" -v s="$PLAY_SECONDS" -v l="$level" \
    'BEGIN { printf "level %d: %.1f %% of a core over %d s of play\n", l, 100 * t / hz / s, s }'
  press 2 # the skip key: the level counts as won
done

# The closing scenes play on their own, then the dance and the four credit pages, five seconds each.
wait_for "displaying" 4 240
sleep 6
click 620 440 # Exit
wait "$TIME_PID" || true
TIME_PID=""
GAME_PID=""
echo "peak memory: $(awk -F': ' '/Maximum resident set size/ {printf "%.1f MB", $2 / 1024}' "$TIMES")"
echo "exit status: $(awk -F': ' '/Exit status/ {print $2}' "$TIMES")"
