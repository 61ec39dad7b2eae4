#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. The exit status is the tests' verdict.
set -euo pipefail
cd "$(dirname "$0")"
# --sanitize: the same tests on a build with AddressSanitizer and UndefinedBehaviorSanitizer,
# in its own folder (build-sanitize/), so the release build stays as it is.
if [ "${1:-}" = "--sanitize" ]; then
    shift
    BUILD_DIR="$(pwd)/build-sanitize"
    BUILD_TYPE=RelWithDebInfo
    CMAKE_EXTRA=("-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
                 "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined")
    # Any report fails the test that caused it; the libraries' own allocations at exit are not ours.
    export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0:exitcode=99"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=99"
fi
source scripts/setup.sh
# Tests need no window and no sound device.
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$jobs" "$@"
# The browser build, played in headless chromium as a phone (its libraries are built
# once into ~/.cache/delverdom-web; web.sh says so when it does).
if [ -z "${DELVERDOM_SKIP_WEB:-}" ] && [ $# -eq 0 ]; then
    ./web.sh --build-only
    /usr/bin/python3 web/browser_test.py build-web/site
fi
