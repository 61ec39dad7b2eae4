#!/usr/bin/env bash
# The documents say what the game does: the README holds, word for word, the
# command line, option table, key table and exit statuses written from the tables
# --help is printed from; every option the parser takes is in those tables and the
# other way round; and the built manual page and metainfo carry every option and key.
# Usage: check_documents.sh DOCS_TOOL GAME SOURCE_DIR BUILT_DIST_DIR
set -euo pipefail
docs="$1"
game="$2"
src="$3"
dist="$4"
fail() { echo "FAIL: $*" >&2; exit 1; }
work="$(mktemp -d "${TMPDIR:-/tmp}/delverdom-documents-XXXXXX")"
trap 'rm -rf "$work"' EXIT

"$docs" readme "$work"
readme="$(cat "$src/README.md")"
for block in "$work"/*.md; do
    text="$(cat "$block")"
    [[ "$readme" == *"$text"* ]] ||
        fail "README.md does not hold this, as the option tables write it (src/app/Options.cpp):"$'\n'"$text"
done

# The parser's options and the tables' options are the same set.
parsed="$(grep -o 'a == "--[a-z-]*"' "$src/src/app/Options.cpp" | sed 's/a == "\(.*\)"/\1/' | sort -u)"
documented="$("$docs" names | sort -u)"
[ "$parsed" = "$documented" ] ||
    fail "the options parsed and the options described differ: $(diff <(echo "$parsed") <(echo "$documented") | grep '^[<>]' | tr '\n' ' ')"
help="$("$game" --help)"
for name in $documented; do
    grep -q -- "^  $name\b" <<<"$help" || fail "--help does not list $name"
    esc="${name//-/\\-}"
    grep -qxF ".B $esc" "$dist/delverdom.6" || grep -qF ".BI $esc \"" "$dist/delverdom.6" ||
        fail "the manual page does not describe $name"
done

man="$(cat "$dist/delverdom.6")"
for marker in %SYNOPSIS% %OPTIONS% %KEYS% %EXIT_STATUS%; do
    [[ "$man" != *"$marker"* ]] || fail "the manual page still holds $marker"
done
for status in 0 1 2 3 4; do
    sed -n '/^\.SH EXIT STATUS/,$p' "$dist/delverdom.6" | grep -qxF ".B $status" || fail "the manual page lacks exit status $status"
done
metainfo="$(cat "$dist"/*.metainfo.xml)"
for key in Esc Enter Space M F11 Alt+Enter F12; do
    [[ "$metainfo" == *"$key, "* || "$metainfo" == *", $key)"* ]] || fail "the metainfo does not name the key $key"
    [[ "$metainfo" == *"$key、"* || "$metainfo" == *"、$key）"* ]] || fail "the Japanese metainfo does not name the key $key"
done
grep -qF -- '\-\-debug' <<<"$(sed -n '/^\.SH SYNOPSIS/,/^\.SH DESCRIPTION/p' "$dist/delverdom.6")" || fail "the SYNOPSIS lacks --debug"
echo "README, --help, manual page and metainfo agree"
