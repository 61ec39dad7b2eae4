#!/usr/bin/python3
"""The browser build on a phone's network: headless Chromium as a phone (390 x 844,
three device pixels to the CSS pixel) on a 4G profile (9 Mbps down, 150 ms round
trip) and a slow 4G one (1.6 Mbps, 300 ms), each from a fresh profile:

  first visit    bytes on the wire, navigation -> title drawn, "はじめる" -> town built
  second visit   the same, served by the service worker
  second visit at CPU x4
  new version    bytes a start fetches after one picture changed on the host

    network.py SITE [--json FILE] [--quick]

The bytes are counted at the host (what it sent, with about 200 bytes of headers a
request). Chromium throttles a tab's own requests only: the service worker's (the
page itself on a second start, and what the page asks for once the worker has
taken it over in the first visit) are throttled alike through the worker's own
DevTools target, as soon as it appears.
"""
import argparse
import json
import pathlib
import shutil
import sys
import tempfile
import threading
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "web"))
import browser_test as bt  # noqa: E402
import cdp  # noqa: E402

PROFILES = {"4G": {"mbps": 9, "rtt_ms": 150}, "slow 4G": {"mbps": 1.6, "rtt_ms": 300}}


def conditions(profile):
    bps = profile["mbps"] * 1e6 / 8
    return {"offline": False, "latency": profile["rtt_ms"], "downloadThroughput": bps, "uploadThroughput": bps / 4}


def throttle(game, profile, cpu=1):
    game.page.send("Network.emulateNetworkConditions", conditions(profile))
    game.page.send("Emulation.setCPUThrottlingRate", rate=cpu)
    if getattr(game, "workers", None):
        game.workers.set(profile)


class WorkerThrottle:
    """The network profile for every service worker of the browser too: each is
    throttled as it appears (looked for every 30 ms)."""

    def __init__(self, browser):
        self.browser, self.profile, self.seen, self.done = browser, None, {}, False
        self.lock = threading.Lock()
        self.thread = threading.Thread(target=self._watch, daemon=True)
        self.thread.start()

    def set(self, profile):
        with self.lock:
            self.profile = profile
            for key, worker in list(self.seen.items()):
                try:
                    worker.send("Network.emulateNetworkConditions", conditions(profile))
                except Exception:  # noqa: BLE001 - a worker that ended since (a new version took over)
                    del self.seen[key]

    def _watch(self):
        while not self.done:
            try:
                for t in self.browser._json("/json/list"):
                    if t.get("type") != "service_worker" or t["id"] in self.seen or not t.get("webSocketDebuggerUrl"):
                        continue
                    worker = cdp.Page(t["webSocketDebuggerUrl"])
                    worker.send("Network.enable")
                    with self.lock:
                        if self.profile:
                            worker.send("Network.emulateNetworkConditions", conditions(self.profile))
                        self.seen[t["id"]] = worker
            except Exception:  # noqa: BLE001 - the browser between targets: looked at again next time
                pass
            time.sleep(0.03)

    def stop(self):
        self.done = True
        self.thread.join(5)


def to_town_ms(game):
    """From the title's 「はじめる」 to the town built (the loading card, if the town's
    pictures are still on their way, counts)."""
    game.run(["tap TapDig()", "wait 0.7"])
    started = game.page.evaluate("window.townAsked = performance.now()")
    game.run("tap StartGame()")
    game.page.evaluate("new Promise(r => { const t = setInterval(() => { if (Module._delverdom_scene() === 1)"
                       " { clearInterval(t); window.townAt = performance.now(); r(true); } }, 10); })", timeout=180)
    return game.page.evaluate("window.townAt") - started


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
    server = bt.Server(served)
    browser = cdp.Chromium(log=log)
    out = {}
    workers = WorkerThrottle(browser)
    try:
        game = bt.Game(browser)
        game.workers = workers
        throttle(game, profile)
        out["first"] = visit(game, server, server.url)
        game.page.evaluate("navigator.serviceWorker.ready.then(() => true)", timeout=60)
        out["second"] = visit(game, server, server.url, reload=True)
        throttle(game, profile, cpu=4)
        out["second_cpu4"] = visit(game, server, server.url, reload=True)
        throttle(game, profile)
        # One picture changed on the host: what the next start fetches.
        bt.publish_new_version(pathlib.Path(site).parent / "stage", served)
        out["new_version"] = visit(game, server, server.url, reload=True)
        out["new_version"]["runs_it"] = game.page.evaluate("window.DELVERDOM_SITE.version") == bt.site_config(served)["version"]
    finally:
        workers.stop()
        browser.stop()
        server.stop()
        shutil.rmtree(served, ignore_errors=True)
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("site")
    ap.add_argument("--json")
    ap.add_argument("--quick", action="store_true", help="the 4G profile only")
    a = ap.parse_args()
    log = lambda *m: print("[network]", *m, file=sys.stderr, flush=True)  # noqa: E731
    results = {}
    for name, profile in PROFILES.items():
        if a.quick and name != "4G":
            continue
        log(f"{name}: {profile['mbps']} Mbps, {profile['rtt_ms']} ms")
        results[name] = measure(a.site, name, profile, log)
    print(f"{'network':<9} {'visit':<13} {'bytes':>10} {'requests':>9} {'title':>9} {'town':>9}")
    for name, r in results.items():
        for v in ("first", "second", "second_cpu4", "new_version"):
            f = r[v]
            print(f"{name:<9} {v:<13} {f['bytes'] / 1e6:>8.2f}MB {f['requests']:>9} {f['title_ms'] / 1000:>8.2f}s"
                  f" {f['town_ms'] / 1000:>8.2f}s")
    if a.json:
        pathlib.Path(a.json).write_text(json.dumps(results, indent=1), encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
