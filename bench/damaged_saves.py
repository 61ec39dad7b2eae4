#!/usr/bin/env python3
"""Plays the game on damaged copies of a real save and counts what the player would
meet, for trying the save store against damage (not a test: it prints figures):

    bench/damaged_saves.py build/delverdom [--pickaxes 300] [--pages 40]

Each copy of a settled player's save gets one kind of damage: a page zeroed, a page's
type byte spoilt, a cell pointer past the page, two pages swapped, a header that names
a file format no game writes, or four bytes spoilt somewhere. On each copy the game is played twice; each time
the player slides the effects volume in the settings and quits:

- stuck: neither play could save (the game quit with 4 both times), so the player
  can never save again;
- silently wrong: the first play said it saved, yet the second start read another
  volume than the one saved;
- the rest play on (the damage was read past, repaired or the file moved aside).
"""

import argparse
import os
import random
import shutil
import sqlite3
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_save  # noqa: E402

SCRIPT = "wait 0.1\ntap TapDig()\nwait 0.7\ntap CallSetting(1)\ntext SESliderValue\nslide SESlider 0.3\nquit\n"


def base_save(path, pickaxes):
    db = sqlite3.connect(path)
    db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, value)")
    db.executemany("INSERT INTO prefs VALUES(?, ?)", make_save.rows(pickaxes, pickaxes - 1, None))
    db.commit()
    db.close()


def damages(data, pages, scattered):
    """(name, damaged bytes) for each kind of damage on each page up to `pages`, and
    `scattered` copies with a few bytes spoilt at a place chosen by a fixed seed."""
    size = struct.unpack(">H", data[16:18])[0]
    size = 65536 if size == 1 else size
    count = min(len(data) // size, pages)
    for p in range(2, count + 1):
        at = (p - 1) * size
        page = bytearray(data)
        page[at:at + size] = bytes(size)
        yield f"page {p} zeroed", bytes(page)
        for kind in (0x00, 0xFF):
            page = bytearray(data)
            page[at] = kind
            yield f"page {p} type {kind:#x}", bytes(page)
        page = bytearray(data)
        head = 12 if data[at] in (0x02, 0x05) else 8
        page[at + head:at + head + 2] = b"\xff\xf0"
        yield f"page {p} cell pointer", bytes(page)
        if p < count:
            page = bytearray(data)
            page[at:at + size], page[at + size:at + 2 * size] = data[at + size:at + 2 * size], data[at:at + size]
            yield f"pages {p} and {p + 1} swapped", bytes(page)
    for version in (3, 255):
        page = bytearray(data)
        page[19] = version
        yield f"write version {version}", bytes(page)
    page = bytearray(data)
    page[44:48] = struct.pack(">I", 5)
    yield "schema format 5", bytes(page)
    chance = random.Random(31)
    for _ in range(scattered):
        page = bytearray(data)
        at = chance.randrange(100, len(data) - 8)
        page[at:at + 4] = bytes(chance.randrange(256) for _ in range(4))
        yield f"4 bytes at {at} spoilt", bytes(page)


def play(game, save, folder):
    script = os.path.join(folder, "script.txt")
    with open(script, "w") as f:
        f.write(SCRIPT)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy", HOME=folder)
    try:
        run = subprocess.run([game, "--headless", "--save", save, "--script", script, "--seed", "1",
                              "--clock", "2027-01-01T10:00:00"], capture_output=True, text=True, errors="replace", timeout=60, env=env)
    except subprocess.TimeoutExpired:
        return -9, ""
    return run.returncode, run.stdout.strip().splitlines()[0] if run.stdout.strip() else ""


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("game", help="the game binary")
    ap.add_argument("--pickaxes", type=int, default=300)
    ap.add_argument("--pages", type=int, default=40, help="damage pages 2 to this one")
    ap.add_argument("--scattered", type=int, default=300, help="copies with a few bytes spoilt somewhere")
    ap.add_argument("--verbose", action="store_true", help="print each stuck or silently wrong copy")
    args = ap.parse_args()
    work = tempfile.mkdtemp(prefix="delverdom-damage-")
    try:
        base = os.path.join(work, "base.db")
        base_save(base, args.pickaxes)
        with open(base, "rb") as f:
            data = f.read()
        counts = {"stuck": 0, "silently wrong": 0, "plays on": 0, "other": 0}
        total = 0
        for name, damaged in damages(data, args.pages, args.scattered):
            total += 1
            folder = os.path.join(work, f"copy{total}")
            os.mkdir(folder)
            save = os.path.join(folder, "save.db")
            with open(save, "wb") as f:
                f.write(damaged)
            first, _ = play(args.game, save, folder)
            second, volume = play(args.game, save, folder)
            if first == 4 and second == 4:
                kind = "stuck"
            elif first == 0 and volume != "30%":
                kind = "silently wrong"
            elif first in (0, 4) and second in (0, 4):
                kind = "plays on"
            else:
                kind = "other"
            counts[kind] += 1
            if args.verbose and kind != "plays on":
                print(f"{name}: {kind} (quit {first}, then {second}; the second start read {volume!r})")
            shutil.rmtree(folder)
        print(f"{total} damaged copies of a save of {args.pickaxes} pickaxes ({len(data) // 1024} KB):")
        for kind, n in counts.items():
            print(f"  {kind}: {n}")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
