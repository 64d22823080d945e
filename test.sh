#!/usr/bin/env bash
# Installs what is missing (what playing needs, and what the tests need beside it), builds everything, then runs
# every test. The last line is CTest's summary.
#
#   ./test.sh              the whole suite, in BUILD_DIR (build/ unless set; Release): unit and integration tests,
#                          level checks, the fuzz targets' seeds, and the end-to-end runs of the real game under
#                          Xvfb
#   ./test.sh --sanitize   the same first; then the suite again under AddressSanitizer and
#                          UndefinedBehaviorSanitizer with each fuzz target fuzzing for a bounded time
#                          (build-asan/), then the unit and integration tests under ThreadSanitizer, for the
#                          threads that start sounds (build-tsan/). Those builds borrow the first one's data and
#                          are made while its suite runs. Each suite's summary is printed as it ends; the last
#                          line sums them in CTest's words.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"

sanitize=false
case "${1:-}" in
  "") ;;
  --sanitize) sanitize=true ;;
  *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
esac

# Left out of both sanitizer suites: the layout check, which reads the sources and is the same in every build.
# Left out under ThreadSanitizer: what that build does not make (the level checker, the scripted player, the fuzz
# targets, the game for the end-to-end runs and the shipped demos), and the soak run, which is there for the leak
# checker.
NOT_THREAD_TESTS='^format$|^(levelcheck|playtest|fuzz|e2e|demo)\.|^SoakTest\.'

# Left out under AddressSanitizer and UndefinedBehaviorSanitizer: runs whose code the unit and integration tests of
# that build already run, so the sanitizers would only watch it again, several times slower.
#   playtest.*            whole campaigns of the rules; the shipped demos (demo.*) replay all three levels, every tick
#                         through the same rules, in a fraction of the time
#   e2e.campaign*, e2e.continue, e2e.gameover, e2e.quitlevel
#                         the campaign's flow driven by timed keys; CampaignTest, GameOverTest and PlayTest run the
#                         same screens, scenes and levels headless
#   e2e.options, e2e.keyboardfocus   OptionsTest, ScreenTest and ButtonFocusTest drive the same screens
#   e2e.window, e2e.focus, e2e.screenshot, e2e.commandline
#                         QuickcgDisplayTest, QuickcgInputTest and CommandLineTest run the same code; what is left
#                         is the X server's and the window manager's side, which no sanitizer sees into
#   e2e.wayland           the compositor and SDL's Wayland client, not ours
#   SharpScreensTest.*, e2e.sharp
#                         the screens drawn at four screen sizes up to 3840 x 2160: most of their time is librsvg
#                         drawing the title at each size, library code the sanitizers do not watch, and the
#                         unit tests of the text, the buttons and the screens run the game's own part at 800 x 600
# Kept: the fuzzers, the soak and the monkey, which only the sanitizers make worth running (leaks over time,
# crashes on input nobody wrote); the runs of main itself against a real X server, bad data and signals: level,
# demo, closewindow, signal, nosound, missingdata, brokendata; captions, whose band over the view no unit test
# draws; and widescreen, whose picture at the screen's own size goes to the window and to F12's file, where the
# unit tests show and save 800 x 600 only.
NOT_SANITIZER_TESTS='^format$|^playtest\.|^SharpScreensTest\.|^e2e\.(campaign|continue|gameover|quitlevel|options|keyboardfocus|window|focus|screenshot|commandline|wayland|sharp)'

BUILD_DIR="$(realpath -m "${BUILD_DIR:-$ROOT/build}")"
export BUILD_DIR
"$ROOT/scripts/setup.sh" --tests

failed_total=0
tests_total=0
status=0

# run_suite <name> <build folder> <tests at once> [ctest arguments...]: runs the suite and prints its summary line.
run_suite() {
  local name=$1 folder=$2 parallel=$3 suite_status summary
  shift 3
  set +e
  (cd "$folder" && ctest --output-on-failure --parallel "$parallel" "$@") 2>&1 | tee "$folder/ctest.log"
  suite_status=${PIPESTATUS[0]}
  set -e
  summary=$(grep -E "tests passed|tests failed" "$folder/ctest.log" | tail -n 1)
  echo "$name: $summary"
  if [[ $summary =~ ([0-9]+)\ tests\ failed\ out\ of\ ([0-9]+) ]]; then
    failed_total=$((failed_total + BASH_REMATCH[1]))
    tests_total=$((tests_total + BASH_REMATCH[2]))
  fi
  [ "$suite_status" -eq 0 ] || status=1
}

