#!/usr/bin/env bash
# The pictures ship in an architecture-independent package, so painting them must
# give the same bytes every time: a fresh bake, in another folder and run from
# another one, is compared file for file with the build's own.
# Usage: check_pictures_reproducible.sh BAKE_EXECUTABLE BUILD_PICTURES_DIR [SCALES]
# (SCALES: the build's, as --scales takes them, "1,0.75,0.5" unless given)
set -euo pipefail
bake="$(realpath "$1")"
built="$2"
scales="${3:-1,0.75,0.5}"
work="$(mktemp -d "${TMPDIR:-/tmp}/delverdom-bake-again-XXXXXX")"
trap 'rm -rf "$work"' EXIT
(mkdir -p "$work/elsewhere" && cd "$work/elsewhere" && "$bake" --scales "$scales" ../pictures >/dev/null)
diff -r "$work/pictures" "$built" || { echo "FAIL: a bake differs from the build's pictures" >&2; exit 1; }
echo "pictures identical across bakes: $(find "$built" -type f | wc -l) files"
