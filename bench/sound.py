#!/usr/bin/env python3
"""The browser's sound on a phone: the browser build in Debian's headless chromium
as a phone of 390 x 844 CSS pixels at 3 device pixels per CSS pixel, its CPU slowed
4 times. In the browser the sound device's callback (the synthesiser and the mix)
runs on the page's own thread, so every block of sound is a task a frame may wait
behind. Measured, as the player meets them:

- the longest and the 99th-percentile task of sound work (each audio block the
  page makes, timed around the audio node's handler) over the whole walk, the
  game's own share of the longest, and the longest task of any work (the
  browser's long-task count), which holds the making of sound done in one piece;
- 「はじめる」 to the town's first frame;
- on a second visit (the page reloaded), the title's first tap to the next frame
  and the longest gap between frames in the second after it;
- the vsyncs missed in the 5 s after the map's first mine is tapped.

    python3 bench/sound.py SITE [--quick] [--json FILE]
"""

import argparse
import base64
import pathlib
import sys
import time

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "web"))
import cdp  # noqa: E402
from browser_test import Game, Server  # noqa: E402
sys.path.insert(0, str(HERE))
from benchkit import print_table, write_figures  # noqa: E402
from phone import measure, metrics, settled_save  # noqa: E402

# Times every block of sound the page makes, and every frame after a touch.
PROBE = """(() => {
  const node = Module.SDL2 && Module.SDL2.audio && Module.SDL2.audio.scriptProcessorNode;
  if (!node) return 'no audio node';
  if (!node.benchWrapped) {
    const handler = node.onaudioprocess;
    window.benchSound = [];
    node.onaudioprocess = function (e) {
      const t = performance.now();
      handler.call(this, e);
      window.benchSound.push(performance.now() - t);
    };
    node.benchWrapped = true;
  }
  if (!window.benchLong) {
    window.benchLong = [];
    new PerformanceObserver((list) => { for (const e of list.getEntries()) window.benchLong.push(e.duration); })
      .observe({type: 'longtask'});
  }
  if (!window.benchTouch) {
    window.benchTouch = {at: 0, frames: []};
    addEventListener('touchend', () => { window.benchTouch.at = performance.now(); window.benchTouch.frames = []; },
                     true);
    const tick = (t) => {
      const b = window.benchTouch;
      if (b.at && b.frames.length < 600) b.frames.push([performance.now(), Module._delverdom_scene()]);
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  }
  return 'ok';
})()"""


def sound_tasks(page):
    tasks = sorted(page.evaluate("window.benchSound ? window.benchSound.slice() : []"))
    # Of each task, the game's own making and mixing of the block (the rest is SDL's
    # conversion to the page's rate and its copying into the audio node).
    made = page.evaluate("Module._delverdom_sound_block_ms ? Module._delverdom_sound_block_ms(0) : null")
    # Every task over 50 ms on the page's thread, whatever its work (the browser's own
    # count): where the sound is made in one piece, its making is among them.
    long = sorted(page.evaluate("window.benchLong ? window.benchLong.slice() : []"))
    out = {"blocks": len(tasks), "made_max_ms": made, "long_tasks": len(long), "longest_task_ms": long[-1] if long else 0}
    if tasks:
        out.update({"p99_ms": tasks[min(len(tasks) - 1, int(len(tasks) * 0.99))], "max_ms": tasks[-1]})
    return out


def touch_to_frame(page, scene=None):
    """Milliseconds from the last touch to the first frame drawn after it (in `scene`
    when given), and the longest gap between those frames."""
    b = page.evaluate("window.benchTouch")
    frames = [f for f in b["frames"] if scene is None or f[1] == scene]
    if not frames:
        return None, None
    gaps = [b2[0] - b1[0] for b1, b2 in zip(b["frames"], b["frames"][1:])]
    return frames[0][0] - b["at"], max(gaps) if gaps else None


