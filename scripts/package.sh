#!/usr/bin/env bash
# Builds the Debian source and binary packages into build-deb/ with dpkg-buildpackage:
#   delverdom_VERSION_ARCH.deb       the game, its menu entry, metainfo and manual page
#   delverdom-data_VERSION_all.deb   its pictures and icons
# Install them with
#   sudo apt install ./build-deb/delverdom_*.deb ./build-deb/delverdom-data_*.deb
#
#   scripts/package.sh            build the packages
#   scripts/package.sh --check    build them twice, in two folders, and check them as a
#                                 packager would: lintian, hardening-check, the installed
#                                 tree and its validators, and that both builds are identical
# The source is the checkout as it is (committed or not, without what git ignores).
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
case "${1:-}" in
    --check) check=1 ;;
    "") ;;
    -h | --help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "package.sh: unknown option $1 (try --help)" >&2; exit 2 ;;
esac

SETUP_FOR=deps source scripts/setup.sh  # the packages needed to build the game
install_missing dpkg-dev debhelper git xz-utils
if [ $check = 1 ]; then install_missing "${PACKAGE_CHECK_PACKAGES[@]}"; fi

version="$(dpkg-parsechangelog -S Version)"
upstream="${version%-*}"
# Every date in the packages is the changelog's, so two builds of one source are identical.
SOURCE_DATE_EPOCH="$(dpkg-parsechangelog -S Timestamp)"
export SOURCE_DATE_EPOCH
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
out="$(pwd)/build-deb"

# The checkout as it is now, taken once: every build below is of this same tree.
snapshot="$(mktemp -d "${TMPDIR:-/tmp}/delverdom-source-XXXXXX")"
root=""
second=""
trap 'rm -rf "$snapshot" ${root:+"$root"} ${second:+"$second"}' EXIT
git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' f; do
    [ -e "$f" ] && printf '%s\0' "$f"
done | tar --null -T - -cf - | tar -C "$snapshot" -xf -

# build_in DIR: the source package made from the snapshot, then built, in DIR.
build_in() {
    local dir="$1" tree="$1/delverdom-$upstream"
    rm -rf "$dir"
    mkdir -p "$tree"
    cp -a "$snapshot/." "$tree/"
    # The upstream tarball is the tree without debian/, packed the same way every time.
    tar --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner \
        --exclude="delverdom-$upstream/debian" -C "$dir" -cf - "delverdom-$upstream" |
        xz -T1 -6 >"$dir/delverdom_$upstream.orig.tar.xz"
    local start=$SECONDS
    (cd "$tree" && DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -us -uc)
    echo "dpkg-buildpackage took $((SECONDS - start)) s in $dir"
    rm -rf "$tree"
}

build_in "$out"
arch="$(dpkg --print-architecture)"
game="$out/delverdom_${version}_${arch}.deb"
data="$out/delverdom-data_${version}_all.deb"
ls -l "$game" "$data"
[ $check = 1 ] || exit 0

fail() { echo "package check FAILED: $*" >&2; exit 1; }
# lintian: no error and no warning on any of them; what it only notes is shown.
lintian --fail-on error,warning --info --display-info "$out/delverdom_${version}_${arch}.changes" ||
    fail "lintian found errors or warnings"

root="$(mktemp -d "${TMPDIR:-/tmp}/delverdom-package-XXXXXX")"
second="$(mktemp -d "${TMPDIR:-/tmp}/delverdom-package-again-XXXXXX")"
dpkg-deb -x "$game" "$root"
dpkg-deb -x "$data" "$root"
# Every hardening flag but one is checked. Control-flow protection is compiled in
# (debian/rules), but a program is marked as having it only when every object it
# links has it, and Debian 12's C library start files do not: no program built on
# Debian 12 is marked, /usr/bin/ls included.
cf=()
if [ "$(dpkg --print-architecture)" = amd64 ] && ! readelf -n /usr/lib/x86_64-linux-gnu/Scrt1.o | grep -q 'x86 feature: IBT'; then
    cf=(--nocfprotection)
fi
hardening-check ${cf[@]+"${cf[@]}"} "$root/usr/games/delverdom" || fail "hardening-check"
tests/check_install.sh --root "$root" /usr "$(sed -n 's/^set(DELVERDOM_APP_ID "\([^"]*\)".*/\1/p' CMakeLists.txt)"
# The game's package holds the executable and what names it; the pictures and icons
# are the architecture-independent package's alone.
dpkg-deb -c "$game" | grep -q ' ./usr/share/games/delverdom/' && fail "the game's package holds pictures"
dpkg-deb -c "$data" | grep -q ' ./usr/games/' && fail "the data package holds the executable"

# The same source built again in another folder gives the same packages, byte for byte.
build_in "$second"
for f in "$game" "$data"; do
    cmp "$f" "$second/$(basename "$f")" || fail "$(basename "$f") differs between two builds"
done
echo "packages good: lintian clean, hardened, installed tree valid, and two builds identical"
