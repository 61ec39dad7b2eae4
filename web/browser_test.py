#!/usr/bin/python3
"""The browser build played in Debian's chromium, headless, as a phone: the site is
served on 127.0.0.1 and driven through the DevTools protocol.

    browser_test.py SITE            the test (exit status 0 when every check passed)
    browser_test.py --report SITE   sizes, start-up times, frame times and memory

Timings are only reported, never judged: they depend on the machine.
"""
import argparse
import base64
import collections
import json
import os
import pathlib
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(1, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "bench"))
import cdp  # noqa: E402
from benchkit import keep_going  # noqa: E402
import make_packs  # noqa: E402
import serve  # noqa: E402

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent

# A phone held upright: 390 x 844 CSS pixels at three device pixels each.
PHONE = {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True}
# A desktop browser's window of the game's smaller size, at one device pixel each.
DESKTOP = {"width": 540, "height": 960, "deviceScaleFactor": 1, "mobile": False}
CANVAS_W, CANVAS_H = 1080, 1920


def backing_ratio(m):
    """Device pixels per CSS pixel of the canvas's backing store: the screen's, but never
    more than one device pixel per canvas pixel (the page caps it)."""
    return min(m["deviceScaleFactor"], 1 / min(m["width"] / CANVAS_W, m["height"] / CANVAS_H))

MAX_TRANSFER = 6 * 1024 * 1024
MAX_WASM = 4 * 1024 * 1024


def log(*args):
    print("[browser]", *args, flush=True)


class Failed(Exception):
    pass


def check(cond, message):
    if not cond:
        raise Failed(message)


class Server:
    """The site served as serve.py serves it, in this process, keeping a log of what
    crossed the network and able to hold a file back until told to let it go."""

    def __init__(self, site):
        self.log = []
        self.bytes = 0
        self.held = {}
        self.lock = threading.Lock()

        def on_request(path, sent, unchanged):
            with self.lock:
                self.log.append(path.split("?")[0])
                self.bytes += 200 if unchanged else os.path.getsize(sent) + 200  # the headers, about
                gate = next((g for p, g in self.held.items() if path.split("?")[0].endswith(p)), None)
            if gate:
                gate.wait(120)

        logged = type("LoggedHandler", (serve.Handler,), {"on_request": staticmethod(on_request)})
        self.server = serve.make_server(str(site), 0, logged)
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"

    def hold(self, path):
        with self.lock:
            self.held[path] = threading.Event()

    def release(self, path=None):
        """Lets the held files go (with `path`, that one only)."""
        with self.lock:
            for p in [p for p in self.held if path is None or p == path]:
                self.held.pop(p).set()

    def fetched(self):
        with self.lock:
            return list(self.log)

    def forget(self):
        with self.lock:
            self.log = []
            self.bytes = 0

    def stop(self):
        self.release()
        self.server.shutdown()
        self.server.server_close()


