#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. The exit status is the tests' verdict.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
# Tests need no window and no sound device.
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
jobs=$(nproc 2>/dev/null || echo 2)
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$jobs" "$@"
# The browser build, played in headless chromium as a phone (its libraries are built
# once into ~/.cache/delverdom-web; web.sh says so when it does).
if [ -z "${DELVERDOM_SKIP_WEB:-}" ] && [ $# -eq 0 ]; then
    ./web.sh --build-only
    /usr/bin/python3 web/browser_test.py build-web/site
fi
