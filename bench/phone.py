#!/usr/bin/env python3
"""The phone run: the browser build in Debian's headless chromium as a phone of
390 x 844 CSS pixels, at 1 and 3 device pixels per CSS pixel and with the CPU slowed
1 and 4 times. For each, the gaps between display frames (the page's own
requestAnimationFrame) while idle in the town, switching facilities, digging and in
pinball, paired with a bare WebGL page that copies one full-screen texture each
frame under the same settings: p50 / p99 / max of the gaps and the share of vsyncs
missed. Run by ./bench.sh when the site is built (./web.sh --build-only).

    python3 bench/phone.py SITE [--quick] [--only DPR:CPU] [--json FILE]
"""

import argparse
import base64
import pathlib
import shutil
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "web"))
import cdp  # noqa: E402
from browser_test import Game, Server, settled_save as browser_settled_save  # noqa: E402
sys.path.insert(0, str(HERE))
from bench import SETTLED  # noqa: E402
from benchkit import keep_going, met_cell, print_table, write_figures  # noqa: E402

VSYNC_MS = 1000 / 60

# Counts the gaps between display frames as the page sees them.
PROBE = """(() => {
  if (window.benchGaps) { window.benchGaps.length = 0; return true; }
  window.benchGaps = [];
  let last = 0;
  const tick = (t) => { if (last) window.benchGaps.push(t - last); last = t; requestAnimationFrame(tick); };
  requestAnimationFrame(tick);
  return true;
})()"""

# The floor: a full-screen canvas at the page's pixel ratio, one 1080 x 1920 texture
# drawn over it each frame.
BARE = """<!doctype html><meta name=viewport content="width=device-width,initial-scale=1">
<style>html,body{margin:0;height:100%;overflow:hidden;background:#000}canvas{width:100vw;height:100vh;display:block}</style>
<canvas id=c></canvas><script>
const c = document.getElementById('c'), gl = c.getContext('webgl');
function size() { c.width = innerWidth * devicePixelRatio; c.height = innerHeight * devicePixelRatio; }
size(); addEventListener('resize', size);
const px = new Uint8Array(1080 * 1920 * 4);
for (let i = 0; i < px.length; i += 4) { px[i] = i % 251; px[i + 1] = (i >> 10) % 256; px[i + 2] = 90; px[i + 3] = 255; }
const tex = gl.createTexture(); gl.bindTexture(gl.TEXTURE_2D, tex);
gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, 1080, 1920, 0, gl.RGBA, gl.UNSIGNED_BYTE, px);
gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
function shader(type, text) { const s = gl.createShader(type); gl.shaderSource(s, text); gl.compileShader(s); return s; }
const prog = gl.createProgram();
gl.attachShader(prog, shader(gl.VERTEX_SHADER, 'attribute vec2 p; varying vec2 uv; void main(){ uv = vec2(p.x + 1.0, 1.0 - p.y) * 0.5; gl_Position = vec4(p, 0, 1); }'));
gl.attachShader(prog, shader(gl.FRAGMENT_SHADER, 'precision mediump float; varying vec2 uv; uniform sampler2D t; void main(){ gl_FragColor = texture2D(t, uv); }'));
gl.linkProgram(prog); gl.useProgram(prog);
const buf = gl.createBuffer(); gl.bindBuffer(gl.ARRAY_BUFFER, buf);
gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
gl.enableVertexAttribArray(0); gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
function frame() { gl.viewport(0, 0, c.width, c.height); gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4); requestAnimationFrame(frame); }
requestAnimationFrame(frame);
window.delverdomFirstFrameAt = performance.now();
</script>"""


