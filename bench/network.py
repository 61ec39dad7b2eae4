#!/usr/bin/python3
"""The browser build on a phone's network: headless Chromium as a phone (390 x 844,
three device pixels to the CSS pixel) on a 4G profile (9 Mbps down, 150 ms round
trip) and a slow 4G one (1.6 Mbps, 300 ms), each from a fresh profile:

  first visit    bytes on the wire, navigation -> the title's first frame,
                 「はじめる」 -> the town's first frame
  second visit   the same, served by the service worker
  second visit at CPU x4
  new version    bytes a start fetches after one picture changed on the host

    network.py SITE [--json FILE] [--quick] [--runs N]

The network is shaped at the host, as one link the page and its service worker
share (web/serve.py's Link): every answer waits one round trip before its first
byte, and the bytes of all answers go down one pipe of the profile's speed. The
browser itself is not throttled (its throttling gives the page and the worker a
link each). The bytes are counted at the host (what it sent, with about 200 bytes
of headers a request). A place's time ends at the first frame the player sees of
it: the title's first picture, the town's first frame after its loading card.
"""
import argparse
import json
import pathlib
import shutil
import statistics
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "web"))
import browser_test as bt  # noqa: E402
import cdp  # noqa: E402
import serve  # noqa: E402

PROFILES = {"4G": {"mbps": 9, "rtt_ms": 150}, "slow 4G": {"mbps": 1.6, "rtt_ms": 300}}
METHOD = ("one link shaped at the host for the page and its service worker together (one round trip before each"
          " answer, one shared pipe); times to the first frame the player sees of each place")

# Resolves with the moment (page ms) scene `index` was first drawn after `since`: the
# game tells the page of each scene's first frame; a build that does not is read as
# the scene index changing, and the frame after it.
SCENE_DRAWN = """((index, since) => new Promise(resolve => {
  const t = setInterval(() => {
    const told = window.delverdomSceneDrawnAt && window.delverdomSceneDrawnAt[index];
    if (told && told >= since) { clearInterval(t); resolve(told); return; }
    if (!('delverdomSceneDrawnAt' in window) && Module._delverdom_scene() === index) {
      clearInterval(t);
      requestAnimationFrame(() => requestAnimationFrame(() => resolve(performance.now())));
    }
  }, 5);
}))"""


def to_town_ms(game):
    """From the title's 「はじめる」 to the town's first frame (the loading card, if the
    town's pictures are still on their way, counts)."""
    game.run(["tap TapDig()", "wait 0.7"])
    started = game.page.evaluate("performance.now()")
    game.run("tap StartGame()")
    drawn = game.page.evaluate(f"{SCENE_DRAWN}(1, {started})", timeout=180)
    return drawn - started


def visit(game, server, url, reload=False):
    server.forget()
    if reload:
        game.reload(timeout=300)
    else:
        game.open(url, timeout=300)
    title = game.first_frame_ms()
    town = to_town_ms(game)
    bt.wait_all_arrived(game)
    return {"title_ms": round(title), "town_ms": round(town), "bytes": server.bytes, "requests": len(server.fetched())}


def measure(site, name, profile, log):
    served = pathlib.Path(tempfile.mkdtemp(prefix="delverdom-net-"))
    shutil.copytree(site, served, dirs_exist_ok=True)
    server = bt.Server(served, link=serve.Link(profile["mbps"], profile["rtt_ms"]))
    browser = cdp.Chromium(log=log)
    out = {}
    try:
        game = bt.Game(browser)
        out["first"] = visit(game, server, server.url)
        game.page.evaluate("navigator.serviceWorker.ready.then(() => true)", timeout=60)
        out["second"] = visit(game, server, server.url, reload=True)
        game.page.send("Emulation.setCPUThrottlingRate", rate=4)
        out["second_cpu4"] = visit(game, server, server.url, reload=True)
        game.page.send("Emulation.setCPUThrottlingRate", rate=1)
        # One picture changed on the host: what the next start fetches.
        bt.publish_new_version(pathlib.Path(site).parent / "stage", served)
        out["new_version"] = visit(game, server, server.url, reload=True)
        out["new_version"]["runs_it"] = game.page.evaluate("window.DELVERDOM_SITE.version") == bt.site_config(served)["version"]
    finally:
        browser.stop()
        server.stop()
        shutil.rmtree(served, ignore_errors=True)
    return out


def spread(values, scale=1.0, digits=2):
    """median (min-max) of a figure over the runs."""
    v = [x / scale for x in values]
    return f"{statistics.median(v):.{digits}f} ({min(v):.{digits}f}-{max(v):.{digits}f})"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("site")
    ap.add_argument("--json")
    ap.add_argument("--quick", action="store_true", help="the 4G profile only, one run")
    ap.add_argument("--runs", type=int, default=3, help="runs of each profile (3 unless --quick)")
    a = ap.parse_args()
    runs = 1 if a.quick else max(1, a.runs)
    log = lambda *m: print("[network]", *m, file=sys.stderr, flush=True)  # noqa: E731
    results = {}
    for name, profile in PROFILES.items():
        if a.quick and name != "4G":
            continue
        for run in range(runs):
            log(f"{name}: {profile['mbps']} Mbps, {profile['rtt_ms']} ms, run {run + 1} of {runs}")
            results.setdefault(name, []).append(measure(a.site, name, profile, log))
    print(f"method: {METHOD}; {runs} run(s) each, median (min-max)")
    print(f"{'network':<9} {'visit':<13} {'MB':>19} {'requests':>12} {'title s':>19} {'town s':>19}")
    for name, rs in results.items():
        for v in ("first", "second", "second_cpu4", "new_version"):
            f = [r[v] for r in rs]
            print(f"{name:<9} {v:<13} {spread([x['bytes'] for x in f], 1e6, 3):>19}"
                  f" {spread([x['requests'] for x in f], 1, 0):>12} {spread([x['title_ms'] for x in f], 1000):>19}"
                  f" {spread([x['town_ms'] for x in f], 1000):>19}")
    if a.json:
        pathlib.Path(a.json).write_text(json.dumps({"method": METHOD, "runs": results}, indent=1), encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
