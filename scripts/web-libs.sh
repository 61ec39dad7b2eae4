# Sourced by web.sh: builds the C libraries the browser build links against from
# Debian's own source packages, once, into a cache outside the checkout. The cache
# folder is named after the pinned versions, this recipe and the compiler, so a
# change to any of them builds a fresh set beside the old one.
#
# Leaves WEB_PREFIX set to the folder with include/ and lib/.

# Debian source package and the exact version the browser build is made with.
WEB_LIBS=(
    "zlib=1:1.2.13.dfsg-1"
    "libpng1.6=1.6.39-2+deb12u5"
    "freetype=2.12.1+dfsg-5+deb12u4"
    "libsdl2=2.26.5+dfsg-1"
    "libsdl2-ttf=2.20.1+dfsg-2"
    "libwebp=1.2.4-0.2+deb12u1"
    "libsdl2-image=2.6.3+dfsg-1"
    "libsdl2-mixer=2.6.2+dfsg-2"
    "box2d=2.4.1-3"
    "sqlite3=3.40.1-2+deb12u2"
)

web_cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/delverdom-web"
# The compiler, as the package manager knows it: asking emcc itself was seen to fail
# now and then on a busy machine, and a key must not change, nor a build stop, with that.
web_compiler() { dpkg-query -W -f='${Package} ${Version}\n' emscripten clang-14 llvm-14 binaryen 2>/dev/null || true; }
web_key=$( { printf '%s\n' "${WEB_LIBS[@]}"; cat "${BASH_SOURCE[0]}"; web_compiler; } |
           sha256sum | cut -c1-16)
WEB_LIBS_DIR="$web_cache_root/libs-$web_key"
WEB_PREFIX="$WEB_LIBS_DIR/prefix"

web_jobs=${WEB_JOBS:-${JOBS:-$(nproc 2>/dev/null || echo 2)}}

# apt-get with a source list of our own: the machine's apt set-up is left alone.
web_apt() {
    apt-get -o Dir::Etc::sourcelist="$WEB_LIBS_DIR/apt/src.list" -o Dir::Etc::sourceparts=- \
            -o Dir::State::Lists="$WEB_LIBS_DIR/apt/lists" -o Dir::Cache="$WEB_LIBS_DIR/apt/cache" \
            -o APT::Sandbox::User="$(id -un)" "$@"
}

web_fetch_sources() {
    mkdir -p "$WEB_LIBS_DIR/apt/lists/partial" "$WEB_LIBS_DIR/apt/cache/archives/partial" "$WEB_LIBS_DIR/src"
    # The Debian mirror this machine already uses.
    local mirror suite
    mirror=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
    [ -n "$mirror" ] || mirror=$(awk '$1 == "deb" {print $2; exit}' /etc/apt/sources.list 2>/dev/null || true)
    suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
    if [ -z "$mirror" ]; then
        echo "web.sh: no Debian mirror found in /etc/apt/sources.list.d/ or /etc/apt/sources.list" >&2
        return 1
    fi
    echo "deb-src $mirror $suite main" > "$WEB_LIBS_DIR/apt/src.list"
    web_apt -qq update
    (cd "$WEB_LIBS_DIR/src" && web_apt -qq source --download-only "${WEB_LIBS[@]}") || {
        echo "web.sh: a pinned source package is not on $mirror any more;" >&2
        echo "        update the versions in scripts/web-libs.sh to the ones 'apt-cache showsrc' lists." >&2
        return 1
    }
}

web_unpack() {  # package -> prints the unpacked folder
    local pkg=$1 dsc
    dsc=$(ls "$WEB_LIBS_DIR/src/${pkg}_"*.dsc | head -1)
    rm -rf "$WEB_LIBS_DIR/work/$pkg"
    mkdir -p "$WEB_LIBS_DIR/work"
    dpkg-source --no-check -x "$dsc" "$WEB_LIBS_DIR/work/$pkg" >/dev/null
    echo "$WEB_LIBS_DIR/work/$pkg"
}

web_cmake_lib() {  # folder, then CMake options
    local dir=$1
    shift
    emcmake cmake -S "$dir" -B "$dir/web-build" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_INSTALL_PREFIX="$WEB_PREFIX" -DCMAKE_PREFIX_PATH="$WEB_PREFIX" -DCMAKE_FIND_ROOT_PATH="$WEB_PREFIX" \
        -DCMAKE_C_FLAGS="-O2" "$@" >"$dir/web-build.log" 2>&1 &&
        cmake --build "$dir/web-build" -j"$web_jobs" >>"$dir/web-build.log" 2>&1 &&
        cmake --install "$dir/web-build" >>"$dir/web-build.log" 2>&1 || {
        echo "web.sh: building $(basename "$dir") failed; the log is $dir/web-build.log" >&2
        tail -20 "$dir/web-build.log" >&2
        return 1
    }
}