class Game:
    """One tab of the game as a phone shows it."""

    def __init__(self, browser, metrics=PHONE):
        self.browser = browser
        self.page, self.target = browser.new_page()
        p = self.page
        p.send("Page.enable")
        p.send("Runtime.enable")
        p.send("Network.enable")
        p.send("Emulation.setDeviceMetricsOverride", metrics)
        p.send("Emulation.setTouchEmulationEnabled", enabled=metrics["mobile"], maxTouchPoints=5)
        # A tab in the background gets no display refreshes, and the game no frames.
        p.send("Page.bringToFront")
        p.send("Emulation.setFocusEmulationEnabled", enabled=True)

    def open(self, url, timeout=120):
        started = time.time()
        self.page.send("Page.navigate", url=url)
        self.wait_started(timeout)
        return time.time() - started

    def reload(self, timeout=120):
        # The old document answers until the new one takes over: make it say "loading".
        self.page.evaluate("window.delverdomFirstFrameAt = undefined; true")
        self.page.send("Page.reload", ignoreCache=False)
        self.wait_started(timeout)

    def wait_started(self, timeout):
        end = time.time() + timeout
        while time.time() < end:
            try:
                state = self.page.evaluate(
                    "window.delverdomFailure ? 'failed: ' + window.delverdomFailure :"
                    " (window.delverdomFirstFrameAt ? 'drawn' : 'loading')", timeout=20)
            except cdp.ProtocolError:
                state = "loading"  # the page is between documents
            if state == "drawn":
                return
            if state.startswith("failed"):
                raise Failed("the page says: " + state[8:])
            time.sleep(0.1)
        raise Failed(f"the game did not draw its first frame within {timeout} s")

    def first_frame_ms(self):
        return self.page.evaluate("window.delverdomFirstFrameAt")

    def run(self, lines, timeout=180):
        text = json.dumps("\n".join(lines) if isinstance(lines, list) else lines)
        try:
            return self.page.evaluate(f"window.delverdom.run({text})", timeout=timeout)
        except cdp.ProtocolError as e:
            raise Failed(f"the script {lines!r} failed: {e}")

    def controls(self):
        """The shown controls: id -> canvas rectangle [x, y, w, h]."""
        out = {}
        for line in self.run("dump").splitlines():
            o = json.loads(line)
            if o.get("kind") == "button" and o.get("enabled") and o.get("shown", True):
                out.setdefault(o["id"], o["rect"])
        return out

    def canvas_to_page(self, x, y):
        s = min(PHONE["width"] / CANVAS_W, PHONE["height"] / CANVAS_H)
        ox = (PHONE["width"] - CANVAS_W * s) / 2
        oy = (PHONE["height"] - CANVAS_H * s) / 2
        return ox + x * s, oy + y * s

    def touch(self, x, y):
        """A finger down and up at a canvas point, as the phone's screen reports it."""
        px, py = self.canvas_to_page(x, y)
        point = [{"x": px, "y": py, "radiusX": 4, "radiusY": 4, "force": 1, "id": 1}]
        self.page.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
        time.sleep(0.08)
        self.page.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def touch_control(self, name, timeout=30):
        end = time.time() + timeout
        while time.time() < end:
            rect = self.controls().get(name)
            if rect:
                x, y, w, h = rect
                self.touch(x + w / 2, y + h / 2)
                return
            time.sleep(0.3)
        raise Failed(f"the control {name} did not appear within {timeout} s")

    def until(self, condition, timeout=30, every=0.05):
        """Waits in the page, with no round trip a try, until the JavaScript `condition`
        (an expression, or a promise of a value) is true; whether it came true in time."""
        try:
            return self.page.evaluate(
                f"(async () => {{ const end = performance.now() + {timeout * 1000:.0f};"
                f" for (;;) {{ if (await ({condition})) return true;"
                f" if (performance.now() >= end) return false;"
                f" await new Promise(r => setTimeout(r, {every * 1000:.0f})); }} }})()", timeout=timeout + 30)
        except cdp.ProtocolError as e:
            raise Failed(f"waiting for {condition}: {e}")

    def tap_when_shown(self, name, timeout=150):
        """Taps a control as soon as the game shows it (openings play in real time here)."""
        tap = json.dumps(f"try-tap {name}")
        if self.until(f"window.delverdom.run({tap}).then(o => o.trim() !== 'absent')", timeout, every=0.25):
            return
        frames = self.page.evaluate("window.delverdom.frameStats(false).frames")
        raise Failed(f"{name} was not shown within {timeout} s ({frames:.0f} frames drawn)")

    def sound_comes(self, state, timeout=5):
        """Whether the sound's state is `state` within `timeout` seconds."""
        return self.until(f"((Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : 'none')"
                          f" === {json.dumps(state)}", timeout)

    def sound_state(self):
        return self.page.evaluate("(Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : 'none'")

    def set_hidden(self, hidden):
        """The tab goes to the background (or comes back), as the page sees it."""
        self.page.evaluate(f"Object.defineProperty(document, 'hidden', {{value: {str(hidden).lower()}, configurable: true}});"
                           " document.dispatchEvent(new Event('visibilitychange')); true")

    def screenshot(self, path):
        data = self.page.send("Page.captureScreenshot", format="png")["data"]
        pathlib.Path(path).write_bytes(base64.b64decode(data))

    def save_bytes(self):
        b64 = self.page.evaluate(
            "(() => { const b = window.delverdom.exportSave(false); let s = '';"
            " for (let i = 0; i < b.length; i += 8192) s += String.fromCharCode.apply(null, b.subarray(i, i + 8192));"
            " return btoa(s); })()")
        return base64.b64decode(b64)

    def stored(self):
        """The save as the page holds it now: key -> value."""
        return read_store(self.save_bytes())

    def idb_save(self):
        """The save as IndexedDB holds it (what a new visit will find), or None."""
        b64 = self.page.evaluate("""new Promise((resolve, reject) => {
            const open = indexedDB.open('/save');
            open.onerror = () => reject(new Error('cannot open IndexedDB'));
            open.onsuccess = () => {
              const db = open.result;
              const tx = db.transaction(['FILE_DATA'], 'readonly');
              const get = tx.objectStore('FILE_DATA').get('/save/delverdom/save.db');
              get.onsuccess = () => {
                const e = get.result;
                if (!e || !e.contents) { resolve(null); return; }
                const b = new Uint8Array(e.contents); let s = '';
                for (let i = 0; i < b.length; i += 8192) s += String.fromCharCode.apply(null, b.subarray(i, i + 8192));
                resolve(btoa(s));
              };
              get.onerror = () => reject(new Error('cannot read the save from IndexedDB'));
            };
          })""")
        return None if b64 is None else base64.b64decode(b64)

    def console_errors(self):
        out = []
        for e in self.page.events:
            if e.get("method") == "Runtime.exceptionThrown":
                d = e["params"]["exceptionDetails"]
                out.append(d.get("exception", {}).get("description") or d.get("text"))
        return out

    def close(self):
        self.page.close()


def read_store(data):
    """Opens the save's bytes with SQLite: key -> value; fails on a broken file."""
    with tempfile.NamedTemporaryFile(suffix=".db") as f:
        f.write(data)
        f.flush()
        db = sqlite3.connect(f.name)
        try:
            check(db.execute("PRAGMA integrity_check").fetchone()[0] == "ok", "the save is not a whole database")
            return dict(db.execute("SELECT key, value FROM prefs"))
        finally:
            db.close()


def site_config(site):
    """The version's file list the page carries."""
    html = (pathlib.Path(site) / "index.html").read_text(encoding="utf-8")
    m = re.search(r"window\.DELVERDOM_SITE = (\{.*?\});</script>", html)
    check(m, "index.html carries no list of the version's files")
    return json.loads(m.group(1))


