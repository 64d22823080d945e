#!/usr/bin/env bash
# Installs what is missing, builds the game and its data, and starts it from its data folder.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
"$ROOT/scripts/setup.sh"
cd "$ROOT/build/game"
exec ./quorvane3d