def walk(browser, url, throttle, dpr):
    out = {}
    game = Game(browser, metrics(dpr))
    game.open(url)
    game.page.send("Emulation.setCPUThrottlingRate", rate=throttle)
    game.touch(540, 1300)  # the title: the first tap starts the sound
    game.sound_comes("running")
    if game.page.evaluate(PROBE) != "ok":
        raise RuntimeError("the page has no audio node to time")
    game.touch_control("StartGame()", timeout=60)
    game.until("window.delverdom.run('scene').then(o => o.trim() === 'Main')", 60, every=0.1)
    time.sleep(2)
    out["start_to_town_frame_ms"], _ = touch_to_frame(game.page, scene=1)

    first = sound_tasks(game.page)

    # A second visit: the page again, from the browser's cache.
    game.page.send("Emulation.setCPUThrottlingRate", rate=1)
    game.reload()
    game.page.send("Emulation.setCPUThrottlingRate", rate=throttle)
    time.sleep(1)
    game.touch(540, 1300)
    game.sound_comes("running")
    game.page.evaluate(PROBE)
    game.touch(540, 1300)
    time.sleep(1.5)
    out["second_visit_tap_to_frame_ms"], out["second_visit_longest_gap_ms"] = touch_to_frame(game.page)

    # The mine, from a player who has seen every facility.
    b64 = base64.b64encode(settled_save()).decode()
    game.page.send("Emulation.setCPUThrottlingRate", rate=1)
    game.page.evaluate(f"window.delverdom.importSave(Uint8Array.from(atob('{b64}'), c => c.charCodeAt(0)))"
                       " .then(() => true)")
    game.run(["tap ConfirmImport()", "wait 0.5", "tap TapDig()", "wait 0.7", "tap StartGame()", "wait 2",
              "tap ChoiceUI(5)", "wait 1.5"], timeout=240)
    game.page.send("Emulation.setCPUThrottlingRate", rate=throttle)
    game.tap_when_shown("MapInfo[0]/StartDig(1)", timeout=90)
    out["entering_mine"] = measure(game.page, 5)
    second = sound_tasks(game.page)
    out["sound"] = {k: max(first.get(k) or 0, second.get(k) or 0)
                    for k in ("max_ms", "p99_ms", "made_max_ms", "longest_task_ms")}
    for k in ("blocks", "long_tasks"):
        out["sound"][k] = first.get(k, 0) + second.get(k, 0)
    game.page.send("Emulation.setCPUThrottlingRate", rate=1)
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("site")
    ap.add_argument("--json")
    ap.add_argument("--quick", action="store_true", help="CPU x1 only: that the run works, not its figures")
    args = ap.parse_args()
    site = pathlib.Path(args.site)
    if not (site / "index.html").is_file():
        print(f"sound run: no browser build in {site} (./web.sh --build-only makes it); skipped")
        return 0
    throttle = 1 if args.quick else 4
    server = Server(site)
    try:
        browser = cdp.Chromium(log=lambda *a: None)
        try:
            out = walk(browser, server.url, throttle, 3)
        finally:
            browser.stop()
    finally:
        server.stop()

    def ms(v):
        return "-" if v is None else f"{v:.1f} ms"
    s = out.get("sound", {})
    mine = out.get("entering_mine", {})
    print(f"DELVERDOM sound in the browser (390 x 844 CSS px, DPR 3, CPU x{throttle})")
    print_table(("figure", "value"), [
        ("audio blocks timed", str(s.get("blocks", 0))),
        ("longest sound task", ms(s.get("max_ms"))),
        ("p99 sound task", ms(s.get("p99_ms"))),
        ("longest making of a block in the game", ms(s.get("made_max_ms"))),
        ("longest task of any work on the page", ms(s.get("longest_task_ms"))),
        ("tasks over 50 ms", str(s.get("long_tasks", 0))),
        ("「はじめる」 -> the town's first frame", ms(out.get("start_to_town_frame_ms"))),
        ("entering the mine: vsyncs missed", f"{mine.get('missed_pct', 0):.1f} %" if mine.get("frames") else "-"),
        ("second visit: title tap -> next frame", ms(out.get("second_visit_tap_to_frame_ms"))),
        ("second visit: longest frame gap after the tap", ms(out.get("second_visit_longest_gap_ms"))),
    ])
    if args.json:
        write_figures(args.json, out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