def wire_bytes(site, rel):
    """What a browser that takes brotli downloads for the file."""
    p = pathlib.Path(site) / rel
    for ext in (".br", ".gz"):
        if pathlib.Path(str(p) + ext).is_file():
            return pathlib.Path(str(p) + ext).stat().st_size
    return p.stat().st_size


def visit_bytes(site, scale):
    """Bytes on the wire of a first visit fetching pictures at `scale`: before the title
    (page, module, fonts, the title's pictures) and in all."""
    cfg = site_config(site)
    shelf = cfg["pictures"][scale]
    first = ["index.html", cfg["js"], cfg["wasm"], cfg["fonts"], shelf["index"], shelf["packs"][0]["url"]]
    before = sum(wire_bytes(site, f) for f in first)
    return {"before_title": before, "total": before + sum(wire_bytes(site, p["url"]) for p in shelf["packs"][1:])}


def over_budget(site):
    """What the site's sizes exceed, in words (checked once the play has been tried, so
    a size over budget does not hide whether the game works)."""
    cfg = site_config(site)
    over = []
    smallest = min(cfg["pictures"], key=float)
    total = visit_bytes(site, smallest)["total"]
    if total > MAX_TRANSFER:
        over.append(f"a first visit with the {smallest} pictures transfers {total} bytes, more than {MAX_TRANSFER}")
    wasm = wire_bytes(site, cfg["wasm"])
    if wasm > MAX_WASM:
        over.append(f"the module is {wasm} bytes compressed, more than {MAX_WASM}")
    return over


def check_static(site):
    site = pathlib.Path(site)
    cfg = site_config(site)
    for scale in sorted(cfg["pictures"], key=float, reverse=True):
        v = visit_bytes(site, scale)
        log(f"first visit at picture scale {scale}: {v['before_title'] / 1e6:.2f} MB before the title,"
            f" {v['total'] / 1e6:.2f} MB in all")
    for f in cfg["files"]:
        check((site / f).is_file(), f"the page names {f}, which the site lacks")
        check(re.search(r"\.[0-9a-f]{12}\.[a-z]+$", f), f"{f} is not named by its content")
    for f in (cfg["js"], cfg["wasm"], "index.html"):
        check((site / (f + ".gz")).is_file(), f"{f} has no precompressed copy")
    fonts = ROOT / "build-web" / "data" / "fonts"
    r = subprocess.run([sys.executable, str(HERE / "make_fonts.py"), "--check", str(ROOT / "src"), str(fonts)],
                       capture_output=True, text=True)
    check(r.returncode == 0, r.stdout + r.stderr)
    log(r.stdout.strip())
    manifest = json.loads((site / "manifest.webmanifest").read_text(encoding="utf-8"))
    sizes = {i["sizes"] for i in manifest["icons"]}
    check({"192x192", "512x512"} <= sizes, "the manifest lacks the 192 and 512 icons")
    check(manifest.get("id"), "the manifest has no id")
    maskable = [i for i in manifest["icons"] if i.get("purpose") == "maskable"]
    check(maskable, "the manifest has no maskable icon")
    check((site / maskable[0]["src"]).read_bytes()[25] == 2, "the maskable icon is not opaque (RGB)")
    check(all((site / i["src"]).is_file() for i in manifest.get("screenshots", [])) and manifest.get("screenshots"),
          "the manifest shows no screenshot of the game")
    for icon in manifest["icons"]:
        png = (site / icon["src"]).read_bytes()
        w, h = int.from_bytes(png[16:20], "big"), int.from_bytes(png[20:24], "big")
        check(f"{w}x{h}" == icon["sizes"], f"{icon['src']} is {w} x {h}, not {icon['sizes']}")
    return cfg


def check_safe_area(game):
    """The whole canvas is safe on a plain screen; a notch deeper than the letterbox's
    bar takes its depth off the top of the safe area."""
    a = game.page.evaluate("window.delverdom.safeArea()")
    check(abs(a["w"] - a["width"]) < 1 and abs(a["h"] - a["height"]) < 1, f"a plain screen's safe area is {a}")
    try:
        game.page.send("Emulation.setSafeAreaInsetsOverride", insets={"top": 100, "bottom": 0, "left": 0, "right": 0})
    except cdp.ProtocolError as e:
        log(f"this chromium cannot pretend a notch ({e}); the safe area's inset is not checked")
        return
    time.sleep(0.3)
    a = game.page.evaluate("window.delverdom.safeArea()")
    game.page.send("Emulation.setSafeAreaInsetsOverride", insets={"top": 0, "bottom": 0, "left": 0, "right": 0})
    # 100 CSS pixels of notch against a bar of (844 - 390 * 1920 / 1080) / 2 = 75 CSS pixels.
    bar = (PHONE["height"] - PHONE["width"] * CANVAS_H / CANVAS_W) / 2
    cut = (100 - bar) * backing_ratio(PHONE)
    check(abs(a["h"] - (a["height"] - cut)) < 2 and abs(a["y"]) < 1 and abs(a["w"] - a["width"]) < 1,
          f"with a 100 px notch the safe area is {a}, not {cut:.0f} px shorter at the top")
    log(f"a notch of 100 CSS px takes {cut:.0f} px off the top of the safe area")


