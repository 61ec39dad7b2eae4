#!/usr/bin/env bash
# The game in a browser: installs what is missing, builds the libraries once (into
# ~/.cache/delverdom-web), builds the game for WebAssembly into build-web/ and the
# static site into build-web/site/, then serves it on http://127.0.0.1:8080/.
#
#   ./web.sh                 build and serve
#   ./web.sh --port N        serve on port N
#   ./web.sh --build-only    build the site and stop
#   ./web.sh --report        build, then measure sizes, start-up times, frame times, memory
set -euo pipefail
cd "$(dirname "$0")"

port=8080
build_only=0
report=0
while [ $# -gt 0 ]; do
    case "$1" in
    --port)
        [ $# -ge 2 ] && [[ "$2" =~ ^[0-9]+$ ]] && [ "$2" -ge 1 ] && [ "$2" -le 65535 ] || {
            echo "web.sh: --port wants a port number from 1 to 65535" >&2
            exit 2
        }
        port=$2
        shift 2
        ;;
    --build-only) build_only=1; shift ;;
    --report) report=1; shift ;;
    -h | --help) sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option $1 (try --help)" >&2; exit 2 ;;
    esac
done

# What the browser build needs from Debian, beyond what the desktop build needs.
PACKAGES=(build-essential cmake pkg-config dpkg-dev emscripten python3 python3-fonttools fonttools tcl chromium
          fonts-noto-cjk fonts-noto-color-emoji
          libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libbox2d-dev libsqlite3-dev libfontconfig-dev)
# The browser test's DevTools client speaks WebSocket through Debian's library.
PACKAGES+=(python3-websocket)
source scripts/packages.sh
install_missing "${PACKAGES[@]}"

# Debian's Emscripten finds its JavaScript tools among Debian's node modules, and
# runs its Python scripts with Debian's Python (which has fontTools too).
export NODE_PATH=/usr/share/nodejs
export EMSDK_PYTHON=/usr/bin/python3
PY=/usr/bin/python3
jobs=${WEB_JOBS:-${JOBS:-$(nproc 2>/dev/null || echo 2)}}

source scripts/web-libs.sh
web_ensure_libs

OUT="$(pwd)/build-web"
DATA="$OUT/data"
SITE="$OUT/site"
mkdir -p "$DATA/fonts"

# The desktop game, built for this machine (or reused from build/): it paints the
# icons, and its baking tool paints every picture, that the site carries.
NATIVE="${BUILD_DIR:-$(pwd)/build}"
cmake -S . -B "$NATIVE" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$NATIVE" -j"$jobs" --target delverdom delverdom_bake pictures >/dev/null

# The fonts, cut to the characters of the game's texts; cut again only when a
# source changed since.
if [ ! -f "$DATA/fonts/chars.txt" ] || [ -n "$(find src web/make_fonts.py -newer "$DATA/fonts/chars.txt" \( -name '*.cpp' -o -name '*.h' -o -name '*.py' \) -print -quit)" ]; then
    "$PY" web/make_fonts.py src "$DATA/fonts"
fi

# The pictures baked by the desktop build go beside the fonts, into the preloaded
# files: the game finds them at /pictures (the page names it in DELVERDOM_PICTURES).
# The copy keeps the files' times, so an unchanged folder does not relink the game.
# A phone downloads them, so they are baked smaller than the desktop's
# (WEB_PICTURE_SCALE, 0.5 by default: half as wide and high), and baked again only
# when the desktop's pictures or the scale changed.
scale="${WEB_PICTURE_SCALE:-0.5}"
if [ ! -f "$DATA/pictures/index.txt" ] || [ "$NATIVE/pictures/index.txt" -nt "$DATA/pictures/index.txt" ] ||
   [ "$(cat "$OUT/pictures-scale" 2>/dev/null)" != "$scale" ]; then
    rm -rf "$DATA/pictures"
    "$NATIVE/delverdom_bake" --scale "$scale" "$DATA/pictures"
    echo "$scale" > "$OUT/pictures-scale"
fi

emcmake cmake -S . -B "$OUT/cmake" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DWEB_PREFIX="$WEB_PREFIX" -DWEB_DATA_DIR="$DATA" >"$OUT/cmake-configure.log" 2>&1 || {
    cat "$OUT/cmake-configure.log" >&2
    exit 1
}
# The preloaded files are packed at link time: new ones make the game link again.
if [ -f "$OUT/cmake/app.data" ] && [ -n "$(find "$DATA" -type f -newer "$OUT/cmake/app.data" -print -quit)" ]; then
    rm -f "$OUT/cmake/app.js"
fi
cmake --build "$OUT/cmake" -j"$jobs" --target delverdom

# The site: the page, the game's files, the icons, the manifest and the service worker.
rm -rf "$SITE"
mkdir -p "$SITE"
cp web/site/index.html web/site/shell.js "$SITE/"
cp "$OUT/cmake/app.js" "$OUT/cmake/app.wasm" "$OUT/cmake/app.data" "$SITE/"
"$NATIVE/delverdom" --write-icon 192 "$SITE/icon-192.png"
"$NATIVE/delverdom" --write-icon 512 "$SITE/icon-512.png"
"$PY" web/make_site.py "$SITE" web/site/sw.js web/site/manifest.webmanifest
echo "web.sh: the site is in $SITE ($(du -sh "$SITE" | cut -f1))"

if [ "$report" -eq 1 ]; then
    exec "$PY" web/browser_test.py --report "$SITE"
fi
[ "$build_only" -eq 1 ] && exit 0

echo "Play in a browser: http://127.0.0.1:$port/"
exec "$PY" web/serve.py --port "$port" "$SITE"
