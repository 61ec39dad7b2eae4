#!/usr/bin/env bash
# Installs what is missing, builds the game alone (no tests), and starts it. Options go to the game
# (./play.sh --help lists them).
set -euo pipefail
cd "$(dirname "$0")"
SETUP_FOR=play source scripts/setup.sh
exec "$BUILD_DIR/delverdom" "$@"