def check_picture_scale(game, metrics, site):
    """The page fetches the smallest scale of pictures the site carries that holds the
    canvas's pixels (the largest when none does), the game draws the canvas at that
    many pixels, and the canvas's backing store holds no more than one a canvas pixel."""
    v = game.page.evaluate("(() => { const p = Module._malloc(44); Module._delverdom_picture_scale(p);"
                           " const v = Array.from(Module.HEAPF32.subarray(p >> 2, (p >> 2) + 11));"
                           " Module._free(p); return v.concat([Module.canvas.width, Module.canvas.height]); })()")
    drawn, (width, height) = v[0], v[11:13]
    want_drawn = min(metrics["width"] / CANVAS_W, metrics["height"] / CANVAS_H) * backing_ratio(metrics)
    check(abs(drawn - want_drawn) < 0.01, f"the canvas is drawn at {drawn:.3f} of its size, not {want_drawn:.3f}")
    check(width <= CANVAS_W + 1 or height <= CANVAS_H + 1,
          f"the canvas's backing store is {width} x {height}, more than the pictures hold")
    present = sorted(float(k) for k in site_config(site)["pictures"])
    want = min([s for s in present if s + 1e-3 >= drawn] or [max(present)])
    fetched = float(game.page.evaluate("window.delverdomPictureScale"))
    check(abs(fetched - want) < 1e-3, f"drawn at {drawn:.3f}, the page fetched the pictures at {fetched:g}, not {want:g}")
    # The game knows the scale it was given (its texture budget follows it), and has that one only.
    chosen, carried = v[1], v[3:3 + int(v[2])]
    check(abs(chosen - fetched) < 1e-3 and len(carried) == 1 and abs(carried[0] - fetched) < 1e-3,
          f"the page gave the game pictures at {fetched:g}, the game reads them as {chosen:g} (of {carried})")
    log(f"{metrics['width']} x {metrics['height']} CSS px at DPR {metrics['deviceScaleFactor']}: canvas "
        f"{width} x {height}, drawn at {drawn:.3f}, pictures at scale {fetched:g} (of {present})")
    return fetched


def back(game):
    """The phone's back button, as the page sees it: a step back in its history."""
    game.page.evaluate("history.back(); true")
    time.sleep(0.5)
    game.run("wait 0.2")


def check_back_button(game):
    """Back closes the open panel, as Esc does; with nothing open, the title asks
    whether to end the game, and back again answers 'go on'."""
    game.run(["tap CallSetting(1)", "wait 0.5"])
    check(game.run("visible Settings").strip() == "true", "the title's settings did not open")
    # A phone's rows: whether the browser keeps the save, and the switch for the buzz.
    note = game.run("text StorageNote").strip()
    check(note.startswith("セーブデータは"), f"the settings do not say whether the storage is kept: {note!r}")
    check(game.run("text SwitchVibration()").strip() == "振動：オン", "the settings have no switch for the buzz")
    game.run(["tap SwitchVibration()", "wait 0.2"])
    game.page.evaluate("window.delverdom.saved()")
    check(game.stored().get("Vibration") == 0, "turning the buzz off was not kept")
    game.run(["tap SwitchVibration()", "wait 0.2"])
    back(game)
    check(game.run("visible Settings").strip() == "false", "the back button did not close the settings")
    back(game)
    check(game.run("visible QuitDialog").strip() == "true", "back on the bare title does not ask before leaving")
    back(game)
    check(game.run("visible QuitDialog").strip() == "false", "back did not answer the quit question with 'go on'")
    check(game.run("scene").strip() == "Awake", "the back button left the title")
    log("the back button closed the settings, then asked before leaving")


def check_storage_failure(game):
    """The browser refuses to keep the save: the red save indicator says so, and once
    a copy gets through again (tried again by itself) it says that, with the save whole."""
    game.page.evaluate("window.keptRemoteSet = IDBFS.getRemoteSet;"
                       " IDBFS.getRemoteSet = (mount, done) => done(new Error('QuotaExceededError')); true")
    game.run(["tap ChoiceUI(2)", "wait 0.5"])
    game.page.evaluate("Module.delverdomSaved(); true")
    game.run("wait 0.5")
    check(game.run("visible SaveIndicator").strip() == "true", "a refused copy of the save shows no indicator")
    told = game.run("text SaveIndicator").strip()
    check(told.startswith("セーブできません"), f"the indicator says {told!r}")
    game.page.evaluate("IDBFS.getRemoteSet = window.keptRemoteSet; true")
    game.until("!window.delverdomStorageFailing", 20)
    game.run("wait 0.3")
    told = game.run("text SaveIndicator").strip()
    check(told == "セーブできるようになりました。", f"after the storage took the save again the indicator says {told!r}")
    game.page.evaluate("window.delverdom.saved()")
    check(read_store(game.idb_save()) == game.stored(), "the copy tried again differs from the save")
    log("a refused copy of the save lit the indicator; the retry got through")


