#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Options go to the game
# (./play.sh --help lists them).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
exec "$BUILD_DIR/delverdom" "$@"