def figures(gaps):
    if not gaps:
        return {"frames": 0}
    v = sorted(gaps)
    missed = sum(max(0, round(g / VSYNC_MS) - 1) for g in gaps)
    return {"frames": len(v), "p50": v[len(v) // 2], "p99": v[min(len(v) - 1, int(len(v) * 0.99))], "max": v[-1],
            "missed_pct": 100 * missed / (missed + len(v))}


def measure(page, seconds, during=None):
    page.evaluate(PROBE)
    keep_going(seconds, during)
    return figures(page.evaluate("window.benchGaps.slice()"))


def settled_save():
    """The main benchmark's player (every facility visited once), as a save file's bytes."""
    return browser_settled_save(SETTLED)


def close(browser, target):
    try:
        browser.kill_page(target)
    except ValueError:
        pass  # chromium answers the closing in words, not JSON


def metrics(dpr):
    return {"width": 390, "height": 844, "deviceScaleFactor": dpr, "mobile": True}


def run_game(browser, url, dpr, throttle, seconds):
    game = Game(browser, metrics(dpr))
    game.open(url)
    b64 = base64.b64encode(settled_save()).decode()
    game.page.evaluate(f"window.delverdom.importSave(Uint8Array.from(atob('{b64}'), c => c.charCodeAt(0)))"
                       " .then(() => true)")
    game.run(["tap ConfirmImport()", "wait 0.5", "tap TapDig()", "wait 0.7", "tap StartGame()", "wait 2"])
    game.page.send("Emulation.setCPUThrottlingRate", rate=throttle)
    out = {"town": measure(game.page, seconds)}
    facilities = iter([1, 2, 3, 4, 5] * 10)

    def switch():
        game.run([f"tap ChoiceUI({next(facilities)})", "wait 0.8"], timeout=120)
    out["switching"] = measure(game.page, seconds, switch)
    game.run(["wait 1.5", "try-tap ChoiceUI(5)"], timeout=120)
    game.tap_when_shown("MapInfo[0]/StartDig(1)", timeout=90)
    game.run(["wait 1.5", "try-tap TutorialFalse()", "wait 0.5"], timeout=180)
    blocks = iter([c for c in game.controls() if c.startswith("Block[")] * 3)

    def dig():
        b = next(blocks, None)
        if b:
            game.run([f"try-tap {b}", "wait 0.2"], timeout=120)
        else:
            time.sleep(0.2)
    out["digging"] = measure(game.page, seconds, dig)
    game.run(["wait 2.5", "try-tap Finish()", "wait 1", "try-tap BackMain()", "wait 1.5", "tap ChoiceUI(1)", "wait 1",
              "try-tap CallMinigameButton(true)", "wait 0.5", "try-tap PinBallStart(1)", "wait 1", "tap-at 540 1100"],
             timeout=240)
    out["pinball"] = measure(game.page, seconds)
    game.page.send("Emulation.setCPUThrottlingRate", rate=1)
    close(browser, game.target)
    return out


def run_bare(browser, url, dpr, throttle, seconds):
    page = Game(browser, metrics(dpr))
    page.open(url + "bare.html", timeout=60)
    page.page.send("Emulation.setCPUThrottlingRate", rate=throttle)
    out = measure(page.page, seconds)
    close(browser, page.target)
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("site")
    ap.add_argument("--json")
    ap.add_argument("--quick", action="store_true")
    ap.add_argument("--only", metavar="DPR:CPU", help="one setting, as 3:4 (device pixels, CPU slowed)")
    args = ap.parse_args()
    site = pathlib.Path(args.site)
    if not (site / "index.html").is_file():
        print(f"phone run: no browser build in {site} (./web.sh --build-only makes it); skipped")
        return 0
    # The site and the bare page, served together.
    served = pathlib.Path(tempfile.mkdtemp(prefix="delverdom-bench-phone-"))
    shutil.copytree(site, served, dirs_exist_ok=True)
    (served / "bare.html").write_text(BARE)
    seconds = 2 if args.quick else 6
    configs = [(3, 1)] if args.quick else [(1, 1), (3, 1), (1, 4), (3, 4)]
    if args.only:
        try:
            dpr, cpu = (int(v) for v in args.only.split(":"))
        except ValueError:
            ap.error("--only wants DPR:CPU, as 3:4")
        configs = [(dpr, cpu)]
    server = Server(served)
    rows = []
    try:
        for dpr, throttle in configs:
            browser = cdp.Chromium(log=lambda *a: None)
            try:
                bare = run_bare(browser, server.url, dpr, throttle, seconds)
                game = run_game(browser, server.url, dpr, throttle, seconds)
            finally:
                browser.stop()
            for scene, f in game.items():
                rows.append({"dpr": dpr, "cpu": throttle, "scene": scene, "game": f, "bare": bare})
    finally:
        server.stop()
        shutil.rmtree(served, ignore_errors=True)

    def cell(f):
        if not f.get("frames"):
            return "-"
        return f"{f['p50']:.1f} / {f['p99']:.1f} / {f['max']:.1f} ms, {f['missed_pct']:.1f} % missed"

    print(f"DELVERDOM phone run ({'quick' if args.quick else 'full'}; 390 x 844 CSS px; frame gaps p50 / p99 / max)")
    table = []
    for r in rows:
        # Every scene within a point of the bare page; slowed four times, switching,
        # digging and pinball within five points of it.
        if r["dpr"] == 3 and r["cpu"] == 1:
            target = r["bare"].get("missed_pct", 0) + 1
        elif r["dpr"] == 3 and r["scene"] in ("switching", "digging", "pinball"):
            target = r["bare"].get("missed_pct", 0) + 5
        else:
            target = None
        missed = r["game"].get("missed_pct")
        met = None if target is None or missed is None else missed <= max(1, target)
        r["target_missed_pct"] = target
        r["met"] = met
        table.append((str(r["dpr"]), f"x{r['cpu']}", r["scene"], cell(r["game"]), cell(r["bare"]),
                      "-" if target is None else f"<= {max(1, target):.1f} % missed",
                      met_cell(met)))
    print_table(("DPR", "CPU", "scene", "game", "bare WebGL page", "target", "met"), table)
    if args.json:
        write_figures(args.json, {"quick": args.quick, "rows": rows})
    return 0


if __name__ == "__main__":
    sys.exit(main())
