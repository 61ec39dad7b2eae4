#!/usr/bin/env bash
# Compiles every header under SRC_DIR alone, as a translation unit of one include,
# with the game's include path and definitions. A header that leans on an include
# its includer happened to make first (the build's shared precompiled headers hide
# that) fails here, by name. The headers are checked in parallel, syntax only.
# Usage: check_headers.sh CXX SRC_DIR [compiler flags...]
set -uo pipefail
export CXX=$1 SRC_DIR=$2
shift 2
export HEADER_FLAGS="$*"

check_one() {
    local out
    # Word splitting of HEADER_FLAGS is wanted: it is a list of flags.
    # shellcheck disable=SC2086
    if ! out=$(printf '#include "%s"\n' "$1" | "$CXX" -I"$SRC_DIR" $HEADER_FLAGS -fsyntax-only -x c++ - 2>&1); then
        printf '%s does not compile alone:\n%s\n\n' "$1" "$out"
        return 1
    fi
}
export -f check_one

cd "$SRC_DIR" || exit 1
count=$(find . -name '*.h' | wc -l)
if find . -name '*.h' -printf '%P\n' | sort |
        xargs -P "$(nproc 2>/dev/null || echo 2)" -I{} bash -c 'check_one "$1"' _ {}; then
    echo "all $count headers compile alone"
else
    echo "check_headers.sh: some headers do not compile alone (above)" >&2
    exit 1
fi
