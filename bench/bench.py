#!/usr/bin/env python3
"""The benchmark's driver: runs the game and the bare SDL2 program in turns (paired,
so both meet the same machine load), reads their frame logs and /proc, and prints
one table; the same figures go to a JSON file.

It measures what a player runs: both programs open a window of the same fixed size
(--window, 540x960 unless told; never the size a player's window.conf remembers,
for every run has a config folder of its own), the bare program draws only when
something changed, as the game does, and the tour is played in the game's own
window loop in real time, the script's taps going into it as a player's would.
desktop_rows(bench, size) gives the window's figures at one size, for a run that
wants them at several.

Run through ./bench.sh, which builds both and starts a virtual display."""

import argparse
import os
import shutil
import signal
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from benchkit import met_cell, print_table, spread_cell, write_figures  # noqa: E402

CLOCK = "2027-01-01T10:00:00"
# A player who has seen the opening and the first visits, with gold and tools to spare.
SETTLED = {
    "FirstAwakeFlag": 1, "FirstAwakeMain": 1, "FirstPlant1": 1, "FirstPlant2": 1, "FirstPlant3": 1,
    "FirstPlant4": 1, "FirstPlant5": 1, "u_update_time": 1, "u_item_0": 9000, "u_ticket": 300, "upc_": 1,
    "upp_0": 5000, "upq_0": 150, "upn_0": 1, "upd_0": 999, "upmd_0": 999, "u_minigame_ticket": 5,
}

def tour_script(quick=False):
    """The live tour: every facility, a dig and pinball. A quick run (which only sees
    that it all runs) takes the same steps with shorter stays, fewer strikes and a
    shorter game of pinball."""
    stay, blocks, pinball = (0.8, 12, 2) if quick else (1.5, 55, 8)
    facilities = "".join(f"tap ChoiceUI({n})\nwait {stay:g}\n" for n in (1, 2, 3, 4, 5))
    strikes = "".join(f"try-tap Block[{p}]\nwait 0.05\n" for p in ([2, 1, 0, 4, 5, 6] + list(range(7, 56)))[:blocks])
    return ("wait 0.5\ntap TapDig()\nwait 1\ntap StartGame()\nwait 2\n" + facilities +
            "try-tap MapInfo[0]/StartDig(1)\nwait 1\ntry-tap TutorialFalse()\n" + strikes +
            f"wait 2.5\ntry-tap Finish()\nwait 1.5\ntry-tap BackMain()\nwait 2\ntap ChoiceUI(1)\nwait {stay:g}\n"
            "try-tap CallMinigameButton(true)\nwait 0.5\ntry-tap PinBallStart(1)\nwait 1\ntap-at 540 1100\n"
            f"wait {pinball:g}\nquit\n")


# Opening each list that shows every pickaxe, twice (the second opening is the one
# reported: the first also warms the pictures and fonts).
LIST_OPENS = """tap ChoiceUI(3)
wait 1
tap OpneItemBox()
tap CloseItemBox()
tap OpneItemBox()
tap SwitchItemTub(1)
wait 0.2
tap CloseItemBox()
tap OpneEquipment()
tap OpneEquipmentBox(0)
wait 0.2
tap OpneEquipmentBox(0)
wait 0.2
tap ChoiceUI(2)
wait 1
tap OpneRepairBox()
tap CloseRepairBox()
tap OpneRepairBox()
wait 0.2
quit
"""
LIST_TAPS = {"inventory": "OpneItemBox()", "equipment chooser": "OpneEquipmentBox(0)", "repair list": "OpneRepairBox()"}
# The inventory's pickaxes scrolled a screenful a step by the wheel, then flung back by drags.
LIST_SCROLL = """tap ChoiceUI(3)
wait 1
tap OpneItemBox()
tap SwitchItemTub(1)
wait 0.3
""" + "wheel 540 1222 -8\nwait 0.05\n" * 30 + "drag 540 1000 540 1500\nwait 0.05\n" * 10 + """wait 0.5
quit
"""
LIST_SIZES = (10000, 100000)


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def memory_mib(pid):
    out = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(("VmRSS:", "VmHWM:")):
                out[line.split(":")[0]] = int(line.split()[1]) / 1024
    return out.get("VmRSS", 0), out.get("VmHWM", 0)


def read_log(path):
    lines = []
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                parts = line.split()
                if parts:
                    lines.append(parts)
    return lines


def frames(log):
    return [p for p in log if p[0] == "frame" and len(p) >= 7]


def stop(proc):
    if proc.poll() is None:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


