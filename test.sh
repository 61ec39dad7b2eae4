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
# The browser build, played in headless chromium as a phone (its libraries are built
# once into ~/.cache/delverdom-web; web.sh says so when it does). It is built while
# the tests run, whose waits and one-threaded stretches leave the cores room; what it
# printed follows the tests' report.
web=0
if [ -z "${DELVERDOM_SKIP_WEB:-}" ] && [ $# -eq 0 ]; then
    web=1
    web_log=$(mktemp)
    trap 'rm -f "$web_log"' EXIT
    ./web.sh --build-only >"$web_log" 2>&1 &
    web_pid=$!
fi
status=0
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$jobs" "$@" || status=$?
if [ "$web" -eq 1 ]; then
    web_status=0
    wait "$web_pid" || web_status=$?
    cat "$web_log"
    if [ "$web_status" -ne 0 ]; then
        echo "test.sh: the browser build failed (status $web_status)" >&2
        exit "$web_status"
    fi
    [ "$status" -eq 0 ] || exit "$status"
    /usr/bin/python3 web/browser_test.py build-web/site
    # The browser's sound benchmark runs (its figures are read, not judged, here).
    /usr/bin/python3 bench/sound.py build-web/site --quick
fi
exit "$status"
