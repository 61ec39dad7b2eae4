#!/usr/bin/env bash
# The Debian packaging says what the rest of the tree says: Build-Depends is what
# scripts/setup.sh installs to build, the home page and repository are the CMake
# defaults, debian/copyright is dist/copyright, and the changelog's upstream version
# is the project's.
# Usage: check_debian.sh SOURCE_DIR
set -euo pipefail
cd "$1"
fail() { echo "FAIL: $*" >&2; exit 1; }
field() {  # the value of a source stanza field, continuation lines joined
    awk -v f="$1" 'BEGIN{IGNORECASE=1} /^$/{exit} $0 ~ "^"f":" {sub("^[^:]*: *",""); v=$0; on=1; next}
                  on && /^[ \t]/ {v=v" "$0; next} {on=0} END{print v}' debian/control
}
cmake_default() { sed -n "s/^set($1 \"\\([^\"]*\\)\".*/\\1/p" CMakeLists.txt; }

build_deps="$(field Build-Depends | tr ',' '\n' | sed 's/^ *//; s/ *$//; s/ .*//' | grep -v '^$' | grep -vx debhelper-compat | sort)"
setup_deps="$(bash -c 'install_missing() { :; }; source() { :; }; eval "$(sed -n "/^BUILD_PACKAGES=(/,/)/p" scripts/setup.sh)"; printf "%s\n" "${BUILD_PACKAGES[@]}"' | sort)"
[ "$build_deps" = "$setup_deps" ] ||
    fail "debian/control's Build-Depends and scripts/setup.sh's BUILD_PACKAGES differ: $(diff <(echo "$build_deps") <(echo "$setup_deps") | grep '^[<>]' | tr '\n' ' ')"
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
echo "debian/ agrees with setup.sh, CMakeLists.txt and dist/"
