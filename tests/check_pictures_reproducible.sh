#!/usr/bin/env bash
# The pictures ship in an architecture-independent package, so painting them must
# give the same bytes every time: two fresh bakes, in two folders, are compared
# with each other and with the build's own folder, file for file.
# Usage: check_pictures_reproducible.sh BAKE_EXECUTABLE BUILD_PICTURES_DIR
set -euo pipefail
bake="$(realpath "$1")"
built="$2"
work="$(mktemp -d "${TMPDIR:-/tmp}/delverdom-bake-twice-XXXXXX")"
trap 'rm -rf "$work"' EXIT
"$bake" "$work/first/pictures" >/dev/null
(cd "$work" && mkdir -p elsewhere && cd elsewhere && "$bake" ../second-pictures >/dev/null)
diff -r "$work/first/pictures" "$work/second-pictures" || { echo "FAIL: two bakes differ" >&2; exit 1; }
diff -r "$work/first/pictures" "$built" || { echo "FAIL: a bake differs from the build's pictures" >&2; exit 1; }
echo "pictures identical across bakes: $(find "$built" -type f | wc -l) files"
