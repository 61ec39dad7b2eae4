# Sourced by web.sh after scripts/web-libs.sh: the libraries the browser build took
# on after the first set, each built from its Debian source package into a cache
# folder of its own. A folder is named after the library's pinned version, its
# recipe below, the first set's folder and the compiler, so adding a library here
# builds only that one, and changing one recipe rebuilds only that library.
#
# Leaves WEB_MORE_PREFIXES set to the folders with include/ and lib/, one a library.

# Debian source package and the exact version, with the function that builds it.
WEB_MORE_LIBS=(
    "qrencode=4.1.1-1 web_more_qrencode"
)

# The QR codes that carry a save to a phone: the library alone, no command-line
# tool (it would want libpng), no tests, one thread.
web_more_qrencode() {
    local d=$1 prefix=$2
    emcmake cmake -S "$d" -B "$d/web-build" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_C_FLAGS="-O2" -DWITH_TOOLS=NO -DWITH_TESTS=NO \
        -DCMAKE_DISABLE_FIND_PACKAGE_Threads=ON -DCMAKE_DISABLE_FIND_PACKAGE_PNG=ON \
        -DCMAKE_DISABLE_FIND_PACKAGE_Iconv=ON >"$d/web-build.log" 2>&1 &&
        cmake --build "$d/web-build" -j"$web_jobs" >>"$d/web-build.log" 2>&1 &&
        cmake --install "$d/web-build" >>"$d/web-build.log" 2>&1
}

web_more_dir() {  # "package=version function" -> prints the library's cache folder
    local entry=$1 pkg key
    pkg=${entry%%=*}
    key=$( { printf '%s\n' "$entry" "$WEB_LIBS_DIR"; declare -f "${entry##* }" web_more_build;
             web_compiler; } | sha256sum | cut -c1-16)
    echo "$web_cache_root/more-$pkg-$key"
}

web_more_build() {  # "package=version function" folder
    local entry=$1 dir=$2 pkg pin recipe started=$SECONDS
    pin=${entry%% *}
    pkg=${pin%%=*}
    recipe=${entry##* }
    echo "web.sh: building $pkg for the browser into $dir"
    rm -rf "$dir"
    mkdir -p "$dir/apt/lists/partial" "$dir/apt/cache/archives/partial" "$dir/src"
    # The same private source list as the first set's (see web_fetch_sources).
    cp "$WEB_LIBS_DIR/apt/src.list" "$dir/apt/src.list"
    local apt=(apt-get -o Dir::Etc::sourcelist="$dir/apt/src.list" -o Dir::Etc::sourceparts=-
               -o Dir::State::Lists="$dir/apt/lists" -o Dir::Cache="$dir/apt/cache"
               -o APT::Sandbox::User="$(id -un)")
    "${apt[@]}" -qq update &&
        (cd "$dir/src" && "${apt[@]}" -qq source --download-only "$pin") || {
        echo "web.sh: the source package $pin is not on the mirror any more;" >&2
        echo "        update its version in scripts/web-libs-more.sh to the one 'apt-cache showsrc' lists." >&2
        return 1
    }
    local dsc
    dsc=$(ls "$dir/src/${pkg}_"*.dsc | head -1)
    dpkg-source --no-check -x "$dsc" "$dir/work" >/dev/null || return 1
    "$recipe" "$dir/work" "$dir/prefix" || {
        echo "web.sh: building $pkg failed; the log is $dir/work/web-build.log" >&2
        tail -20 "$dir/work/web-build.log" >&2
        return 1
    }
    rm -rf "$dir/work" "$dir/apt"
    touch "$dir/complete"
    echo "web.sh: $pkg built in $((SECONDS - started)) s"
}

# Like web_ensure_libs: one checkout builds a library while the others wait for it.
web_ensure_more_libs() {
    WEB_MORE_PREFIXES=()
    local entry dir lock status
    for entry in "${WEB_MORE_LIBS[@]}"; do
        dir=$(web_more_dir "$entry")
        WEB_MORE_PREFIXES+=("$dir/prefix")
        [ -f "$dir/complete" ] && continue
        exec {lock}>"$dir.lock"
        if ! flock -n "$lock"; then
            echo "web.sh: another build is making ${entry%%=*} in $dir; waiting for it"
            flock "$lock"
        fi
        status=0
        [ -f "$dir/complete" ] || web_more_build "$entry" "$dir" || status=$?
        flock -u "$lock"
        exec {lock}>&-
        [ "$status" -eq 0 ] || return "$status"
    done
}