web_build_libs() {
    local started=$SECONDS d
    echo "web.sh: first build of the browser libraries into $WEB_LIBS_DIR"
    echo "        (several minutes; later runs reuse them)"
    rm -rf "$WEB_LIBS_DIR"
    mkdir -p "$WEB_LIBS_DIR"
    web_fetch_sources

    # zlib's CMake file wants Windows files Debian's source leaves out: its few
    # sources are compiled directly (not its gz* file functions: nothing here reads .gz files).
    echo "  zlib"; d=$(web_unpack zlib)
    mkdir -p "$WEB_PREFIX/lib" "$WEB_PREFIX/include"
    cp "$d/zconf.h.in" "$d/zconf.h"
    (cd "$d" && for f in adler32 compress crc32 deflate infback inffast inflate \
                         inftrees trees uncompr zutil; do
        emcc -O2 -c "$f.c" -o "$f.o" || exit 1
    done && emar rcs "$WEB_PREFIX/lib/libz.a" ./*.o && cp zlib.h zconf.h "$WEB_PREFIX/include/") || return 1

    echo "  libpng (colour emoji are PNG pictures inside the emoji font)"; d=$(web_unpack libpng1.6)
    web_cmake_lib "$d" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DZLIB_ROOT="$WEB_PREFIX" -DZLIB_LIBRARY="$WEB_PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$WEB_PREFIX/include"

    echo "  FreeType"; d=$(web_unpack freetype)
    web_cmake_lib "$d" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
        -DFT_REQUIRE_PNG=ON -DFT_REQUIRE_ZLIB=ON \
        -DZLIB_LIBRARY="$WEB_PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$WEB_PREFIX/include" \
        -DPNG_LIBRARY="$WEB_PREFIX/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$WEB_PREFIX/include"

    echo "  SDL2"; d=$(web_unpack libsdl2)
    web_cmake_lib "$d" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF

    echo "  SDL2_ttf"; d=$(web_unpack libsdl2-ttf)
    web_cmake_lib "$d" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
        -DFREETYPE_LIBRARY="$WEB_PREFIX/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$WEB_PREFIX/include/freetype2"

    # The painted backgrounds are stored as lossy WebP: only its decoder is linked in the
    # end, one thread (the browser build has none), no command-line tools.
    echo "  libwebp"; d=$(web_unpack libwebp)
    web_cmake_lib "$d" -DWEBP_USE_THREAD=OFF -DWEBP_ENABLE_SIMD=OFF -DWEBP_NEAR_LOSSLESS=OFF \
        -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF \
        -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_LIBWEBPMUX=OFF \
        -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF -DWEBP_BUILD_WEBP_JS=OFF

    # The game loads SVG (its own drawings), PNG and WebP (the baked pictures) and saves
    # only PNG (screenshots).
    echo "  SDL2_image"; d=$(web_unpack libsdl2-image)
    web_cmake_lib "$d" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
        -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_SVG=ON \
        -DSDL2IMAGE_WEBP=ON -Dwebp_LIBRARY="$WEB_PREFIX/lib/libwebp.a" -Dwebp_INCLUDE_PATH="$WEB_PREFIX/include" \
        -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
        -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
        -DSDL2IMAGE_XV=OFF

    # Every sound is made by the game's synthesiser: no decoder is needed.
    echo "  SDL2_mixer"; d=$(web_unpack libsdl2-mixer)
    web_cmake_lib "$d" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
        -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
        -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON

    echo "  Box2D"; d=$(web_unpack box2d)
    web_cmake_lib "$d" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

    # SQLite's single-file form is made by its own native tools (tclsh), then compiled
    # for the browser: one thread, no loadable extensions.
    echo "  SQLite"; d=$(web_unpack sqlite3)
    (cd "$d" && mkdir -p native && cd native && ../configure --disable-tcl >"$d/web-build.log" 2>&1 &&
        make -j"$web_jobs" sqlite3.c >>"$d/web-build.log" 2>&1) || {
        echo "web.sh: making SQLite's single source file failed; the log is $d/web-build.log" >&2
        tail -20 "$d/web-build.log" >&2
        return 1
    }
    emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
        -c "$d/native/sqlite3.c" -o "$d/native/sqlite3.o" &&
        emar rcs "$WEB_PREFIX/lib/libsqlite3.a" "$d/native/sqlite3.o" &&
        cp "$d/native/sqlite3.h" "$WEB_PREFIX/include/" || return 1

    rm -rf "$WEB_LIBS_DIR/work"
    touch "$WEB_LIBS_DIR/complete"
    echo "web.sh: libraries built in $((SECONDS - started)) s"
}

# Several checkouts may build at once: the first builds the set while the others
# wait for it, so none starts over a half-made folder another is writing.
web_ensure_libs() {
    [ -f "$WEB_LIBS_DIR/complete" ] && return 0
    mkdir -p "$web_cache_root"
    local lock
    exec {lock}>"$WEB_LIBS_DIR.lock"
    if ! flock -n "$lock"; then
        echo "web.sh: another build is making the browser libraries in $WEB_LIBS_DIR; waiting for it"
        flock "$lock"
    fi
    [ -f "$WEB_LIBS_DIR/complete" ] || web_build_libs
    local status=$?
    flock -u "$lock"
    exec {lock}>&-
    return $status
}