def play_first_dig(game, shots, server=None):
    """Title to town by touch, then the map, mine 1, a few blocks, finish and back.
    With `server` holding the town's pictures back, the start waits on the loading
    card until the server lets them go."""
    check(game.sound_state() in ("suspended", "none"), f"sound started before any tap ({game.sound_state()})")
    game.touch(540, 1300)  # the title: a tap anywhere starts
    check(game.sound_comes("running"), f"the first tap did not start the sound ({game.sound_state()})")
    game.set_hidden(True)
    check(game.sound_comes("suspended"), "the sound plays on while the tab is hidden")
    game.set_hidden(False)
    check(game.sound_comes("running"), "the sound did not come back with the tab")
    game.touch_control("StartGame()")
    game.run("wait 1")
    if server:
        check(game.run("scene").strip() == "Awake", "the town was built before its pictures arrived")
        check(game.run("visible SceneLoading").strip() == "true", "the title shows no loading card for the town")
        card = game.run("text SceneLoadingText").strip()
        check(card.startswith("読み込み中") and card.endswith("%"), f"the loading card says {card!r}")
        game.screenshot(shots / "town-loading.png")
        server.release()
        game.until("window.delverdom.run('scene').then(o => o.trim() === 'Main')", 60, every=0.1)
        log(f"the town waited on its pictures behind the card ({card}), then opened")
    check(game.run("scene").strip() == "Main", "the title's start did not lead to the town")
    game.screenshot(shots / "town-opening.png")
    log("in the town; the opening and the guild's first visit play (about 70 s of game time)")
    game.tap_when_shown("ChoiceUI(5)")
    game.tap_when_shown("MapInfo[0]/StartDig(1)")
    game.run("wait 1")
    check(game.run("scene").strip() == "Dig", "the map's first mine did not start a dig")
    game.run(["try-tap TutorialFalse()", "wait 0.5"])
    game.screenshot(shots / "mine.png")
    before = int(game.run("text Point").strip())
    broken = break_a_block(game)
    after = int(game.run("text Point").strip())
    check(after < before, f"striking blocks spent no dig points ({before} -> {after})")
    log(f"broke {broken}: dig points {before} -> {after}")
    return after


def break_a_block(game):
    """Strikes the blocks in turn; the first a strike lands on (one beside the open
    ground) is struck until it breaks. Returns its name."""
    def points():
        return int(game.run("text Point").strip())

    blocks = [c for c in game.controls() if c.startswith("Block[")]
    check(blocks, "mine 1 shows no block to strike")
    left = points()
    for b in blocks:
        game.run([f"try-tap {b}", "wait 0.3"])
        now = points()
        if now == left:
            continue
        for _ in range(20):
            if b not in game.controls():
                return b
            game.run([f"try-tap {b}", "wait 0.3"])
        raise Failed(f"{b} took strikes but did not break")
    raise Failed("no block in mine 1 could be struck")


def finish_dig(game, shots):
    game.run(["wait 2.5", "tap Finish()", "wait 1"])
    check(game.run("visible Result").strip() == "true", "the finish shows no result")
    game.screenshot(shots / "result.png")
    gold = game.run("text GoldResult").strip()
    game.run(["tap BackMain()", "wait 1.5"])
    check(game.run("scene").strip() == "Main", "the result's button did not lead back to the town")
    return gold


def with_text_chunk(png):
    """The same picture with a note in it: other bytes, the same pixels."""
    body = b"Comment\0a new version"
    chunk = len(body).to_bytes(4, "big") + b"tEXt" + body + zlib.crc32(b"tEXt" + body).to_bytes(4, "big")
    return png[:33] + chunk + png[33:]


