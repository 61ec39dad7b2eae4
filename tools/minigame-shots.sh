#!/usr/bin/env bash
# Pictures of the guild's mini-games for a person to look at, taken from the built
# game played headless over a settled player's save (bench/make_save.py): the guild,
# the mini-game menu, the wheel after a spin, the pinball board, the ball falling
# and the goal, each a PNG (minigames-guild.png ... minigames-goal.png).
#
#   tools/minigame-shots.sh [OUT_DIR]    # OUT_DIR is made if missing; a fresh
#                                        # temporary folder unless given
#
# BUILD_DIR chooses the build (build/ unless set); the game must be built there.
# The run has a fixed seed and clock, so the same build takes the same pictures.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${BUILD_DIR:-$root/build}/delverdom"
[ -x "$game" ] || { echo "minigame-shots.sh: no game at $game; build it first (./play.sh or cmake --build build)" >&2; exit 1; }
out="${1:-$(mktemp -d -t minigame-shots.XXXXXX)}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
work="$(mktemp -d -t minigame-shots-save.XXXXXX)"
trap 'rm -rf "$work"' EXIT
python3 "$root/bench/make_save.py" "$work/save.db" >/dev/null

# The ball of this seed reaches its goal about 14 s after the launch, and the
# result stays on the board for two seconds.
result=$(SDL_AUDIODRIVER=dummy "$game" --headless --save "$work/save.db" --scene 1 --seed 1 \
         --clock 2027-01-01T10:00:00 --script - <<SCRIPT
tap ChoiceUI(1)
wait 1
screenshot $out/minigames-guild.png
tap CallMinigameButton(true)
wait 1
screenshot $out/minigames-menu.png
tap StartRoulette()
wait 0.3
tap StopRoulette()
wait 8
screenshot $out/minigames-wheel.png
tap PinBallStart(1)
wait 1
screenshot $out/minigames-board.png
tap-at 540 1100
wait 0.6
screenshot $out/minigames-falling.png
wait 14.5
visible PinBallResult
screenshot $out/minigames-goal.png
quit
SCRIPT
)
[ "$result" = true ] || echo "minigame-shots.sh: the goal picture was taken before the ball reached a goal" >&2
echo "pictures of the mini-games written to $out"
