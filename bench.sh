#!/usr/bin/env bash
# The benchmark: builds the release build, the bare SDL2 program and the save timer,
# then runs the game and the bare program in turns under a virtual display and prints
# one table of figures (also written as JSON: to build/bench.json, or with --quick to
# the run's temporary folder).
#
#   ./bench.sh            # the full run (a few minutes)
#   ./bench.sh --quick    # one short round of everything: checks that it all runs
#   ./bench.sh --window 1080x1920   # both programs' window size (540x960 unless told)
#
# Then the live desktop (bench/live.py): a window driven by pointer taps from outside
# against the bare program drawing a window-sized layer every frame, the idle title,
# and discarding a pickaxe at 1, 10,000 and 200,000 pickaxes; each ratio against its
# target. It needs a display, so with SDL_VIDEODRIVER=dummy it is left out.
#
# Then the browser build on a phone's 4G and slow 4G networks (bench/network.py; the
# site is built by ./web.sh first): first and second visit, bytes, time to the title
# and to the town. BENCH_NO_WEB=1 leaves it out, as does BENCH_NO_BUILD=1.
#
# BENCH_JSON=FILE chooses the JSON file. With SDL_VIDEODRIVER=dummy already set (as
# ./test.sh does) the windows are drawn off screen and no virtual display is started.
set -euo pipefail
cd "$(dirname "$0")"
quick=()
window=540x960
while [ $# -gt 0 ]; do
    case "$1" in
    --quick) quick=(--quick) ;;
    --window) [ $# -ge 2 ] || { echo "usage: ./bench.sh [--quick] [--window WxH]" >&2; exit 2; }; window="$2"; shift ;;
    --window=*) window="${1#--window=}" ;;
    *) echo "usage: ./bench.sh [--quick] [--window WxH]" >&2; exit 2 ;;
    esac
    shift
done

# BENCH_NO_BUILD=1 (as ./test.sh's check uses): the programs in BUILD_DIR are taken as built.
if [ -z "${BENCH_NO_BUILD:-}" ]; then
    source scripts/setup.sh
    cmake --build "$BUILD_DIR" -j"$(nproc 2>/dev/null || echo 2)" --target delverdom bench_bare bench_save_flush >/dev/null
else
    BUILD_DIR="${BUILD_DIR:-$(pwd)/build}"
fi

need=(python3)
[ "${SDL_VIDEODRIVER:-}" = dummy ] || need+=(xvfb xauth xdotool)
source scripts/packages.sh
install_missing "${need[@]}"

export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
json="${BENCH_JSON:-}"
[ -n "$json" ] || [ ${#quick[@]} -gt 0 ] || json="$BUILD_DIR/bench.json"
run=(python3 bench/bench.py --game "$BUILD_DIR/delverdom" --bare "$BUILD_DIR/bench_bare"
     --save-flush "$BUILD_DIR/bench_save_flush" --window "$window" ${json:+--json "$json"} ${quick[@]+"${quick[@]}"})
# The desktop at two window sizes, 540 x 960 and 1080 x 1920 (bench/sizes.py).
sizes=(python3 bench/sizes.py --game "$BUILD_DIR/delverdom" --bare "$BUILD_DIR/bench_bare"
       ${json:+--json "${json%.json}-sizes.json"} ${quick[@]+"${quick[@]}"})
live=(python3 bench/live.py --game "$BUILD_DIR/delverdom" --bare "$BUILD_DIR/bench_bare"
      ${json:+--json "${json%.json}-live.json"} ${quick[@]+"${quick[@]}"})
if [ "${SDL_VIDEODRIVER:-}" != dummy ]; then
    # A portrait screen big enough for the window, drawn by Mesa's software OpenGL.
    run=(xvfb-run -a -s "-screen 0 1280x2160x24" "${run[@]}")
    sizes=(xvfb-run -a -s "-screen 0 1280x2160x24" "${sizes[@]}")
    live=(xvfb-run -a -s "-screen 0 1280x2160x24" "${live[@]}")
else
    live=()
fi
if [ ${#quick[@]} -eq 0 ]; then
    "${run[@]}"
    "${sizes[@]}"
    "${live[@]}"
else
    # A quick run only sees that everything runs: its two parts play side by side,
    # the second's table printed after the first's.
    sizes_out=$(mktemp)
    "${sizes[@]}" >"$sizes_out" 2>&1 &
    sizes_pid=$!
    status=0
    "${run[@]}" || status=$?
    wait "$sizes_pid" || status=$?
    cat "$sizes_out"
    rm -f "$sizes_out"
    [ "$status" -eq 0 ] || exit "$status"
    [ ${#live[@]} -eq 0 ] || "${live[@]}"
fi
# The window while the list of save files to load is read: six of the biggest saves
# (a quick run: six small ones, to see that it runs).
python3 bench/listing_frames.py "$BUILD_DIR/delverdom" ${quick[@]+--pickaxes 2000}

# The phone runs in headless chromium (bench/phone.py, bench/sound.py), on the browser build when there
# is one (./web.sh --build-only); a quick run leaves it out unless BENCH_PHONE=1.
if [ ${#quick[@]} -eq 0 ] || [ -n "${BENCH_PHONE:-}" ]; then
    /usr/bin/python3 bench/phone.py build-web/site ${json:+--json "${json%.json}-phone.json"} ${quick[@]+"${quick[@]}"}
    /usr/bin/python3 bench/sound.py build-web/site ${json:+--json "${json%.json}-sound.json"} ${quick[@]+"${quick[@]}"}
fi

if [ -z "${BENCH_NO_WEB:-}" ] && [ -z "${BENCH_NO_BUILD:-}" ]; then
    ./web.sh --build-only >/dev/null
    net=(/usr/bin/python3 bench/network.py build-web/site "${quick[@]}")
    [ -z "$json" ] || net+=(--json "${json%.json}-network.json")
    "${net[@]}"
fi
