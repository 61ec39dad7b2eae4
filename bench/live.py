#!/usr/bin/env python3
"""The desktop as a player meets it, at 540 x 960 and 1080 x 1920: a live window
driven from outside by taps of the X pointer (xdotool), as a player's are, with no
script inside the game; side by side, in turns, with the bare SDL2 program.

- The tour: three rounds of every facility and a dig, the window's frames (update
  + draw) against the bare program drawing one window-sized layer every frame for
  as long, and the memory after each round against the bare program's idle.
- The idle title: a core's share while the title waits for a tap, from 12 s after
  the start (its breath rests after 10 s untouched) for 30 s.
- Discarding pickaxe 0 at 1, 10,000 and 200,000 pickaxes (headless): the tap, and
  the worst frame after it while the save catches up.

Where each tap lands is asked of the game beforehand, headless, with the same seed
and clock (`where ID`), so the live run's taps hit what a player would tap.

    python3 bench/live.py --game build/delverdom --bare build/bench_bare [--quick] [--json FILE]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bench import CLOCK, Bench, cpu_seconds, frames, memory_mib, read_log, stop  # noqa: E402
from benchkit import met_cell, print_table, spread_cell, write_figures  # noqa: E402

SIZES = ("540x960", "1080x1920")
DISCARD_SIZES = (1, 10000, 200000)


def tour_steps(rounds, blocks, stay):
    """The tour as (command, argument) steps: ("tap", ID), ("try", ID), ("wait", SECONDS)
    and ("round", None) where a round ends back in the town."""
    steps = [("wait", 0.5), ("tap", "TapDig()"), ("wait", 1.5), ("tap", "StartGame()"), ("wait", 2)]
    strikes = [2, 1, 0, 4, 5, 6] + list(range(7, 40))
    for _ in range(rounds):
        for n in (1, 2, 3, 4, 5):
            steps += [("tap", f"ChoiceUI({n})"), ("wait", stay)]
        steps += [("wait", 0.5), ("try", "MapInfo[0]/StartDig(1)"), ("wait", 1.5), ("try", "TutorialFalse()"),
                  ("wait", 0.3)]
        for p in strikes[:blocks]:
            steps += [("try", f"Block[{p}]"), ("wait", 0.12)]
        steps += [("wait", 0.8), ("try", "Finish()"), ("wait", 1.5), ("try", "BackMain()"), ("wait", 2.5),
                  ("round", None)]
    return steps


def aim(game, save, steps, tmp):
    """Runs the steps headless, asking where each tap lands first; returns the steps
    with each tap as ("at", (x, y)) on the 1080 x 1920 canvas (a tap on nothing shown
    dropped)."""
    script = os.path.join(tmp, "aim.txt")
    with open(script, "w") as f:
        for cmd, arg in steps:
            if cmd in ("tap", "try"):
                f.write(f"where {arg}\ntry-tap {arg}\n")
            elif cmd == "wait":
                f.write(f"wait {arg:g}\n")
        f.write("quit\n")
    out = subprocess.run([game, "--headless", "--save", save, "--seed", "1", "--clock", CLOCK, "--script", script],
                         capture_output=True, text=True, timeout=300, env={**os.environ, "SDL_AUDIODRIVER": "dummy"})
    lines = iter(out.stdout.splitlines())
    aimed = []
    for cmd, arg in steps:
        if cmd in ("tap", "try"):
            where = next(lines, "absent").split()
            if where != ["absent"]:
                aimed.append(("at", (float(where[0]), float(where[1]))))
            else:
                next(lines, None)  # try-tap's own "absent"
                if cmd == "tap":
                    raise RuntimeError(f"the tour's tap {arg} found nothing to tap: {out.stderr.strip()}")
        else:
            aimed.append((cmd, arg))
    return aimed


def window_of(pid, timeout=20):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], capture_output=True, text=True)
        ids = out.stdout.split()
        if ids:
            return ids[-1]
        time.sleep(0.05)
    raise RuntimeError("the game's window never showed")


def tap(window, size, point):
    """A press and release of the X pointer where the canvas point lies in the window."""
    w, h = (int(v) for v in size.split("x"))
    scale = min(w / 1080, h / 1920)
    x = (w - 1080 * scale) / 2 + point[0] * scale
    y = (h - 1920 * scale) / 2 + point[1] * scale
    subprocess.run(["xdotool", "mousemove", "--window", window, str(int(x)), str(int(y)), "click", "1"],
                   check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def p99(values):
    v = sorted(values) or [0]
    return v[min(len(v) - 1, int(len(v) * 0.99))]


class Live(Bench):
    def env(self, log):
        # A config folder of each run's own: the window one run leaves (its size and
        # place in window.conf) must not reach the next run at another size.
        e = super().env(log)
        e["XDG_CONFIG_HOME"] = self.fresh("config")
        os.makedirs(e["XDG_CONFIG_HOME"])
        return e

    def game(self, size, save, *extra):
        return [self.args.game, "--save", save, "--seed", "1", "--clock", CLOCK, "--window", size, *extra]

    def first_frame(self, log, proc, timeout=30):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline and proc.poll() is None:
            if any(f[5] == "1" for f in frames(read_log(log))):
                return True
            time.sleep(0.02)
        return False

    def tour(self, size, aimed):
        """The update + draw of every frame drawn after the title, the memory after each round."""
        log = self.fresh("frames.log")
        proc = subprocess.Popen(self.game(size, self.settled_save()), env=self.env(log),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        memory = []
        try:
            window = window_of(proc.pid)
            if not self.first_frame(log, proc):
                raise RuntimeError("the title was never drawn")
            started = time.monotonic()
            for cmd, arg in aimed:
                if cmd == "at":
                    tap(window, size, arg)
                elif cmd == "wait":
                    time.sleep(arg)
                elif cmd == "round":
                    memory.append(memory_mib(proc.pid)[0])
            seconds = time.monotonic() - started
        finally:
            stop(proc)
        drawn = [f for f in frames(read_log(log))[1:] if f[6] == "1"]
        if self.args.worst:
            # Where the tails are: the worst frames, by scene and the part of the frame.
            for f in sorted(drawn, key=lambda f: -(float(f[2]) + float(f[3])))[:self.args.worst]:
                redrawn = f" ({float(f[8]) * 100:.0f} % redrawn)" if len(f) > 8 else ""
                print(f"  worst: {f[4]} update {float(f[2]):.1f} ms, draw {float(f[3]):.1f} ms{redrawn} at {f[1]}",
                      file=sys.stderr)
        return [float(f[2]) + float(f[3]) for f in drawn], memory, seconds

    def bare_layer(self, size, seconds):
        log = self.fresh("frames.log")
        subprocess.run([self.args.bare, "--window", size, "--every-frame", "layer", f"{seconds:.1f}"],
                       env=self.env(log), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=seconds + 60)
        return [float(f[3]) for f in frames(read_log(log))[1:]]

    def idle(self, cmd, settle, seconds):
        log = self.fresh("frames.log")
        proc = subprocess.Popen(cmd, env=self.env(log), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            time.sleep(settle)
            c0, t0 = cpu_seconds(proc.pid), time.monotonic()
            time.sleep(seconds)
            c1, t1 = cpu_seconds(proc.pid), time.monotonic()
            rss = memory_mib(proc.pid)[0]
        finally:
            stop(proc)
        drawn = sum(1 for f in frames(read_log(log)) if f[6] == "1")
        return 100 * (c1 - c0) / (t1 - t0), rss, drawn

    def discard(self, pickaxes):
        """Milliseconds of the tap that discards pickaxe 0, and the worst update after it."""
        log, script = self.fresh("frames.log"), self.fresh("discard.txt")
        with open(script, "w") as f:
            f.write("tap ChoiceUI(3)\nwait 1\ntap OpneItemBox()\ntap SwitchItemTub(1)\nwait 0.3\n"
                    "tap OpnePickaxeInfo(0,1)\nwait 0.1\ntap DestroyPicaxe()\nwait 3\nquit\n")
        save = self.settled_save(pickaxes)
        if pickaxes == 1:
            # One pickaxe, equipped, can't go: a second one, the one discarded, is forged.
            import sqlite3
            db = sqlite3.connect(save)
            db.executemany("INSERT OR REPLACE INTO prefs VALUES(?, ?)",
                           [("upc_", 2), ("upe_0", 1)] + [(f"{k}_1", v) for k, v in
                                                           (("upp", 5), ("upq", 150), ("upn", 1), ("upd", 99),
                                                            ("upmd", 99), ("upk", 0))])
            db.commit()
            db.close()
        subprocess.run(self.game("540x960", save, "--scene", "1", "--script", script), env=self.env(log),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=900)
        entries = read_log(log)
        tapped = [p for p in entries if p[0] == "note" and p[3:5] == ["tap", "DestroyPicaxe()"]]
        if not tapped:
            return None, 0
        at = float(tapped[0][1])
        # The frame the tap came in ends after its note; every frame from it on counts.
        after = [float(f[2]) + float(f[3]) for f in frames(entries) if float(f[1]) >= at]
        return float(tapped[0][2]), max(after or [0])


def spread(values):
    values = [v for v in values if v is not None]
    return [min(values), statistics.median(values), max(values)] if values else None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", required=True)
    ap.add_argument("--bare", required=True)
    ap.add_argument("--aim-game", help="the game that tells where taps land (default: --game)")
    ap.add_argument("--json")
    ap.add_argument("--quick", action="store_true")
    ap.add_argument("--sizes", default=",".join(SIZES))
    ap.add_argument("--runs", type=int)
    ap.add_argument("--only", default="tour,idle,discard")
    ap.add_argument("--worst", type=int, default=0, help="print the tour's worst N frames")
    args = ap.parse_args()
    live = Live(args)
    runs = args.runs or (1 if args.quick else 3)
    rounds, blocks, stay = (1, 6, 0.8) if args.quick else (3, 20, 1.2)
    only = args.only.split(",")
    rows = []

    def row(figure, unit, game, bare, ratio, target, met):
        rows.append({"figure": figure, "unit": unit, "game": game, "bare": bare, "ratio": ratio,
                     "target": target, "met": met})

    aimed = (aim(args.aim_game or args.game, live.settled_save(), tour_steps(rounds, blocks, stay), live.tmp)
             if "tour" in only else [])
    for size in args.sizes.split(","):
        big = size != "540x960"
        if "tour" in only:
            g99, b99, worst, over, mem, bare_mem, ratios, mratios = [], [], [], [], [], [], [], []
            for _ in range(runs):
                costs, memory, seconds = live.tour(size, aimed)
                layer = live.bare_layer(size, seconds)
                _, bm, _ = live.idle([args.bare, "--window", size], 2, 1)
                g99.append(p99(costs))
                b99.append(p99(layer))
                ratios.append(g99[-1] / max(b99[-1], 1e-6))
                worst.append(max(costs or [0]))
                over.append(sum(1 for c in costs if c > 33))
                mem.append(memory)
                bare_mem.append(bm)
                mratios.append(max(memory or [0]) / bm)
            row(f"{size}: tour p99 of update + draw", "ms", spread(g99), spread(b99), spread(ratios),
                "<= 1.3 x bare layer", statistics.median(ratios) <= 1.3)
            row(f"{size}: tour worst frame", "ms", spread(worst), None, None, "<= 33 ms", max(worst) <= 33)
            row(f"{size}: tour frames over 33 ms", "frames", spread(over), None, None, "0", max(over) == 0)
            limit = 1.8 if big else 1.5
            flat = all(len(m) == rounds and m[-1] <= m[0] * 1.05 for m in mem)
            for r in range(rounds):
                row(f"{size}: memory after round {r + 1}", "MiB", spread([m[r] for m in mem if len(m) > r]),
                    spread(bare_mem), spread([m[r] / b for m, b in zip(mem, bare_mem) if len(m) > r]),
                    f"<= {limit} x bare" + (", flat" if r == rounds - 1 else ""),
                    statistics.median(mratios) <= limit and (flat or r < rounds - 1))
        if "idle" in only:
            # From 12 s after the start: the title's breath rests once it has sat
            # untouched for 10 s (its first seconds breathe as lively as ever).
            settle, seconds = (2, 3) if args.quick else (12, 30)
            cpu, bcpu, drawn = [], [], []
            for _ in range(runs):
                c, _, d = live.idle(live.game(size, live.settled_save(), "--scene", "0"), settle, seconds)
                cpu.append(c)
                drawn.append(d)
                bcpu.append(live.idle([args.bare, "--window", size], settle, seconds)[0])
            limit = 4 if big else 2
            row(f"{size}: idle title CPU ({seconds} s)", "% of a core", spread(cpu), spread(bcpu), None,
                f"<= {limit} %", statistics.median(cpu) <= limit)
            row(f"{size}: idle title frames drawn (prompt alive)", "frames", spread(drawn), None, None, "> 0",
                min(drawn) > 0)
    if "discard" in only:
        for count in (1, 2000) if args.quick else DISCARD_SIZES:
            taps, worst = [], []
            for _ in range(1 if count >= 100000 or args.quick else runs):
                t, w = live.discard(count)
                taps.append(t)
                worst.append(max(w, t or 0))
            target, met = (("<= 16 ms", statistics.median(taps) <= 16) if count <= 10000 else
                           ("<= 100 ms", max(worst) <= 100))
            row(f"discard pickaxe 0 of {count}: the tap", "ms", spread(taps), None, None,
                target if count <= 10000 else "-", met if count <= 10000 else None)
            row(f"discard pickaxe 0 of {count}: worst frame after", "ms", spread(worst), None, None,
                "<= 100 ms" if count > 10000 else "-", max(worst) <= 100 if count > 10000 else None)

    def cell(v):
        return spread_cell(v, 2)

    print(f"DELVERDOM live desktop ({'quick' if args.quick else 'full'}; {runs} run(s); min / median / max)")
    print_table(("figure", "unit", "game", "bare SDL2", "ratio", "target", "met"),
                [(r["figure"], r["unit"], cell(r["game"]), cell(r["bare"]), cell(r["ratio"]), r["target"] or "-",
                  met_cell(r["met"])) for r in rows])
    shutil.rmtree(live.tmp, ignore_errors=True)
    if args.json:
        write_figures(args.json, {"quick": args.quick, "runs": runs, "rows": rows})
    return 0


if __name__ == "__main__":
    sys.exit(main())
