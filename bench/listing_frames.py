#!/usr/bin/env python3
"""The longest stop of the window while the player opens the list of save files to
load, with six of the biggest saves the game makes (200,000 pickaxes, 49 MB each) in
the Downloads folder, and then chooses one (a benchmark figure, not a test):

    bench/listing_frames.py build/delverdom [--pickaxes 200000] [--runs 1]

The game runs in a real window (under Xvfb when there is no display) with
DELVERDOM_FRAME_LOG; the figures are the three longest times between two drawn
frames after the title's first second (the list and the choice are all that happen).
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_save  # noqa: E402,F401  (the saves are written by its command)

OPEN = "wait 1\ntap TapDig()\nwait 0.7\ntap CallSetting(1)\nwait 1\n"
LIST = "tap ImportSave()\nwait 4\n"
CHOOSE = "tap ChooseSaveFile(2)\nwait 4\nquit\n"


def frames(log):
    out = []
    with open(log) as f:
        for line in f:
            parts = line.split()
            if parts and parts[0] == "frame":
                out.append(float(parts[1]))
    return out


def run(game, home, work):
    log = os.path.join(work, "frames.log")
    if os.path.exists(log):
        os.remove(log)
    script = os.path.join(work, "script.txt")
    with open(script, "w") as f:
        f.write(OPEN + LIST + CHOOSE)
    env = dict(os.environ, HOME=home, DELVERDOM_FRAME_LOG=log, SDL_AUDIODRIVER="dummy")
    cmd = [game, "--save", os.path.join(work, "save.db"), "--script", script, "--seed", "1"]
    if not os.environ.get("DISPLAY") and os.environ.get("SDL_VIDEODRIVER") != "dummy":
        cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"] + cmd
    subprocess.run(cmd, env=env, check=True, capture_output=True, timeout=300)
    times = frames(log)
    # The script's first second shows the title as it starts; after it, the only
    # work is the list and the choice.
    gaps = sorted(((b - a, a) for a, b in zip(times, times[1:]) if a > times[0] + 1), reverse=True)
    return gaps[:3]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("game")
    ap.add_argument("--pickaxes", type=int, default=200000)
    ap.add_argument("--runs", type=int, default=1)
    args = ap.parse_args()
    work = tempfile.mkdtemp(prefix="delverdom-listing-")
    try:
        home = os.path.join(work, "home")
        downloads = os.path.join(home, "Downloads")
        os.makedirs(downloads)
        first = os.path.join(downloads, "delverdom-big-1.db")
        subprocess.run([sys.executable, os.path.join(HERE, "make_save.py"), first, "--pickaxes", str(args.pickaxes)],
                       check=True)
        for n in range(2, 7):
            shutil.copyfile(first, os.path.join(downloads, f"delverdom-big-{n}.db"))
        size = os.path.getsize(first) / 1e6
        for _ in range(args.runs):
            gaps = run(args.game, home, work)
            print(f"six saves of {size:.1f} MB: the longest stops of the window, listing them and choosing one: "
                  + ", ".join(f"{g * 1000:.0f} ms" for g, _ in gaps))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
