#!/usr/bin/env bash
# The game in a browser: installs what is missing, builds the libraries once (into
# ~/.cache/delverdom-web), builds the game for WebAssembly into build-web/ and the
# static site into build-web/site/, then serves it on http://127.0.0.1:8080/.
#
#   ./web.sh                 build and serve
#   ./web.sh --port N        serve on port N
#   ./web.sh --build-only    build the site and stop
#   ./web.sh --report        build, then measure sizes, start-up times, frame times, memory,
#                            and the first and second visit on 4G and slow 4G
set -Eeuo pipefail
# A step that fails quietly (its output sent away) still says which step it was.
trap 'echo "web.sh: line $LINENO failed (status $?): $BASH_COMMAND" >&2' ERR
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
    -h | --help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option $1 (try --help)" >&2; exit 2 ;;
    esac
done

# What the browser build needs from Debian, beyond what the desktop build needs.
PACKAGES=(build-essential cmake pkg-config dpkg-dev emscripten python3 python3-fonttools fonttools tcl chromium brotli
          fonts-noto-cjk fonts-noto-color-emoji
          libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libbox2d-dev libsqlite3-dev libfontconfig-dev libwebp-dev
          libqrencode-dev zlib1g-dev)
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
source scripts/web-libs-more.sh
web_ensure_more_libs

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
# source changed since. The page fetches them (fonts.data) while the game opens.
if [ ! -f "$DATA/fonts/fonts.data" ] || [ ! -f "$DATA/fonts/chars.txt" ] ||
   [ -n "$(find src web/make_fonts.py -newer "$DATA/fonts/chars.txt" \( -name '*.cpp' -o -name '*.h' -o -name '*.py' \) -print -quit)" ]; then
    "$PY" web/make_fonts.py src "$DATA/fonts"
fi

# The pictures, baked by the desktop build's tool at each scale a screen may need
# (1/, 0.75/, 0.5/: a page fetches the smallest that is as sharp as its screen), and
# cut into one pack per scene by what the game shows in each (web/make_packs.py).
# Baked again only when the desktop's pictures changed.
PICS="$OUT/pictures"
if [ ! -f "$PICS/packs.json" ] || [ "$NATIVE/pictures/1/index.txt" -nt "$PICS/packs.json" ] ||
   [ "$NATIVE/delverdom" -nt "$PICS/packs.json" ] || [ web/make_packs.py -nt "$PICS/packs.json" ]; then
    rm -rf "$PICS"
    "$NATIVE/delverdom_bake" --scales 1,0.75,0.5 "$OUT/baked" >/dev/null
    "$PY" web/make_packs.py --game "$NATIVE/delverdom" --pictures "$OUT/baked" --out "$PICS"
    rm -rf "$OUT/baked"
fi
# Builds before this one preloaded the fonts (and once the pictures) with the module.
if [ -d "$DATA/pictures" ] || [ -f "$OUT/cmake/app.data" ]; then
    rm -rf "$DATA/pictures"
    rm -f "$OUT/cmake/app.js" "$OUT/cmake/app.data"
fi

emcmake cmake -S . -B "$OUT/cmake" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DWEB_PREFIX="$WEB_PREFIX" -DWEB_MORE_PREFIXES="$(IFS=';'; echo "${WEB_MORE_PREFIXES[*]}")" -DWEB_DATA_DIR= >"$OUT/cmake-configure.log" 2>&1 || {
    cat "$OUT/cmake-configure.log" >&2
    exit 1
}
cmake --build "$OUT/cmake" -j"$jobs" --target delverdom

# The site: the page with its shell, the game's files named by their content, the
# icons, the manifest and the service worker, each compressible file precompressed.
STAGE="$OUT/stage"
rm -rf "$STAGE"
mkdir -p "$STAGE/pictures"
cp web/site/index.html web/site/shell.js web/site/sw.js web/site/manifest.webmanifest "$STAGE/"
cp "$OUT/cmake/app.js" "$OUT/cmake/app.wasm" "$DATA/fonts/fonts.data" "$STAGE/"
cp -r "$PICS/." "$STAGE/pictures/"
"$NATIVE/delverdom" --write-icon 192 "$STAGE/icon-192.png"
"$NATIVE/delverdom" --write-icon 512 "$STAGE/icon-512.png"
# The icon a phone cuts to its own shape: rock to the corners, the gem inside the safe
# circle; and the title as the install dialog's picture of the game.
"$NATIVE/delverdom" --write-icon 460 "$OUT/icon-460.png"
"$PY" web/make_icon.py "$OUT/icon-460.png" 512 "$STAGE/icon-maskable-512.png"
printf 'wait 1\nscreenshot %s\nquit\n' "$STAGE/screenshot-title.png" > "$OUT/screenshot.txt"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$OUT/screenshot-home" XDG_CONFIG_HOME="$OUT/screenshot-home" \
    "$NATIVE/delverdom" --script "$OUT/screenshot.txt" --save "$OUT/screenshot-home/save.db" --seed 1 \
    --clock 2027-01-01T10:00:00 >/dev/null
rm -rf "$OUT/screenshot-home"
"$PY" web/make_site.py "$STAGE" "$SITE"
echo "web.sh: the site is in $SITE ($(du -sh --exclude='*.br' --exclude='*.gz' "$SITE" | cut -f1) before compression)"

if [ "$report" -eq 1 ]; then
    "$PY" web/browser_test.py --report "$SITE"
    exec "$PY" bench/network.py "$SITE"
fi
[ "$build_only" -eq 1 ] && exit 0

echo "Play in a browser: http://127.0.0.1:$port/"
exec "$PY" web/serve.py --port "$port" "$SITE"
