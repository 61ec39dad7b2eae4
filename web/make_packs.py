#!/usr/bin/python3
"""Cuts the baked pictures into one pack per scene, for the browser build to download
in the order a player needs them: the title's first, then the town's (its mini-games
included), the mine's, and whatever no scene showed on the way.

Which pictures a scene needs is asked of the game itself: it is played headless from
a settled save through the title, the town, a dig and the pinball, and
at each stop its `pictures` command names every picture the scene holds, shown or
not. A picture goes into the first pack that needs it.

    make_packs.py --game GAME --pictures DIR --out DIR
        DIR holds one folder per scale (1/, 0.75/, 0.5/) with index.txt and its files.
        Writes OUT/<scale>/<pack>.pack, OUT/<scale>/index.txt and OUT/packs.json.

A pack is a 4-byte big-endian length, a JSON list of [file, bytes], then the files'
bytes one after another. Files are named by their content, so a picture whose pixels
did not change keeps its name and a pack whose pictures did not change keeps its bytes.
"""
import argparse
import hashlib
import json
import os
import pathlib
import sqlite3
import subprocess
import sys
import tempfile

# The packs, in the order the page downloads them: what the title shows at once
# and what its first tap shows, then the rest of the title (its panels), the town (its mini-games included), the
# mine, and what no stop of the walk saw.
PACKS = ["title", "title-more", "town", "mine", "rest"]
SCENES = {0: "title", 1: "town", 2: "mine"}  # the pack a scene's stops fill, by scene index

# A player past the opening and the first visits, with tickets for the mini-games.
SETTLED = {"FirstAwakeFlag": 1, "FirstAwakeMain": 1, "FirstPlant1": 1, "FirstPlant5": 1, "u_update_time": 1,
           "u_item_0": 9000, "u_ticket": 300, "upc_": 1, "upp_0": 3, "upq_0": 150, "upn_0": 30, "upd_0": 30,
           "upmd_0": 30, "u_minigame_ticket": 3}

# The stops of the walk: the pack a stop's new pictures go to, its scene, the lines
# that reach it, and whether only the pictures on screen count.
WALK = [
    ("title", 0, ["wait 0.5"], True),
    # The player's first tap breaks the title's wall: its strike and rubble travel
    # with the title, or the first tap would show nothing where they belong.
    ("title", 0, ["tap TapDig()", "wait 0.25"], True),
    ("title-more", 0, [], False),
    ("town", 1, ["wait 0.45", "tap StartGame()", "wait 1"], False),
    ("mine", 2, ["tap ChoiceUI(5)", "wait 1", "tap MapInfo[0]/StartDig(1)", "wait 1", "try-tap TutorialFalse()",
                 "wait 0.5"], False),
    ("mine", 2, ["wait 2.5", "tap Finish()", "wait 1"], False),
    ("town", 1, ["tap BackMain()", "wait 1.5"], False),
    ("town", 1, ["tap ChoiceUI(1)", "wait 1", "tap CallMinigameButton(true)", "wait 0.5", "tap PinBallStart(1)",
                 "wait 1"], False),
]
MARK = "PackWalkStop"


def write_save(path, values):
    db = sqlite3.connect(path)
    db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, value)")
    db.executemany("INSERT INTO prefs VALUES(?, ?)", values.items())
    db.commit()
    db.close()


def scene_pictures(game):
    """[(pack, scene, set of picture names)] from one headless walk."""
    lines = []
    for i, (_, _, reach, shown) in enumerate(WALK):
        # `try-tap` of an id no object has says "absent": a marker between the stops.
        lines += reach + [f"try-tap {MARK}{i}", "pictures shown" if shown else "pictures"]
    with tempfile.TemporaryDirectory(prefix="delverdom-packs-") as d:
        save = os.path.join(d, "save.db")
        write_save(save, SETTLED)
        script = pathlib.Path(d, "walk.txt")
        script.write_text("\n".join(lines) + "\n", encoding="utf-8")
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy", XDG_DATA_HOME=d)
        r = subprocess.run([game, "--headless", "--script", str(script), "--save", save, "--seed", "1",
                            "--clock", "2027-01-01T10:00:00"], capture_output=True, text=True, env=env, timeout=600)
    if r.returncode != 0:
        sys.exit(f"make_packs: the walk through the game failed ({r.returncode}):\n{r.stderr[-2000:]}")
    stops, current = [], None
    for line in r.stdout.splitlines():
        if line.strip() == "absent":
            current = set()
            stops.append((WALK[len(stops)][0], WALK[len(stops)][1], current))
        elif current is not None and line.strip():
            current.add(line.strip())
    if len(stops) != len(WALK):
        sys.exit(f"make_packs: the walk stopped after {len(stops)} of {len(WALK)} stops:\n{r.stderr[-2000:]}")
    return stops


def read_index(folder):
    """[(width, height, file, name)] of a baked folder's index.txt."""
    out = []
    for line in (folder / "index.txt").read_text(encoding="utf-8").splitlines():
        if line:
            w, h, f, name = line.split("\t", 3)
            out.append((w, h, f, name))
    return out


def write_pack(path, files):
    table = json.dumps([[name, len(data)] for name, data in files], separators=(",", ":")).encode()
    with open(path, "wb") as f:
        f.write(len(table).to_bytes(4, "big"))
        f.write(table)
        for _, data in files:
            f.write(data)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", required=True)
    ap.add_argument("--pictures", required=True)
    ap.add_argument("--out", required=True)
    a = ap.parse_args()
    root, out = pathlib.Path(a.pictures), pathlib.Path(a.out)
    scales = sorted((p.name for p in root.iterdir() if (p / "index.txt").is_file()), key=float, reverse=True)
    if not scales:
        sys.exit(f"make_packs: no baked scale (a folder with index.txt) in {root}")

    pack_of, held = {}, {index: set() for index in SCENES}
    for pack, scene, names in scene_pictures(a.game):
        held[scene] |= names
        for n in sorted(names):
            pack_of.setdefault(n, pack)
    # What a scene waits for before it is built: every pack holding a picture it holds.
    needs = {str(index): [p for p in PACKS if any(pack_of.get(n) == p for n in names)] for index, names in held.items()}
    summary = {"packs": PACKS, "scenes": needs, "scales": {}}
    for scale in scales:
        entries = read_index(root / scale)
        folder = out / scale
        folder.mkdir(parents=True, exist_ok=True)
        for old in folder.glob("*.pack"):
            old.unlink()
        files = {p: [] for p in PACKS}
        index = []
        for w, h, f, name in entries:
            data = (root / scale / f).read_bytes()
            # Named by content, keeping the bake's format (.webp, or .png).
            named = hashlib.sha256(data).hexdigest()[:16] + pathlib.Path(f).suffix
            index.append(f"{w}\t{h}\t{named}\t{name}")
            files[pack_of.get(name, "rest")].append((named, data))
        (folder / "index.txt").write_text("\n".join(index) + "\n", encoding="utf-8")
        counts = {}
        for pack in PACKS:
            write_pack(folder / f"{pack}.pack", sorted(set(files[pack])))
            counts[pack] = len(files[pack])
        summary["scales"][scale] = counts
    (out / "packs.json").write_text(json.dumps(summary, indent=1), encoding="utf-8")
    print("picture packs: " + ", ".join(f"{p} {summary['scales'][scales[0]][p]}" for p in PACKS) +
          f" pictures; scales {', '.join(scales)}")


if __name__ == "__main__":
    main()
