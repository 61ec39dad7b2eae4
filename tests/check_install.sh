#!/usr/bin/env bash
# Checks the tree a packager ships: every file where it belongs, the icons at their
# sizes, the installed game finding its pictures, and the menu entry, the metainfo,
# the scalable icon and the manual page passing their validators. A missing
# validator is a failure: the test packages bring them all.
# Usage: check_install.sh BUILD_DIR APP_ID          installs the build into a fresh DESTDIR
#        check_install.sh --root ROOT PREFIX APP_ID  checks a tree already there (the
#                                                    packages unpacked into ROOT)
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
if [ "$1" = --root ]; then
    dest="$2"
    prefix="$3"
    app_id="$4"
else
    build="$1"
    app_id="$2"
    dest="$(mktemp -d "${TMPDIR:-/tmp}/delverdom-install-XXXXXX")"
    trap 'rm -rf "$dest"' EXIT
    DESTDIR="$dest" cmake --install "$build" >/dev/null
    prefix="$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")"
    # A prefix given when installing, not when configuring, is the one the menu entry starts.
    other="$(mktemp -d "${TMPDIR:-/tmp}/delverdom-install-elsewhere-XXXXXX")"
    trap 'rm -rf "$dest" "$other"' EXIT
    DESTDIR="$other" cmake --install "$build" --prefix /opt/delverdom-elsewhere >/dev/null
    elsewhere="$(sed -n 's/^Exec=//p' "$other/opt/delverdom-elsewhere/share/applications/$app_id.desktop")"
    case "$elsewhere" in
        /opt/delverdom-elsewhere/*) [ -x "$other$elsewhere" ] || fail "installed with --prefix, the menu entry starts $elsewhere, which is not there" ;;
        *) fail "installed with --prefix /opt/delverdom-elsewhere, the menu entry starts $elsewhere" ;;
    esac
fi
for tool in desktop-file-validate appstreamcli xmllint groff; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup.sh installs it)"
done
root="$dest$prefix"
desktop="$root/share/applications/$app_id.desktop"
metainfo="$root/share/metainfo/$app_id.metainfo.xml"

exec_path="$(sed -n 's/^Exec=//p' "$desktop")"
[ -x "$dest$exec_path" ] || fail "the menu entry starts $exec_path, which is not installed"
"$dest$exec_path" --version | grep -q '^delverdom ' || fail "the installed game does not start"
grep -qx 'Name=地底探訪' "$desktop" || fail "the menu entry's name"
grep -qx 'Name\[en\]=DELVERDOM' "$desktop" || fail "the menu entry's English name"
grep -qx 'StartupWMClass=delverdom' "$desktop" || fail "StartupWMClass"
grep -qx 'SingleMainWindow=true' "$desktop" || fail "the menu entry does not say the game has one window"
grep -q '^Categories=Game;' "$desktop" || fail "the menu entry is not in Game"
man="$root/share/man/man6/delverdom.6.gz"
[ -f "$man" ] || fail "no manual page"
[ -f "$root/share/doc/delverdom/copyright" ] || fail "no copyright in the documentation folder"

# The installed game reads the installed pictures, wherever the prefix put them.
work="$(mktemp -d "${TMPDIR:-/tmp}/delverdom-installed-run-XXXXXX")"
seen="$(cd "$work" && printf 'wait 0.2\nquit\n' | env -u DELVERDOM_PICTURES HOME="$work" XDG_DATA_HOME="$work/data" \
    XDG_CONFIG_HOME="$work/config" SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy \
    "$dest$exec_path" --headless --log --script - 2>&1 | grep -o 'pictures read from .*' || true)"
rm -rf "$work"
[ -n "$seen" ] || fail "the installed game does not find its pictures"
case "$seen" in "pictures read from $dest$prefix/"*) ;; *) fail "the installed game read $seen" ;; esac

# The pictures it read: one folder a scale.
pictures="${seen#pictures read from }"
pictures="${pictures%%,*}"
for scale in 1 0.75 0.5; do
    [ -s "$pictures/$scale/index.txt" ] || fail "no pictures at scale $scale in $pictures"
done

# A PNG's width and height are the big-endian words at bytes 16 and 20.
for size in 16 22 24 32 48 64 128 256 512; do
    png="$root/share/icons/hicolor/${size}x${size}/apps/delverdom.png"
    [ -f "$png" ] || fail "no ${size}px icon"
    read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "the ${size}px icon is ${w}x${h}"
done
svg="$root/share/icons/hicolor/scalable/apps/delverdom.svg"
grep -q '<svg ' "$svg" || fail "the scalable icon is not an SVG"

# SingleMainWindow is in the 1.5 menu entry format, which desktop-file-validate
# knows from 0.27 on; Debian 12's 0.26 calls the key unknown, and that one line is
# not counted against the entry there.
dfv_version="$(dpkg-query -W -f='${Version}' desktop-file-utils 2>/dev/null || echo 0)"
out="$(desktop-file-validate "$desktop" 2>&1 || true)"
if dpkg --compare-versions "$dfv_version" lt 0.27; then
    out="$(printf '%s\n' "$out" | grep -v 'file contains key "SingleMainWindow" in group "Desktop Entry", but keys extending the format should start with "X-"' || true)"
fi
[ -z "$out" ] || fail "desktop-file-validate: $out"
appstreamcli validate --no-net --pedantic "$metainfo" >/dev/null 2>&1 ||
    { appstreamcli validate --no-net --pedantic "$metainfo"; fail "appstreamcli"; }
xmllint --noout "$svg" || fail "the scalable icon is not well-formed XML"
out="$(gzip -dc "$man" | groff -k -Tutf8 -man -ww -z 2>&1)"
[ -z "$out" ] || fail "groff: $out"
echo "install tree good; desktop-file-validate, appstreamcli, xmllint and groff passed"