class Bench:
    def __init__(self, args, window="540x960"):
        self.args = args
        self.window = window
        self.tmp = tempfile.mkdtemp(prefix="delverdom-bench-")
        # The runs' own config folder: no player's remembered window size reaches them.
        self.config = os.path.join(self.tmp, "config")
        os.makedirs(self.config)
        self.runs = 0

    def fresh(self, name):
        self.runs += 1
        return os.path.join(self.tmp, f"{self.runs:03d}-{name}")

    def settled_save(self, pickaxes=1):
        """A settled player; with more than one pickaxe, the big inventory make_save.py writes."""
        path = self.fresh("save.db")
        if pickaxes > 1:
            subprocess.run([sys.executable, os.path.join(os.path.dirname(os.path.abspath(__file__)), "make_save.py"),
                            path, "--pickaxes", str(pickaxes)], check=True)
            return path
        db = sqlite3.connect(path)
        db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, value)")
        db.executemany("INSERT INTO prefs VALUES(?, ?)", SETTLED.items())
        db.commit()
        db.close()
        return path

    def env(self, log):
        e = dict(os.environ)
        e["DELVERDOM_FRAME_LOG"] = log
        e["XDG_CONFIG_HOME"] = self.config
        e.setdefault("SDL_AUDIODRIVER", "dummy")
        return e

    def game_cmd(self, *extra, save=None):
        window = () if "--headless" in extra else ("--window", self.window)
        return [self.args.game, "--save", save or self.settled_save(), "--seed", "1", "--clock", CLOCK, *window, *extra]

    def bare_cmd(self):
        return [self.args.bare, "--window", self.window]

    def spawn(self, cmd, log):
        started = time.monotonic()
        proc = subprocess.Popen(cmd, env=self.env(log), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return proc, started

    def start_run(self, cmd, want_complete, timeout=30):
        """Seconds from start to the first shown frame, and to the first complete frame."""
        log = self.fresh("frames.log")
        proc, started = self.spawn(cmd, log)
        first = complete = None
        first_complete = False
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline and proc.poll() is None:
            fs = frames(read_log(log))
            if fs and first is None:
                first = float(fs[0][1]) - started
                first_complete = fs[0][5] == "1"
            done = [f for f in fs if f[5] == "1"]
            if done:
                complete = float(done[0][1]) - started
                if not want_complete or first is not None:
                    break
            time.sleep(0.005)
        stop(proc)
        return first, complete, first_complete

    def idle_run(self, cmd, settle, seconds):
        log = self.fresh("frames.log")
        proc, _ = self.spawn(cmd, log)
        time.sleep(settle)
        c0, t0 = cpu_seconds(proc.pid), time.monotonic()
        time.sleep(seconds)
        c1, t1 = cpu_seconds(proc.pid), time.monotonic()
        rss, peak = memory_mib(proc.pid)
        stop(proc)
        return 100 * (c1 - c0) / (t1 - t0), rss, peak

    def tour(self):
        """The tour played in the window's own loop, in real time (see main.cpp)."""
        log = self.fresh("frames.log")
        script = self.fresh("tour.txt")
        with open(script, "w") as f:
            f.write(tour_script(self.args.quick))
        proc = subprocess.run(self.game_cmd("--script", script), env=self.env(log), stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, timeout=600)
        entries = read_log(log)
        fs = frames(entries)
        # After the first frame of the game; only frames that drew.
        drawn = [f for f in fs[1:] if f[6] == "1"]
        costs = [float(f[2]) + float(f[3]) for f in drawn]
        shown = [c + (float(f[7]) if len(f) > 7 else 0) for c, f in zip(costs, drawn)]
        switches = []
        pending = None
        names = {}
        for p in entries:
            if p[0] == "request":
                pending = float(p[1])
            elif p[0] == "built" and pending is not None:
                names["want"] = p[3]
            elif p[0] == "frame" and pending is not None and p[4] == names.get("want") and p[5] == "1":
                switches.append((float(p[1]) - pending) * 1000)
                pending = None
        return proc.returncode, costs, shown, switches, len(fs)

    def list_opens(self, pickaxes):
        """Milliseconds each pickaxe list takes to open, from the taps' lines in the log."""
        log = self.fresh("frames.log")
        script = self.fresh("lists.txt")
        with open(script, "w") as f:
            f.write(LIST_OPENS)
        subprocess.run(self.game_cmd("--headless", "--scene", "1", "--script", script,
                                     save=self.settled_save(pickaxes)),
                       env=self.env(log), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
        taps = {}
        for p in read_log(log):
            if p[0] == "note" and len(p) >= 5 and p[3] == "tap":
                taps.setdefault(p[4], []).append(float(p[2]))
        return {name: taps.get(op, [0])[-1] for name, op in LIST_TAPS.items()}

    def list_scroll(self, pickaxes):
        """The frames drawn while the inventory's pickaxes scroll by wheel and drag, in the window."""
        log = self.fresh("frames.log")
        script = self.fresh("scroll.txt")
        with open(script, "w") as f:
            f.write(LIST_SCROLL)
        subprocess.run(self.game_cmd("--scene", "1", "--script", script, save=self.settled_save(pickaxes)),
                       env=self.env(log), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
        entries = read_log(log)
        start = next((float(p[1]) for p in entries if p[0] == "note" and p[4:5] == ["SwitchItemTub(1)"]), None)
        if start is None:
            return []
        return [(float(f[2]), float(f[3])) for f in frames(entries) if float(f[1]) > start and f[6] == "1"]

    def headless_speed(self):
        save = self.settled_save()
        def run(game_seconds):
            script = self.fresh("wait.txt")
            with open(script, "w") as f:
                f.write(f"wait {game_seconds}\nquit\n")
            t = time.monotonic()
            subprocess.run(self.game_cmd("--headless", "--scene", "1", "--script", script, save=save),
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
            return time.monotonic() - t
        short, long_ = (1, 301) if self.args.quick else (1, 601)
        a, b = run(short), run(long_)
        return (long_ - short) / max(1e-6, b - a)

    def headless_first_frame(self):
        script = self.fresh("shot.txt")
        with open(script, "w") as f:
            f.write(f"screenshot {self.fresh('shot.png')}\nquit\n")
        t = time.monotonic()
        subprocess.run(self.game_cmd("--headless", "--script", script), stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=120)
        return time.monotonic() - t

    def save_flush(self):
        out = subprocess.run([self.args.save_flush, self.fresh("flush.db"), "60" if self.args.quick else "300"],
                             capture_output=True, text=True, timeout=300).stdout.split()
        return float(out[0]), float(out[1])


# Why a figure can miss its target on a machine drawing with software OpenGL; printed
# under the table for each missed figure.
NOTES = {
    "window: start": "both pay the same window and OpenGL start; the game also opens its fonts, sound device and "
                     "save, builds the title and reads its pictures before its first frame",
    "idle CPU, title": "the title's tap prompt breathes 15 steps a second until the title has sat untouched for "
                       "10 s (2 a second after): each step redraws its line and shows the window again, and software "
                       "OpenGL wakes all its threads for that; bench/live.py measures the title at rest",
    "idle CPU, town": "nothing is drawn, but the game still steps its time 60 times a second (every routine and "
                      "update of the scene is looked at), where the bare program sleeps until an event comes",
    "idle CPU, mine": "nothing is drawn, but the game still steps its time 60 times a second (every routine and "
                      "update of the scene is looked at), where the bare program sleeps until an event comes",
    "idle memory": "the town reads ahead, as textures, every picture it names (about 10 MiB at a 540 x 960 "
                   "window's half-size pictures, 40 MiB at full size), so that no facility's first frame waits",
    "tour:": "drawing is timed to the end of SDL_RenderFlush, which with software OpenGL includes rasterising: the "
             "slow frames are large redraws (a panel sliding over the screen) and the frame that builds a scene",
    "lists: open": "opening a list reloads every pickaxe from the save store first (the record's PickaxeLoad, "
                   "which grows with the pickaxes held); the list itself builds a screenful of boxes whatever the "
                   "count",
    "lists: scrolling": "the update builds a row of boxes as it scrolls in; drawing is timed to the end of "
                        "SDL_RenderFlush, which with software OpenGL includes rasterising the list's whole panel",
    "scene switches": "the turn after the frame that asks builds the scene and decodes the pictures its first "
                      "frame shows (10-40 ms on a loaded machine), then that first frame uploads and draws them whole",
}


def note_for(figure):
    for prefix, why in NOTES.items():
        if figure.startswith(prefix):
            return why
    return None


def spread(values):
    values = [v for v in values if v is not None]
    if not values:
        return None
    return [min(values), statistics.median(values), max(values)]


def desktop_rows(b, size):
    """The window's figures with both programs at one window size ("WxH"): start, idle
    CPU and memory per scene, the live tour's frames and the scene switches."""
    b.window = size
    args = b.args
    rounds = 1 if args.quick else 5
    idle_seconds, settle = (0.5, 1) if args.quick else (10, 4)
    rows = []  # (figure, game, bare, ratios, target, met)

    def paired(name, game_fn, bare_fn, unit, target_ratio=None, scale=1.0, above=None):
        """One figure of both programs in turns; met by the median ratio, or, with
        `above`, by the game's median exceeding the bare program's by at most that."""
        gs, bs, rs, ds = [], [], [], []
        for _ in range(rounds):
            g, bb = game_fn(), bare_fn()
            if g is not None:
                gs.append(g * scale)
            if bb is not None:
                bs.append(bb * scale)
            if g is not None and bb:
                rs.append(g / bb)
            if g is not None and bb is not None:
                ds.append((g - bb) * scale)
        r = spread(rs)
        if above is not None:
            target = f"game - bare <= {above:g}"
            met = bool(ds) and statistics.median(ds) <= above
        else:
            target = None if target_ratio is None else f"<= {target_ratio} x"
            met = None if target_ratio is None or r is None else r[1] <= target_ratio
        rows.append({"figure": name, "unit": unit, "game": spread(gs), "bare": spread(bs), "ratio": r,
                     "target": target, "met": met})

    first_complete = []
    def game_first():
        f, c, fc = b.start_run(b.game_cmd(), want_complete=False)
        first_complete.append(fc)
        return f
    def game_title():
        return b.start_run(b.game_cmd(), want_complete=True)[1]
    def bare_first():
        return b.start_run(b.bare_cmd(), want_complete=False)[0]

    paired("window: start -> first shown frame", game_first, bare_first, "ms", 1.3, 1000)
    paired("window: start -> title fully painted", game_title, bare_first, "ms", None, 1000)
    rows[-1]["target"] = "on its first frame"
    rows[-1]["met"] = bool(first_complete) and all(first_complete)

    idle = {}
    for scene, label in ((0, "title"), (1, "town"), (2, "mine")):
        extra = ("--scene", str(scene)) + (("--test-hook", "stage=1") if scene == 2 else ())
        def g(extra=extra):
            cpu, rss, peak = b.idle_run(b.game_cmd(*extra), settle, idle_seconds)
            idle.setdefault(label, []).append((rss, peak))
            return cpu
        def bb():
            cpu, rss, peak = b.idle_run(b.bare_cmd(), settle, idle_seconds)
            idle.setdefault("bare", []).append((rss, peak))
            return cpu
        # The bare program sleeps until something changes, as the game should: the
        # game is held to a couple of points of a core above it.
        paired(f"idle CPU, {label} ({idle_seconds:g} s)", g, bb, "% of a core", above=2.0)
    town = [x[0] for x in idle["town"]]
    bare_mem = [x[0] for x in idle["bare"]]
    rows.append({"figure": "idle memory (town)", "unit": "MiB", "game": spread(town), "bare": spread(bare_mem),
                 "ratio": spread([g / bm for g, bm in zip(town, bare_mem)]), "target": "<= 1.5 x",
                 "met": statistics.median(town) <= 1.5 * statistics.median(bare_mem)})
    peaks = [x[1] for k in ("title", "town", "mine") for x in idle[k]]
    rows.append({"figure": "peak memory (any scene)", "unit": "MiB", "game": spread(peaks),
                 "bare": spread([x[1] for x in idle["bare"]]), "ratio": None, "target": None, "met": None})

    status, costs, shown, switches, all_frames = b.tour()
    costs_sorted = sorted(costs) or [0]
    p99 = costs_sorted[min(len(costs_sorted) - 1, int(len(costs_sorted) * 0.99))]
    over = sum(1 for c in costs if c > 33)
    shown_sorted = sorted(shown) or [0]
    rows.append({"figure": f"tour (live): frames drawn (of {all_frames} logged)", "unit": "frames",
                 "game": [len(costs)] * 3, "bare": None, "ratio": None, "target": None, "met": None})
    p99_shown = shown_sorted[min(len(shown_sorted) - 1, int(len(shown_sorted) * 0.99))]
    rows.append({"figure": "tour: p99 of update + draw + present", "unit": "ms", "game": [p99_shown] * 3,
                 "bare": None, "ratio": None, "target": None, "met": None})
    rows.append({"figure": "tour: worst of update + draw + present", "unit": "ms", "game": [max(shown_sorted)] * 3,
                 "bare": None, "ratio": None, "target": None, "met": None})
    rows.append({"figure": f"tour: worst frame (update + draw)", "unit": "ms",
                 "game": [max(costs_sorted)] * 3, "bare": None, "ratio": None, "target": "<= 33 ms",
                 "met": max(costs_sorted) <= 33})
    rows.append({"figure": "tour: p99 of update + draw", "unit": "ms", "game": [p99] * 3, "bare": None, "ratio": None,
                 "target": "<= 4 ms", "met": p99 <= 4})
    rows.append({"figure": "tour: frames over 33 ms", "unit": "frames", "game": [over] * 3, "bare": None,
                 "ratio": None, "target": "0", "met": over == 0})
    rows.append({"figure": f"scene switches ({len(switches)}): request -> complete frame", "unit": "ms",
                 "game": spread(switches), "bare": None, "ratio": None, "target": "<= 50 ms",
                 "met": bool(switches) and max(switches) <= 50})
    if status != 0:
        rows[-1]["note"] = f"the tour script stopped with status {status}"
    for r in rows:
        r["window"] = size
    return rows


def list_rows(b):
    """The pickaxe lists of a player with many pickaxes: how long each takes to open
    (headless), and the frames of the inventory scrolling in the window."""
    rows = []

    def row(figure, unit, value, target, met):
        rows.append({"figure": figure, "unit": unit, "game": [value] * 3, "bare": None, "ratio": None,
                     "target": target, "met": met})

    # A quick run only sees that the lists open and scroll; the big saves take minutes to make.
    for count in (2000,) if b.args.quick else LIST_SIZES:
        for name, ms in b.list_opens(count).items():
            row(f"lists: open the {name} ({count} pickaxes)", "ms", ms, "<= 50 ms", ms <= 50)
        frames_ = b.list_scroll(count)
        updates = sorted(u for u, _ in frames_) or [0]
        costs = sorted(u + d for u, d in frames_) or [0]
        p99 = costs[min(len(costs) - 1, int(len(costs) * 0.99))]
        row(f"lists: scrolling, frames drawn ({count} pickaxes)", "frames", len(frames_), None, None)
        row(f"lists: scrolling, worst update ({count} pickaxes)", "ms", updates[-1], "<= 4 ms", updates[-1] <= 4)
        row(f"lists: scrolling, p99 of update + draw ({count} pickaxes)", "ms", p99, "<= 16 ms", p99 <= 16)
    return rows


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", required=True)
    ap.add_argument("--bare", required=True)
    ap.add_argument("--save-flush", required=True)
    ap.add_argument("--json", help="where to write the figures (default: the run's temporary folder)")
    ap.add_argument("--quick", action="store_true")
    ap.add_argument("--window", default="540x960", help="both programs' window size, WxH (default 540x960)")
    args = ap.parse_args()
    b = Bench(args, args.window)
    rows = desktop_rows(b, args.window)
    rows += list_rows(b)

    shot = b.headless_first_frame()
    rows.append({"figure": "headless: start -> screenshot written", "unit": "ms", "game": [shot * 1000] * 3,
                 "bare": None, "ratio": None, "target": None, "met": None})
    speed = b.headless_speed()
    rows.append({"figure": "headless play, game s per wall s", "unit": "x", "game": [speed] * 3, "bare": None,
                 "ratio": None, "target": ">= 500 x", "met": speed >= 500})
    median, p99s = b.save_flush()
    rows.append({"figure": "save flush median", "unit": "ms", "game": [median] * 3, "bare": None, "ratio": None,
                 "target": None, "met": None})
    rows.append({"figure": "save flush p99", "unit": "ms", "game": [p99s] * 3, "bare": None, "ratio": None,
                 "target": None, "met": None})

    cell = spread_cell
    rounds = 1 if args.quick else 5
    print(f"DELVERDOM benchmark ({'quick' if args.quick else 'full'}; {rounds} paired round(s); window {args.window}; "
          "min / median / max)")
    print_table(("figure", "unit", "game", "bare SDL2", "ratio", "target", "met"),
                [(r["figure"], r["unit"], cell(r["game"]), cell(r["bare"]), cell(r["ratio"]), r["target"] or "-",
                  met_cell(r["met"])) for r in rows])
    missed = [r for r in rows if r["met"] is False]
    for r in missed:
        r.setdefault("note", note_for(r["figure"]))
    if missed:
        print("\nmissed:")
        for r in missed:
            print(f"- {r['figure']}: {r.get('note') or 'see the figures'}")
    path = args.json or os.path.join(b.tmp, "bench.json")
    # What the runs left (saves, frame logs, the config folder) goes; the figures stay.
    for name in os.listdir(b.tmp):
        left = os.path.join(b.tmp, name)
        if os.path.isdir(left):
            shutil.rmtree(left)
        else:
            os.remove(left)
    write_figures(path, {"quick": args.quick, "rounds": rounds, "window": args.window, "rows": rows})
    if not args.json:
        return 0
    os.rmdir(b.tmp)
    return 0


if __name__ == "__main__":
    sys.exit(main())