def publish_new_version(stage, served):
    """What a new release with one picture changed does to the host: the site made
    again from the build's files with that picture's pack changed, put in place of
    the old one. Returns the new version's list of files."""
    work = pathlib.Path(tempfile.mkdtemp(prefix="delverdom-web-v2-"))
    try:
        shutil.copytree(stage, work / "stage")
        pack = next((work / "stage" / "pictures" / "1").glob("rest.pack"))
        data = pack.read_bytes()
        n = int.from_bytes(data[:4], "big")
        table = json.loads(data[4:4 + n])
        first = data[4 + n:4 + n + table[0][1]]
        changed = with_text_chunk(first)
        table[0][1] = len(changed)
        head = json.dumps(table, separators=(",", ":")).encode()
        pack.write_bytes(len(head).to_bytes(4, "big") + head + changed + data[4 + n + len(first):])
        # What did not change is named as before: its compressed copies are the served ones.
        subprocess.run([sys.executable, str(HERE / "make_site.py"), "--reuse", str(served), str(work / "stage"),
                        str(work / "site")], check=True, capture_output=True)
        for old in served.iterdir():
            shutil.rmtree(old) if old.is_dir() else old.unlink()
        shutil.copytree(work / "site", served, dirs_exist_ok=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return site_config(served)


def wait_all_arrived(game):
    check(game.until("window.delverdomAllArrived", 120), "the site's files did not all arrive within 120 s")


def test(site, shots):
    stage = pathlib.Path(site).parent / "stage"
    check_static(site)
    over = over_budget(site)
    side = SideCases(site)
    # The host's copy of the site, which the test later replaces with a new version.
    served = pathlib.Path(tempfile.mkdtemp(prefix="delverdom-web-served-"))
    shutil.copytree(site, served, dirs_exist_ok=True)
    site = served
    server = Server(site)
    profile = tempfile.mkdtemp(prefix="delverdom-web-test-")
    browser = None
    try:
        browser = cdp.Chromium(profile=profile, log=log)
        game = Game(browser)
        # The town's pictures are held back at the host: the title must not wait for them.
        scale = "1"  # a phone of three device pixels to the CSS pixel
        town = next(p["url"] for p in site_config(site)["pictures"][scale]["packs"] if p["name"] == "town")
        server.hold(town)
        # The fonts held back too: the game opens without them and builds the title
        # once they are in.
        fonts = site_config(site)["fonts"]
        server.hold(fonts)
        game.page.send("Page.navigate", url=server.url)
        game.page.wait_for("!!(window.Module && Module.calledRun) || !!window.delverdomFailure", timeout=120,
                           what="the game to start")
        scene = game.page.evaluate("new Promise(r => setTimeout(() => r(Module._delverdom_scene()), 500))")
        check(not game.page.evaluate("window.delverdomFailure || window.delverdomFirstFrameAt || null"),
              "the page drew the title (or failed) before the fonts arrived")
        check(scene == -1, f"the game built scene {scene} before the fonts arrived")
        server.release(fonts)
        game.wait_started(120)
        log(f"first visit: title drawn {game.first_frame_ms():.0f} ms after navigation, once the held fonts came")
        check(game.page.evaluate("window.delverdomPictureScale") == scale,
              f"a phone of DPR 3 fetched the {game.page.evaluate('window.delverdomPictureScale')} pictures")
        check(game.page.evaluate("Module.delverdomScenePictures(1)") < 1, "the town's pictures came before the title")
        check(game.page.evaluate("window.delverdomCompiled") == "streaming", "the module was not compiled as it came")
        game.screenshot(shots / "title.png")
        check_safe_area(game)
        check_picture_scale(game, PHONE, site)

        side.start()
        play_first_dig(game, shots, server)
        # Every file crossed the network once.
        wait_all_arrived(game)
        twice = {u: n for u, n in collections.Counter(server.fetched()).items() if n > 1}
        check(not twice, f"the first visit fetched these more than once: {twice}")
        log(f"first visit: {len(server.fetched())} requests, none twice")
        # Killed in the middle of a dig: the browser is gone at once, with no goodbye.
        game.run("wait 0.5")
        game.page.evaluate("window.delverdom.saved()")
        shown_wear = game.stored().get("upd_0")
        browser.kill()
        browser = cdp.Chromium(profile=profile, log=log)
        game = Game(browser)
        game.open(server.url)
        kept = game.idb_save()
        check(kept is not None, "after the kill the browser holds no save")
        store = read_store(kept)
        check(store.get("upd_0") == shown_wear,
              f"after the kill the pickaxe's wear reads {store.get('upd_0')}, not {shown_wear}")
        log("killed mid-dig: the save is whole and holds the last strike")

        # Back to the dig: the title leads to the town again, the opening is not replayed.
        game.touch(540, 1300)
        time.sleep(1.0)
        check_back_button(game)
        game.touch_control("StartGame()")
        game.tap_when_shown("ChoiceUI(5)", timeout=30)
        game.tap_when_shown("MapInfo[0]/StartDig(1)", timeout=60)
        game.run(["wait 1", "try-tap TutorialFalse()", "wait 0.5"])
        break_a_block(game)
        finish_dig(game, shots)
        game.screenshot(shots / "town-after.png")
        gold = game.run("text GoldText").strip()
        log(f"back in the town with {gold} gold")

        # A reload right after the action keeps it: the whole save, key for key.
        game.page.evaluate("window.delverdom.saved()")
        before_reload = game.stored()
        check(before_reload.get("FirstPlant1") == 1, "the save does not hold the guild's first visit")
        game.reload()
        check(game.stored() == before_reload, "the reload lost part of the save")
        game.run(["tap TapDig()", "wait 0.7", "tap StartGame()", "wait 1"])
        check(game.run("text GoldText").strip() == gold, "the reload lost the gold from the dig")
        log("reloaded: the gold is kept")
        check_storage_failure(game)

        # A new version goes up while this one runs: the next start runs it, whole,
        # and fetches only the pack whose picture changed.
        wait_all_arrived(game)
        old = site_config(site)
        new = publish_new_version(stage, site)
        check(new["version"] != old["version"], "a changed site kept its version")
        changed = set(new["files"]) - set(old["files"])
        server.forget()
        game.reload()
        check(game.page.evaluate("window.DELVERDOM_SITE.version") == new["version"],
              "the start after a new version went up ran the old one")
        wait_all_arrived(game)
        fetched = {u.lstrip("/") for u in server.fetched() if re.search(r"\.[0-9a-f]{12}\.[a-z]+$", u)}
        check(fetched <= set(new["files"]), f"the new version fetched files of another: {fetched - set(new['files'])}")
        check(fetched == {f for f in changed if f"/{scale}/" in f},
              f"the new version fetched {sorted(fetched)}, not just what changed ({sorted(changed)})")
        kept = game.page.evaluate("Promise.resolve(window.delverdomCacheTidied).then(() => caches.open('delverdom-files'))"
                                  ".then(c => c.keys()).then(k => k.map(r => r.url))")
        stale = [u for u in kept if re.search(r"\.[0-9a-f]{12}\.[a-z]+$", u) and u[len(server.url):] not in new["files"]]
        check(not stale, f"the old version's files are still kept: {stale}")
        log(f"a new version ({old['version']} -> {new['version']}) ran at the next start, fetching {sorted(fetched)}")

        # No network at all: the service worker starts the game.
        game.page.send("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1,
                       uploadThroughput=-1)
        server.stop()
        server = None
        game.reload()
        check(game.page.evaluate("!!navigator.serviceWorker.controller"), "the offline page has no service worker")
        game.screenshot(shots / "offline-title.png")
        log(f"offline start from the service worker: title drawn {game.first_frame_ms():.0f} ms after navigation")

        # The save moves to another browser through export and import.
        exported = game.save_bytes()
        exported_store = read_store(exported)
        errors = game.console_errors()
        check(not errors, "the page threw: " + "; ".join(errors))
    finally:
        if side.ident:
            side.join(180)
        if browser:
            browser.stop(remove=False)
        shutil.rmtree(profile, ignore_errors=True)
        if server:
            server.stop()

    server = Server(site)
    browser = cdp.Chromium(log=log)
    try:
        game = Game(browser)
        game.open(server.url)
        try:
            game.page.evaluate("window.delverdom.importSave(new Uint8Array([1, 2, 3]))")
            raise Failed("a file that is not a save was taken")
        except cdp.ProtocolError as e:
            check("セーブデータ" in str(e), f"the refusal does not say why: {e}")
        fresh_store = game.stored()
        b64 = base64.b64encode(exported).decode()
        game.page.evaluate(f"window.delverdom.importSave(Uint8Array.from(atob('{b64}'), c => c.charCodeAt(0)))"
                           " .then(() => true)")
        # The game shows what the file holds beside the save and asks first.
        check(game.run("visible SaveImportAsk").strip() == "true", "the import did not ask first")
        game.run(["tap ConfirmImport()", "wait 0.5"])
        check(game.run("scene").strip() == "Awake", "after the import the title did not start again")
        now = game.stored()
        differ = {k: (exported_store.get(k), now.get(k)) for k in set(now) | set(exported_store)
                  if now.get(k) != exported_store.get(k)}
        check(not differ, f"the imported save differs from the exported one (exported, now): {differ}")
        game.run(["tap TapDig()", "wait 0.7", "tap StartGame()", "wait 1"])
        check(game.run("text GoldText").strip() == gold, "the imported save does not show the gold")
        log("exported and imported into a fresh browser: the same save")
        # The save it replaced is kept in IndexedDB beside the save, and going back to it
        # after a new visit gives it back as it was.
        game.page.evaluate("window.delverdom.saved().then(() => true)")
        kept = game.page.evaluate("""new Promise((resolve, reject) => {
            const open = indexedDB.open('/save');
            open.onerror = () => reject(new Error('cannot open IndexedDB'));
            open.onsuccess = () => {
              const get = open.result.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').getAllKeys();
              get.onsuccess = () => resolve(get.result.filter(k => String(k).includes('before-import')));
            };
          })""")
        check(len(kept) == 1, f"IndexedDB keeps {kept} of the replaced save")
        game.reload()
        game.run(["tap TapDig()", "wait 0.7", "tap CallSetting(1)", "wait 0.1", "tap ImportSave()", "wait 0.1",
                  "tap UndoImport()", "wait 0.1", "tap ConfirmImport()", "wait 0.5"])
        check(game.stored() == fresh_store, "going back did not give the replaced save back")
        log("the replaced save was kept in IndexedDB and came back")
    finally:
        browser.stop()
        server.stop()
        shutil.rmtree(served, ignore_errors=True)
    check(not side.is_alive(), "the desktop and no-WebGL cases did not end")
    if side.failure:
        raise side.failure
    check(not over, "; ".join(over))


def check_late_pack(server, site):
    """A picture asked for before its pack came stands clear, and is drawn once the
    pack arrives: the last pack is held back at the host while a box in the
    storehouse shows one of its pictures, then let go."""
    rest = next(p["url"] for p in site_config(site)["pictures"]["1"]["packs"] if p["name"] == "rest")
    server.hold(rest)
    browser = cdp.Chromium(log=log)
    try:
        game = Game(browser)
        game.open(server.url)
        b64 = base64.b64encode(settled_save(dict(SETTLED, u_item_5=3))).decode()
        game.page.evaluate(f"window.delverdom.importSave(Uint8Array.from(atob('{b64}'), c => c.charCodeAt(0)))"
                           " .then(() => true)")
        game.run(["tap ConfirmImport()", "wait 0.5", "tap TapDig()", "wait 0.7", "tap StartGame()", "wait 1",
                  "tap ChoiceUI(3)", "wait 1", "tap OpneItemBox()", "wait 0.5"])
        check(not game.page.evaluate("!!window.delverdomAllArrived"), "the last pack came though the host held it")
        box = next((json.loads(line) for line in game.run("dump").splitlines() if '"picture":"item/5"' in line), None)
        check(box is not None, "the storehouse shows no box for item 5")
        x, y, w, h = box["rect"]
        left, top = game.canvas_to_page(x, y)
        right, bottom = game.canvas_to_page(x + w, y + h)
        clip = {"x": left, "y": top, "width": right - left, "height": bottom - top, "scale": 1}

        def picture():
            game.run("wait 0.3")
            return game.page.send("Page.captureScreenshot", format="png", clip=clip)["data"]

        waiting = picture()
        check(picture() == waiting, "the box changes while its pack is held back")
        server.release(rest)
        check(game.until("window.delverdomAllArrived === true", 60), "the held pack did not arrive once let go")
        check(picture() != waiting, "the box's picture stayed clear after its pack arrived")
        log("a picture whose pack came late is drawn once it arrives")
    finally:
        browser.stop()


class SideCases(threading.Thread):
    """The cases that need nothing of the player's story, each in a browser of its own
    on a host of its own (so the first visit's log of requests stays its own), played
    while the first visit's opening plays; `failure` is what failed, or None."""

    def __init__(self, site):
        super().__init__(daemon=True)
        self.site = site
        self.failure = None

    def run(self):
        server = Server(self.site)
        try:
            # A desktop browser's window of 540 x 960 at one device pixel each: the smaller pictures.
            browser = cdp.Chromium(log=log)
            try:
                desk = Game(browser, DESKTOP)
                desk.open(server.url)
                check_picture_scale(desk, DESKTOP, self.site)
            finally:
                browser.stop()
            check_late_pack(server, self.site)
            # A browser without WebGL is told so in Japanese instead of a blank page.
            browser = cdp.Chromium(log=log, extra_flags=["--disable-webgl"])
            try:
                game = Game(browser)
                try:
                    game.open(server.url, timeout=30)
                    raise Failed("the game started without WebGL")
                except Failed as e:
                    check("WebGL が使えない" in str(e), f"without WebGL the page does not say so: {e}")
                log("without WebGL the page says so")
            finally:
                browser.stop()
        except Exception as e:  # noqa: BLE001 - handed to the main thread, which reports it
            self.failure = e
        finally:
            server.stop()


# A player past the opening and the first visits, with tickets for the mini-games:
# the report goes straight to the places it measures.
SETTLED = make_packs.SETTLED


def settled_save(settled=None):
    """A player's save file, as bytes: the settled player unless another set of keys is given."""
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "save.db")
        db = sqlite3.connect(path)
        db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, value)")
        db.executemany("INSERT INTO prefs VALUES(?, ?)", (SETTLED if settled is None else settled).items())
        db.commit()
        db.close()
        return pathlib.Path(path).read_bytes()


