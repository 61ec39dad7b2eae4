#!/usr/bin/env bash
# Installs the build into a fresh temporary DESTDIR and checks the tree a packager
# ships: every file where it belongs, the icons at their sizes, and the menu entry,
# the metainfo and the manual page passing their validators (each when installed).
# Usage: check_install.sh BUILD_DIR APP_ID
set -euo pipefail
build="$1"
app_id="$2"
dest="$(mktemp -d "${TMPDIR:-/tmp}/delverdom-install-XXXXXX")"
trap 'rm -rf "$dest"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$dest" cmake --install "$build" >/dev/null
prefix="$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")"
root="$dest$prefix"
desktop="$root/share/applications/$app_id.desktop"
metainfo="$root/share/metainfo/$app_id.metainfo.xml"

exec_path="$(sed -n 's/^Exec=//p' "$desktop")"
[ -x "$dest$exec_path" ] || fail "the menu entry starts $exec_path, which is not installed"
"$dest$exec_path" --version | grep -q '^delverdom ' || fail "the installed game does not start"
grep -qx 'Name=地底探訪' "$desktop" || fail "the menu entry's name"
grep -qx 'Name\[en\]=DELVERDOM' "$desktop" || fail "the menu entry's English name"
grep -qx 'StartupWMClass=delverdom' "$desktop" || fail "StartupWMClass"
grep -q '^Categories=Game;' "$desktop" || fail "the menu entry is not in Game"
man="$root/share/man/man6/delverdom.6.gz"
[ -f "$man" ] || fail "no manual page"
for f in LICENSE copyright; do
    [ -f "$root/share/doc/delverdom/$f" ] || fail "no $f in the documentation folder"
done

# The pictures, one folder a scale, where the installed game looks for them.
for scale in 1 0.75 0.5; do
    [ -s "$root/share/delverdom/pictures/$scale/index.txt" ] || fail "no pictures at scale $scale in share/delverdom/pictures"
done

# A PNG's width and height are the big-endian words at bytes 16 and 20.
for size in 48 64 128 256 512; do
    png="$root/share/icons/hicolor/${size}x${size}/apps/delverdom.png"
    [ -f "$png" ] || fail "no ${size}px icon"
    read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "the ${size}px icon is ${w}x${h}"
done
svg="$root/share/icons/hicolor/scalable/apps/delverdom.svg"
grep -q '<svg ' "$svg" || fail "the scalable icon is not an SVG"

checked=()
if command -v desktop-file-validate >/dev/null; then
    out="$(desktop-file-validate "$desktop" 2>&1)" || fail "desktop-file-validate: $out"
    [ -z "$out" ] || fail "desktop-file-validate: $out"
    checked+=(desktop-file-validate)
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$metainfo" >/dev/null 2>&1 || { appstreamcli validate --no-net "$metainfo"; fail "appstreamcli"; }
    checked+=(appstreamcli)
fi
if command -v xmllint >/dev/null; then
    xmllint --noout "$svg" || fail "the scalable icon is not well-formed XML"
    checked+=(xmllint)
fi
if command -v groff >/dev/null; then
    out="$(gzip -dc "$man" | groff -k -Tutf8 -man -ww -z 2>&1)"
    [ -z "$out" ] || fail "groff: $out"
    checked+=(groff)
fi
echo "install tree good; validators run: ${checked[*]:-none installed}"
