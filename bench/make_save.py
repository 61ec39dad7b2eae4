#!/usr/bin/env python3
"""Writes a save of a settled player holding as many pickaxes as asked, for the
benchmarks and for trying big inventories by hand:

    bench/make_save.py OUT.db --pickaxes 100000
    bench/make_save.py OUT.db --pickaxes 5 --stored-count 2147483647   # a tampered "upc_"
    build/delverdom --save OUT.db

The player has seen the opening and the first visits, holds gold, lanterns and
materials to spare, and has equip slot 0 on the last pickaxe (--equip chooses
another): a tool that lasts, of need 1, so a benchmark can strike for long. The
other pickaxes are of the three kinds in turn with values that differ, as a long
game's would. The file is written anew (an existing one is replaced)."""

import argparse
import os
import sqlite3
import sys

SETTLED = {
    "FirstAwakeFlag": 1, "FirstAwakeMain": 1, "FirstPlant1": 1, "FirstPlant2": 1, "FirstPlant5": 1,
    "FirstScrollMake": 1, "FirstSubSlot": 1, "u_update_time": 1, "u_item_0": 9000000, "u_ticket": 3000,
    "u_minigame_ticket": 5, "ScrollNeedGold": 1000, "RepairNeedGold": 50, "BlackSmithNeedGold": 300,
    "a_DigCount": 1,
}
# Materials for the forge and the workshop.
MATERIALS = {f"u_item_{i}": 500 for i in range(1, 36)}
# The supplies were last taken long ago, so all are open.
STAMPS = {f"{p}{f}": v for p in ("Pickaxe_", "Ticket_", "Ad_")
          for f, v in (("year", 2000), ("month", 12), ("day", 12), ("hour", 12), ("minute", 12), ("second", 12))}
START = {"StartTime_year": 2027, "StartTime_month": 1, "StartTime_day": 1, "StartTime_hour": 10,
         "StartTime_minute": 0, "StartTime_second": 0}
LASTING = {"upp": 5, "upq": 150, "upn": 1, "upd": 1000000, "upmd": 1000000, "upk": 0}


def pickaxe(n):
    """Pickaxe n's six values: varied, and always a pickaxe the forge could make."""
    top = 30 + (n * 37) % 470
    return {"upp": 3 + (n * 13) % 400, "upq": 100 + (n * 7) % 600, "upn": 10 + n % 40,
            "upd": top - (n % 3) * 5, "upmd": top, "upk": n % 3}


def rows(count, equip, stored_count):
    yield from SETTLED.items()
    yield from MATERIALS.items()
    yield from STAMPS.items()
    yield from START.items()
    yield "upc_", count if stored_count is None else stored_count
    for n in range(count):
        values = LASTING if n == equip else pickaxe(n)
        for column in ("upp", "upq", "upn", "upd", "upmd", "upk"):
            yield f"{column}_{n}", values[column]
    yield "upe_0", equip
    yield "SE", 1.0
    yield "BGM", 0.5


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("out", help="the save file to write")
    ap.add_argument("--pickaxes", type=int, default=1, help="how many pickaxes (default 1)")
    ap.add_argument("--equip", type=int, help="the pickaxe in slot 0 (default the last)")
    ap.add_argument("--stored-count", type=int, help='the "upc_" to store instead of the real count')
    args = ap.parse_args()
    if args.pickaxes < 1:
        ap.error("--pickaxes must be at least 1")
    equip = args.pickaxes - 1 if args.equip is None else args.equip
    if not 0 <= equip < args.pickaxes:
        ap.error("--equip must name one of the pickaxes")
    for suffix in ("", "-wal", "-shm", "-journal"):
        if os.path.exists(args.out + suffix):
            os.remove(args.out + suffix)
    db = sqlite3.connect(args.out)
    db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, value)")
    db.executemany("INSERT INTO prefs VALUES(?, ?)", rows(args.pickaxes, equip, args.stored_count))
    db.commit()
    db.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
