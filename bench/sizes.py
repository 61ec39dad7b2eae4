#!/usr/bin/env python3
"""The desktop run at two window sizes (540 x 960 and 1080 x 1920): the town's idle
memory against the bare SDL2 program at the same size, then one long tour (every
facility, ten digs and back, three rounds) with the memory after each round, the
frame times of update + draw and the scene switches. Run by ./bench.sh after the
main table; prints its own table and writes its figures as JSON.

    python3 bench/sizes.py --game build/delverdom --bare build/bench_bare [--quick] [--json FILE]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bench import CLOCK, Bench, memory_mib, read_log, frames, stop  # noqa: E402
from benchkit import met_cell, print_table, write_figures  # noqa: E402

SIZES = ("540x960", "1080x1920")


def dig(blocks):
    taps = "".join(f"try-tap Block[{p}]\nwait 0.05\n" for p in [2, 1, 0, 4, 5, 6, 7, 8, 9, 10][:blocks])
    return ("tap ChoiceUI(5)\nwait 1\ntry-tap MapInfo[0]/StartDig(1)\nwait 1.2\ntry-tap TutorialFalse()\n" + taps +
            "wait 0.5\ntry-tap Finish()\nwait 1.2\ntry-tap BackMain()\nwait 1.5\n")


def tour(rounds, digs, blocks, quick=False):
    """A quick run (which only sees that it all runs) stays less in each place."""
    stay, rest, end = (0.8, 2, 1) if quick else (1.2, 4, 3)
    facilities = "".join(f"tap ChoiceUI({n})\nwait {stay:g}\n" for n in (1, 2, 3, 4, 5))
    # Each round ends with a rest in the town, long enough to read its memory.
    one = facilities + dig(blocks) * digs + f"wait {rest:g}\n"
    return "wait 0.5\ntap TapDig()\nwait 1\ntap StartGame()\nwait 2\n" + one * rounds + f"wait {end:g}\nquit\n"


class Runs(Bench):
    """The main benchmark's runs (fresh files, the settled save), at a window size."""

    def game(self, size, *extra):
        return [self.args.game, "--save", self.settled_save(), "--seed", "1", "--clock", CLOCK, "--window", size, *extra]

    def idle_memory(self, cmd, settle):
        log = self.fresh("frames.log")
        proc = subprocess.Popen(cmd, env=self.env(log), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(settle)
        rss, _ = memory_mib(proc.pid)
        stop(proc)
        return rss

    def long_tour(self, size, rounds, digs, blocks, quick=False):
        """Memory after each round, the update + draw of every drawn frame, the switches."""
        log, script = self.fresh("frames.log"), self.fresh("tour.txt")
        with open(script, "w") as f:
            f.write(tour(rounds, digs, blocks, quick))
        proc = subprocess.Popen(self.game(size, "--script", script), env=self.env(log),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # A round ends back in the town after its last dig: the town is built once at
        # the start and once after every dig.
        memory, seen = [], 0
        deadline = time.monotonic() + 1200
        while proc.poll() is None and time.monotonic() < deadline:
            built = sum(1 for p in read_log(log) if p[0] == "built" and p[3] == "Main")
            if built >= 1 + digs * (seen + 1):
                time.sleep(1.0)
                memory.append(memory_mib(proc.pid)[0])
                seen += 1
            time.sleep(0.2)
        stop(proc)
        entries = read_log(log)
        drawn = [f for f in frames(entries)[1:] if f[6] == "1"]
        costs = [float(f[2]) + float(f[3]) for f in drawn]
        switches, pending, want = [], None, None
        for p in entries:
            if p[0] == "request":
                pending = float(p[1])
            elif p[0] == "built" and pending is not None:
                want = p[3]
            elif p[0] == "frame" and pending is not None and p[4] == want and p[5] == "1":
                switches.append((float(p[1]) - pending) * 1000)
                pending = None
        return memory, costs, switches


def pct(values, q):
    v = sorted(values) or [0]
    return v[min(len(v) - 1, int(len(v) * q))]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", required=True)
    ap.add_argument("--bare", required=True)
    ap.add_argument("--json")
    ap.add_argument("--quick", action="store_true")
    args = ap.parse_args()
    r = Runs(args)
    rounds, digs, blocks = (1, 1, 3) if args.quick else (3, 10, 6)
    idle_rounds, settle = (1, 1.5) if args.quick else (3, 5)
    rows = []

    def row(figure, unit, game, bare=None, target=None, met=None):
        rows.append({"figure": figure, "unit": unit, "game": game, "bare": bare, "target": target, "met": met})

    for size in SIZES:
        games = [r.idle_memory(r.game(size, "--scene", "1"), settle) for _ in range(idle_rounds)]
        bares = [r.idle_memory([args.bare, "--window", size], settle) for _ in range(idle_rounds)]
        g, b = statistics.median(games), statistics.median(bares)
        row(f"{size}: idle memory, town", "MiB", g, b, "<= 1.5 x bare", g <= 1.5 * b)
        memory, costs, switches = r.long_tour(size, rounds, digs, blocks, args.quick)
        over = sum(1 for c in costs if c > 33)
        flat = len(memory) == rounds and memory[-1] <= memory[0] * 1.05
        row(f"{size}: memory after each tour round ({digs} digs)", "MiB", memory, b,
            "<= 1.7 x bare, flat", bool(memory) and max(memory) <= 1.7 * b and flat)
        row(f"{size}: tour p99 of update + draw", "ms", pct(costs, 0.99), None, "<= 8 ms", pct(costs, 0.99) <= 8)
        row(f"{size}: tour worst of update + draw", "ms", max(costs or [0]), None, "<= 33 ms",
            max(costs or [0]) <= 33)
        row(f"{size}: tour frames over 33 ms (of {len(costs)})", "frames", over, None, "0", over == 0)
        row(f"{size}: scene switches ({len(switches)}), request -> complete frame, worst", "ms",
            max(switches or [0]), None, "<= 50 ms", bool(switches) and max(switches) <= 50)

    def cell(v):
        if v is None:
            return "-"
        if isinstance(v, list):
            return " / ".join(f"{x:.1f}" for x in v)
        return f"{v:.1f}" if isinstance(v, float) else str(v)

    print(f"DELVERDOM desktop at two window sizes ({'quick' if args.quick else 'full'})")
    print_table(("figure", "unit", "game", "bare SDL2", "target", "met"),
                [(x["figure"], x["unit"], cell(x["game"]), cell(x["bare"]), x["target"] or "-",
                  met_cell(x["met"])) for x in rows])
    shutil.rmtree(r.tmp, ignore_errors=True)  # what the runs left; the figures stay
    if args.json:
        write_figures(args.json, {"quick": args.quick, "rows": rows})
    return 0


if __name__ == "__main__":
    sys.exit(main())
