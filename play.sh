#!/usr/bin/env bash
# Installs what building and playing need, builds the game and its data, and starts it from its data folder.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
export BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
"$ROOT/scripts/setup.sh"
cd "$BUILD_DIR/game"
exec ./quorvane3d