# configure_sanitized <build folder> [cmake arguments...]
configure_sanitized() {
  local folder=$1
  shift
  cmake -S "$ROOT" -B "$ROOT/$folder" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUORVANE_DATA_FROM="$BUILD_DIR/game" -DQUORVANE_BENCHMARKS=OFF "$@" >/dev/null
}

# make_sanitized <build folder> <target> <cmake arguments...>: configures and builds the target (all for
# everything), its output in <folder>/build.log, then leaves the exit status in <folder>/build.status.
make_sanitized() {
  local folder=$1 target=$2 made=0
  shift 2
  mkdir -p "$ROOT/$folder"
  { configure_sanitized "$folder" "$@" && cmake --build "$ROOT/$folder" --parallel "$(nproc)" --target "$target"; } \
    >"$ROOT/$folder/build.log" 2>&1 || made=$?
  echo "$made" >"$ROOT/$folder/build.status"
}

# wait_for_build <build folder> <name>: waits until the background builds have made that folder; a failed build
# ends the run as it would have in the foreground, its output shown.
wait_for_build() {
  local folder=$1
  until [ -e "$ROOT/$folder/build.status" ] || ! kill -0 "$sanitizer_builds" 2>/dev/null; do sleep 1; done
  if [ "$(cat "$ROOT/$folder/build.status" 2>/dev/null || echo 1)" -ne 0 ]; then
    tail -n 60 "$ROOT/$folder/build.log"
    echo "$2: the build failed (its whole output is in $folder/build.log)"
    exit 1
  fi
  echo "$2: built ($folder/build.log)"
}

if $sanitize; then
  export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1"
  export LSAN_OPTIONS="suppressions=$ROOT/tests/sanitizers/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1"
  export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$ROOT/tests/sanitizers/tsan.supp"
  # The sanitizer builds are made while the Release suite runs, at the lowest priority: that suite mostly waits on
  # the game's own pace (see below) and leaves processor time over, which the builds take, while a test that wants
  # a processor has it first. Made one after the other, the one whose suite runs next first, each into its own
  # folder and log; they are a process group of their own, stopped with the run if it ends early.
  rm -f "$ROOT/build-asan/build.status" "$ROOT/build-tsan/build.status"
  set -m
  (
    renice -n 19 -p "$BASHPID" >/dev/null || true
    make_sanitized build-asan all -DQUORVANE_SANITIZE=address,undefined -DQUORVANE_FUZZ=ON
    make_sanitized build-tsan quorvane_tests -DQUORVANE_SANITIZE=thread
  ) &
  sanitizer_builds=$!
  set +m
  trap 'kill -- -"$sanitizer_builds" 2>/dev/null || true' EXIT
fi

# The Release suite runs two tests a processor. Most of its time goes to end-to-end runs that wait on the game's own
# pace (scenes and credits in real time, the monkey's minutes, screenshots taken and compared), each of which leaves
# its processor about two thirds idle; they are written to be slower but never wrong on a loaded machine. The
# sanitizer suites run one a processor: there the game and each fuzzer use a whole one, and a fuzzer's time is
# worth what it computes.
run_suite "Release" "$BUILD_DIR" $((2 * $(nproc)))
if ! $sanitize; then
  grep -E "tests passed|tests failed" "$BUILD_DIR/ctest.log" | tail -n 1
  exit "$status"
fi

wait_for_build build-asan "AddressSanitizer and UndefinedBehaviorSanitizer"
run_suite "AddressSanitizer and UndefinedBehaviorSanitizer" "$ROOT/build-asan" "$(nproc)" -E "$NOT_SANITIZER_TESTS"

wait_for_build build-tsan "ThreadSanitizer"
run_suite "ThreadSanitizer" "$ROOT/build-tsan" "$(nproc)" -E "$NOT_THREAD_TESTS"

if [ "$failed_total" -eq 0 ]; then
  echo "100% tests passed, 0 tests failed out of $tests_total"
else
  echo "$(((tests_total - failed_total) * 100 / tests_total))% tests passed, $failed_total tests failed out of $tests_total"
fi
exit "$status"
