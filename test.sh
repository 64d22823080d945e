#!/usr/bin/env bash
# Installs what is missing, builds everything, then runs every test. The last line is CTest's summary.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
"$ROOT/scripts/setup.sh"
cd "$ROOT/build"
set +e
ctest --output-on-failure --parallel "$(nproc)" 2>&1 | tee ctest.log
status=${PIPESTATUS[0]}
set -e
grep -E "tests passed|tests failed" ctest.log | tail -n 1
exit "$status"
