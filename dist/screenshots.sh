#!/usr/bin/env bash
# Plays the game headless to take the screenshots the AppStream metainfo shows
# (title, town, mine), for publishing where DELVERDOM_SCREENSHOTS points.
# Usage: screenshots.sh DELVERDOM_BINARY OUT_DIR
set -euo pipefail
game="$1"
out="$2"
mkdir -p "$out"
work="$(mktemp -d "${TMPDIR:-/tmp}/delverdom-shots-XXXXXX")"
trap 'rm -rf "$work"' EXIT
run() { "$game" --headless --seed 1 --clock 2027-01-01T10:00:00 --save "$work/$1.db" --script - "${@:2}" 2>>"$work/log"; }

printf 'tap TapDig()\nwait 2\nscreenshot %s\n' "$out/title.png" | run title
# A new game's opening and the guild's first visit, then the guild.
printf 'wait 70\nscreenshot %s\n' "$out/town.png" | run town --scene 1
# The desert mine after the how-to and three strikes.
printf 'wait 1\nkey enter\nwait 0.5\ntap Block[17]\nwait 0.4\ntap Block[24]\nwait 0.4\ntap Block[10]\nwait 1\nscreenshot %s\n' \
    "$out/mine.png" | run mine --scene 2 --test-hook stage=3
ls "$out"/title.png "$out"/town.png "$out"/mine.png
