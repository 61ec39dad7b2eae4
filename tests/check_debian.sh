#!/usr/bin/env bash
# The Debian packaging says what the rest of the tree says: Build-Depends is what
# scripts/setup.sh installs to build (and, for the tests, <!nocheck>), the home page
# and repository are the CMake defaults, debian/copyright is dist/copyright, the
# changelog's upstream version is the project's, the watch file follows the release
# tags README.md describes, and the autopkgtest plays the installed game.
# Usage: check_debian.sh SOURCE_DIR
set -euo pipefail
cd "$1"
fail() { echo "FAIL: $*" >&2; exit 1; }
field() {  # the value of a source stanza field, continuation lines joined
    awk -v f="$1" 'BEGIN{IGNORECASE=1} /^$/{exit} $0 ~ "^"f":" {sub("^[^:]*: *",""); v=$0; on=1; next}
                  on && /^[ \t]/ {v=v" "$0; next} {on=0} END{print v}' debian/control
}
cmake_default() { sed -n "s/^set($1 \"\\([^\"]*\\)\".*/\\1/p" CMakeLists.txt; }

# Build-Depends, one a line: "NAME" or, for what only the tests need, "NAME <!nocheck>".
build_deps="$(field Build-Depends | tr ',' '\n' | sed 's/^ *//; s/ *$//; s/([^)]*)//; s/  */ /g' | grep -v '^$' |
              grep -v '^debhelper-compat')"
setup_list() {  # the names in one of scripts/setup.sh's package arrays
    bash -c 'install_missing() { :; }; source() { :; }; eval "$(sed -n "/^$1=(/,/)/p" scripts/setup.sh)"; printf "%s\n" "${'"$1"'[@]}"' _ "$1" | sort
}
for pair in "BUILD_PACKAGES:" "TEST_PACKAGES: <!nocheck>"; do
    array="${pair%%:*}" profile="${pair#*:}"
    ours="$(printf '%s\n' "$build_deps" | sed -n "s/^\([^ ]*\)$profile\$/\1/p" | sort)"
    theirs="$(setup_list "$array")"
    [ "$ours" = "$theirs" ] ||
        fail "debian/control's Build-Depends${profile} and scripts/setup.sh's $array differ: $(diff <(echo "$ours") <(echo "$theirs") | grep '^[<>]' | tr '\n' ' ')"
done
grep -q 'debhelper-compat (= 13)' debian/control || fail "debhelper-compat is not 13"

[ "$(field Homepage)" = "$(cmake_default DELVERDOM_HOMEPAGE)" ] || fail "Homepage is not DELVERDOM_HOMEPAGE"
[ "$(field Vcs-Git)" = "$(cmake_default DELVERDOM_VCS_GIT)" ] || fail "Vcs-Git is not DELVERDOM_VCS_GIT"
[ "$(field Vcs-Browser)" = "$(cmake_default DELVERDOM_VCS_BROWSER)" ] || fail "Vcs-Browser is not DELVERDOM_VCS_BROWSER"
cmp -s debian/copyright dist/copyright || fail "debian/copyright is not dist/copyright"

project_version="$(sed -n 's/^project(delverdom VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
changelog_version="$(sed -n '1s/^delverdom (\([^)]*\)).*/\1/p' debian/changelog)"
[ "${changelog_version%-*}" = "$project_version" ] ||
    fail "debian/changelog is at $changelog_version, the project at $project_version"
[ "${changelog_version%-*}" != "$changelog_version" ] || fail "debian/changelog's version has no Debian revision"
grep -qx 'export DEB_BUILD_MAINT_OPTIONS = hardening=+all' debian/rules || fail "debian/rules does not ask for every hardening flag"

# The watch file finds the releases as README.md says they are cut: the tag
# vMAJOR.MINOR.PATCH, and no other ref.
grep -q '`vMAJOR.MINOR.PATCH`' README.md || fail "README.md does not say how a release is tagged"
tag_pattern="$(sed -n 's/^ *\(refs\/tags\/[^ ]*\) .*/\1/p' debian/watch)"
[ -n "$tag_pattern" ] || fail "debian/watch follows no tags"
watched() { printf '%s\n' "$1" | perl -ne 'BEGIN { $p = shift } print "$1\n" if /^$p$/' "$tag_pattern"; }
[ "$(watched "refs/tags/v$project_version")" = "$project_version" ] ||
    fail "debian/watch does not take the release tag v$project_version for version $project_version"
for other in "refs/tags/$project_version" "refs/tags/v$project_version-rc1" "refs/heads/v$project_version"; do
    [ -z "$(watched "$other")" ] || fail "debian/watch takes $other for a release"
done

# The autopkgtest plays the installed game with the smoke test the package build runs.
grep -qx 'Test-Command: debian/smoke-test /usr/games/delverdom' debian/tests/control ||
    fail "debian/tests/control does not play the installed game"
[ -x debian/smoke-test ] || fail "debian/smoke-test is not executable"
grep -q '^Source: https://' debian/copyright || fail "debian/copyright names no Source"
echo "debian/ agrees with setup.sh, CMakeLists.txt, dist/ and README.md"