def report(site):
    cfg = check_static(site)
    for o in over_budget(site):
        log("over budget: " + o)
    out = {"first_visit_bytes": {scale: visit_bytes(site, scale) for scale in cfg["pictures"]},
           "wasm_wire_bytes": wire_bytes(site, cfg["wasm"]),
           "files": {f: {"bytes": cfg["sizes"][f], "wire": wire_bytes(site, f)} for f in cfg["files"]}}
    server = Server(site)
    browser = cdp.Chromium(log=log)
    try:
        game = Game(browser)
        game.open(server.url)
        out["first_visit_title_ms"] = round(game.first_frame_ms())
        game.page.evaluate("navigator.serviceWorker.ready.then(() => true)", timeout=60)
        game.reload()
        out["second_visit_title_ms"] = round(game.first_frame_ms())
        b64 = base64.b64encode(settled_save()).decode()
        game.page.evaluate(f"window.delverdom.importSave(Uint8Array.from(atob('{b64}'), c => c.charCodeAt(0)))"
                           " .then(() => true)")
        game.run(["tap ConfirmImport()", "wait 0.5"])
        frames = {}

        def measure(name, seconds, during=None):
            game.page.evaluate("window.delverdom.frameStats(true) && true")
            keep_going(seconds, during)
            frames[name] = game.page.evaluate("window.delverdom.frameStats(true)")
            log(f"{name}: update+draw p99 {frames[name]['p99']:.1f} ms, max {frames[name]['max']:.1f} ms"
                f" over {frames[name]['frames']:.0f} frames")

        game.run(["wait 0.5", "tap TapDig()", "wait 0.7", "tap StartGame()", "wait 1"])
        # The first seconds in a place paint its pictures; then the place as it is played.
        measure("town_arrival", 5)
        measure("town", 6)
        game.run(["tap ChoiceUI(5)", "wait 1", "tap MapInfo[0]/StartDig(1)", "wait 1", "try-tap TutorialFalse()",
                  "wait 0.5"])
        measure("mine_arrival", 4)
        blocks = [c for c in game.controls() if c.startswith("Block[")]
        strikes = iter(blocks * 3)

        def dig():
            b = next(strikes, None)
            if b:
                game.run([f"try-tap {b}", "wait 0.2"])
            else:
                time.sleep(0.2)
        measure("mine", 8, dig)
        game.run(["wait 2.5", "tap Finish()", "wait 1", "tap BackMain()", "wait 1.5", "tap ChoiceUI(1)", "wait 1",
                  "tap CallMinigameButton(true)", "wait 0.5", "tap PinBallStart(1)", "wait 1", "tap-at 540 1100"])
        measure("pinball", 10)
        out["frames_ms"] = frames
        out["wasm_heap_bytes"] = game.page.evaluate("window.delverdom.heapBytes()")
    finally:
        browser.stop()
        server.stop()
    print(json.dumps(out, indent=1))


def main():
    # Stopped from outside (a time limit): still close the browser on the way out.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(3))
    ap = argparse.ArgumentParser()
    ap.add_argument("--report", action="store_true")
    ap.add_argument("--shots", help="folder for the screenshots (default: a new temporary one)")
    ap.add_argument("site")
    a = ap.parse_args()
    if a.report:
        report(a.site)
        return 0
    shots = pathlib.Path(a.shots or tempfile.mkdtemp(prefix="delverdom-web-shots-"))
    shots.mkdir(parents=True, exist_ok=True)
    started = time.time()
    try:
        test(a.site, shots)
    except (Failed, cdp.ProtocolError) as e:
        log(f"FAILED: {e} (screenshots in {shots})")
        return 1
    if a.shots:
        log(f"passed in {time.time() - started:.0f} s (screenshots in {shots})")
    else:
        shutil.rmtree(shots, ignore_errors=True)
        log(f"passed in {time.time() - started:.0f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
