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
#                          threads that start sounds (build-tsan/). Those builds borrow the first one's data. Each
#                          suite's summary is printed as it ends; the last line sums them in CTest's words.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"

sanitize=false
case "${1:-}" in
  "") ;;
  --sanitize) sanitize=true ;;
  *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
esac

# Left out under ThreadSanitizer: what that build does not make (the level checker, the scripted player, the fuzz
# targets, the game for the end-to-end runs and the shipped demos), and the soak run, which is there for the leak
# checker.
NOT_THREAD_TESTS='^(levelcheck|playtest|fuzz|e2e|demo)\.|^SoakTest\.'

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
# Kept: the fuzzers, the soak and the monkey, which only the sanitizers make worth running (leaks over time,
# crashes on input nobody wrote), and the runs of main itself against a real X server, bad data and signals:
# level, demo, closewindow, signal, nosound, missingdata, brokendata.
NOT_SANITIZER_TESTS='^playtest\.|^e2e\.(campaign|continue|gameover|quitlevel|options|keyboardfocus|window|focus|screenshot|commandline|wayland)'

BUILD_DIR="$(realpath -m "${BUILD_DIR:-$ROOT/build}")"
export BUILD_DIR
"$ROOT/scripts/setup.sh" --tests

failed_total=0
tests_total=0
status=0

# run_suite <name> <build folder> [ctest arguments...]: runs the suite and prints its summary line.
run_suite() {
  local name=$1 folder=$2 suite_status summary
  shift 2
  set +e
  (cd "$folder" && ctest --output-on-failure --parallel "$(nproc)" "$@") 2>&1 | tee "$folder/ctest.log"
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

run_suite "Release" "$BUILD_DIR"
if ! $sanitize; then
  grep -E "tests passed|tests failed" "$BUILD_DIR/ctest.log" | tail -n 1
  exit "$status"
fi

export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$ROOT/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"

configure_sanitized build-asan -DQUORVANE_SANITIZE=address,undefined -DQUORVANE_FUZZ=ON
cmake --build "$ROOT/build-asan" --parallel "$(nproc)"
run_suite "AddressSanitizer and UndefinedBehaviorSanitizer" "$ROOT/build-asan" -E "$NOT_SANITIZER_TESTS"

configure_sanitized build-tsan -DQUORVANE_SANITIZE=thread
cmake --build "$ROOT/build-tsan" --parallel "$(nproc)" --target quorvane_tests
run_suite "ThreadSanitizer" "$ROOT/build-tsan" -E "$NOT_THREAD_TESTS"

if [ "$failed_total" -eq 0 ]; then
  echo "100% tests passed, 0 tests failed out of $tests_total"
else
  echo "$(((tests_total - failed_total) * 100 / tests_total))% tests passed, $failed_total tests failed out of $tests_total"
fi
exit "$status"
