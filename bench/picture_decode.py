#!/usr/bin/python3
"""How long a scene's pictures take to read on the desktop: the pictures each scene
holds (asked of the game by the same headless walk that cuts the browser's packs),
read from one baked folder one after another on one thread, as the game's reading of
a scene's first frame does on each of its threads. Median of the passes.

    picture_decode.py --game GAME --reader BENCH_PICTURE_DECODE ROOT [ROOT...] [--scale 1] [--passes 7]

Each ROOT is a bake (one folder a scale); given two, they are compared side by side.
"""
import argparse
import pathlib
import statistics
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "web"))
import make_packs  # noqa: E402


def measure(reader, folder, names, passes):
    r = subprocess.run([reader, str(folder), str(passes), "-"], input="\n".join(sorted(names)) + "\n",
                       capture_output=True, text=True, check=True)
    lines = r.stdout.split("\n")
    count, size = (int(v) for v in lines[0].split()[1::2])
    times = [float(line.split()[1]) for line in lines[1:] if line.startswith("pass")]
    return count, size, statistics.median(times)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", required=True)
    ap.add_argument("--reader", required=True)
    ap.add_argument("--scale", default="1")
    ap.add_argument("--passes", type=int, default=7)
    ap.add_argument("roots", nargs="+")
    a = ap.parse_args()
    scenes = {}
    for pack, scene, names in make_packs.scene_pictures(a.game):
        scenes.setdefault(pack, set()).update(names)
    print(f"| scene's pictures (scale {a.scale}) | " + " | ".join(a.roots) + " |")
    print("|---|" + "---|" * len(a.roots))
    for pack, names in scenes.items():
        cells = []
        for root in a.roots:
            count, size, ms = measure(a.reader, pathlib.Path(root) / a.scale, names, a.passes)
            cells.append(f"{count} pictures, {size / 1e6:.2f} MB, {ms:.1f} ms")
        print(f"| {pack} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
