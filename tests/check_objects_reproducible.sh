#!/usr/bin/env bash
# The packages are the same bytes at every build of one source: a few of the game's
# objects, from the engine, the game and the executable, are compiled twice, each
# from its own copy of the source in a folder of another name, as the package
# build compiles them (the flags and CMake options debian/rules gives), and compared.
# A precompiled header, a path or a date creeping into them makes them differ.
# scripts/package.sh --check builds the whole packages twice and compares those.
# Usage: check_objects_reproducible.sh SOURCE_DIR
set -euo pipefail
src="$1"
fail() { echo "FAIL: $*" >&2; exit 1; }
objects=(src/engine/Animator.cpp.o src/engine/PrefStore.cpp.o src/mine/MineField.cpp.o src/app/main.cpp.o)
for o in "${objects[@]}"; do [ -f "$src/${o%.o}" ] || fail "no ${o%.o} to compile"; done
work="$(mktemp -d "${TMPDIR:-/tmp}/delverdom-objects-XXXXXX")"
trap 'rm -rf "$work"' EXIT

# build_side NAME: the source copied into its own folder and the objects compiled there.
build_side() {
    local tree="$work/$1/delverdom"
    mkdir -p "$tree"
    (cd "$src" && tar -cf - CMakeLists.txt LICENSE README.md src dist bench debian/rules) | tar -C "$tree" -xf -
    # The flags as debian/rules has dpkg-buildflags give them in that folder, and the
    # preprocessor's flags added as debhelper adds them for CMake.
    local flags cxxflags cppflags configure
    flags="$(make -s -C "$tree" -f debian/rules print-build-flags)"
    cxxflags="$(sed -n 's/^CXXFLAGS=//p' <<<"$flags")"
    cppflags="$(sed -n 's/^CPPFLAGS=//p' <<<"$flags")"
    configure="$(sed -n 's/^CONFIGURE_FLAGS=//p' <<<"$flags")"
    [ -n "$cxxflags" ] || fail "debian/rules printed no CXXFLAGS"
    # shellcheck disable=SC2086  # the options are words
    (cd "$tree" && CXXFLAGS="$cxxflags $cppflags" cmake -S . -B "obj" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=None \
        -DCMAKE_INSTALL_PREFIX=/usr $configure -DBUILD_TESTING=OFF >"$work/$1.log" 2>&1 &&
        make -C obj -j2 "${objects[@]}" >>"$work/$1.log" 2>&1) || { cat "$work/$1.log" >&2; fail "building in $1"; }
}
build_side first &
first=$!
build_side second-build &
second=$!
wait "$first" || exit 1
wait "$second" || exit 1

compared=0
while IFS= read -r -d '' a; do
    b="$work/second-build/delverdom/obj/${a#"$work/first/delverdom/obj/"}"
    [ -f "$b" ] || fail "$(basename "$a") was built in one folder only"
    cmp -s "$a" "$b" || fail "${a#"$work/first/delverdom/obj/"} differs between two builds of one source"
    compared=$((compared + 1))
done < <(find "$work/first/delverdom/obj" \( -name '*.o' -o -name '*.gch' \) -print0)
[ "$compared" -ge "${#objects[@]}" ] || fail "only $compared objects were built"
echo "$compared objects the same in both builds"
