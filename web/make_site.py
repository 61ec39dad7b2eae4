#!/usr/bin/python3
"""Makes the site from the browser build's files: every file but the page, its
service worker, manifest and icons is renamed after a hash of its content (so a host
may keep it for a year, and a new version downloads only what changed); the page
gets the shell inlined and the list of this version's files; and each file a browser
would download compressed is written beside itself precompressed, as .br (with
Debian's brotli, when installed) and .gz.

    make_site.py [--reuse OLD_SITE] STAGE SITE
        STAGE holds index.html, shell.js, sw.js, manifest.webmanifest, the icons,
        app.js, app.wasm, fonts.data (see make_fonts.py) and pictures/<scale>/ with
        index.txt and the packs of packs.json (see make_packs.py). Each pack's
        pictures are written on their own too, as pictures/<scale>/picture.HASH.ext.
        --reuse OLD_SITE: a file named by its content that OLD_SITE holds too takes
        OLD_SITE's compressed copies (the same bytes compressing would give) instead
        of being compressed again.
"""
import concurrent.futures
import gzip
import hashlib
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys

# Kept under their own names, and asked for again at each visit.
PLAIN = ["index.html", "sw.js", "manifest.webmanifest"]
# Named by content too; the page and the manifest name them.
ICONS = ["icon-192.png", "icon-512.png", "icon-maskable-512.png", "screenshot-title.png"]
COMPRESSED = (".html", ".js", ".wasm", ".data", ".txt", ".json", ".webmanifest", ".svg")


def hashed(stage, site, rel):
    """Copies STAGE/rel to SITE as name.HASH.ext; returns the new relative name."""
    src = stage / rel
    digest = hashlib.sha256(src.read_bytes()).hexdigest()[:12]
    p = pathlib.PurePosixPath(rel)
    name = str(p.with_name(f"{p.stem}.{digest}{p.suffix}"))
    (site / name).parent.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(src, site / name)
    return name


def write_pictures(pack, folder):
    """Each picture of a pack also on its own, as picture.HASH.ext: a returning player
    whose version changed a few pictures fetches just those (the page knows a pack's
    pictures from the lines of the scale's index, see make_packs.py)."""
    data = pack.read_bytes()
    n = int.from_bytes(data[:4], "big")
    at = 4 + n
    for name, size in json.loads(data[4:at]):
        picture = data[at:at + size]
        at += size
        p = pathlib.PurePosixPath(name)
        (folder / f"picture.{hashlib.sha256(picture).hexdigest()[:12]}{p.suffix}").write_bytes(picture)


def precompress(path):
    data = path.read_bytes()
    gz = gzip.compress(data, 9, mtime=0)
    if len(gz) < len(data) * 0.95:
        pathlib.Path(str(path) + ".gz").write_bytes(gz)
    if shutil.which("brotli"):
        br = pathlib.Path(str(path) + ".br")
        subprocess.run(["brotli", "-q", "11", "-f", "-o", str(br), str(path)], check=True)
        if br.stat().st_size >= len(data) * 0.95:
            br.unlink()


def reused(path, site, old):
    """Takes the compressed copies of a file named by its content from the old site,
    when that has the same file; whether it did."""
    rel = path.relative_to(site)
    before = old / rel
    if not re.search(r"\.[0-9a-f]{12}\.[a-z]+$", path.name) or not before.is_file() or \
            before.read_bytes() != path.read_bytes():
        return False
    for ext in (".gz", ".br"):
        if pathlib.Path(str(before) + ext).is_file():
            shutil.copyfile(str(before) + ext, str(path) + ext)
    return True


def main():
    args = sys.argv[1:]
    old = None
    if args[:1] == ["--reuse"]:
        old, args = pathlib.Path(args[1]), args[2:]
    if len(args) != 2:
        sys.exit("usage: make_site.py [--reuse OLD_SITE] STAGE SITE")
    stage, site = (pathlib.Path(a) for a in args)
    if site.exists():
        shutil.rmtree(site)
    site.mkdir(parents=True)
    packs = json.loads((stage / "pictures" / "packs.json").read_text(encoding="utf-8"))
    config = {"js": hashed(stage, site, "app.js"), "wasm": hashed(stage, site, "app.wasm"),
              "fonts": hashed(stage, site, "fonts.data"), "pictures": {}, "scenes": packs["scenes"]}
    for scale in packs["scales"]:
        config["pictures"][scale] = {
            "index": hashed(stage, site, f"pictures/{scale}/index.txt"),
            "packs": [{"name": p, "url": hashed(stage, site, f"pictures/{scale}/{p}.pack"),
                       "lines": packs["lines"][scale][p]} for p in packs["packs"]]}
        for p in packs["packs"]:
            write_pictures(stage / "pictures" / scale / f"{p}.pack", site / "pictures" / scale)
    files = [config["js"], config["wasm"], config["fonts"]]
    for shelf in config["pictures"].values():
        files.append(shelf["index"])
        for p in shelf["packs"]:
            p["bytes"] = (site / p["url"]).stat().st_size
            files.append(p["url"])
    config["sizes"] = {f: (site / f).stat().st_size for f in files}
    config["files"] = files
    config["version"] = hashlib.sha256(json.dumps(config, sort_keys=True).encode()).hexdigest()[:12]

    for name in PLAIN:
        if (stage / name).exists():
            shutil.copyfile(stage / name, site / name)
    icons = {name: hashed(stage, site, name) for name in ICONS if (stage / name).exists()}
    manifest = (site / "manifest.webmanifest").read_text(encoding="utf-8")
    for name, new in icons.items():
        manifest = manifest.replace(f'"{name}"', f'"{new}"')
    (site / "manifest.webmanifest").write_text(manifest, encoding="utf-8")
    shell = (stage / "shell.js").read_text(encoding="utf-8")
    page = (site / "index.html").read_text(encoding="utf-8")
    inline = ("<script>window.DELVERDOM_SITE = " + json.dumps(config, separators=(",", ":")) + ";</script>\n"
              "<script>\n" + shell.replace("</script", "<\\/script") + "</script>")
    if "<!--@SHELL@-->" not in page:
        sys.exit("make_site: index.html has no <!--@SHELL@--> for the shell")
    page = page.replace("<!--@SHELL@-->", inline)
    for name, new in icons.items():
        page = page.replace(f'"{name}"', f'"{new}"')
    (site / "index.html").write_text(page, encoding="utf-8")

    todo = [path for path in sorted(site.rglob("*"))
            if path.is_file() and path.suffix in COMPRESSED and not (old and reused(path, site, old))]
    # One file a core at a time, the biggest first (brotli is a program of its own, and
    # zlib lets go of Python's lock).
    todo.sort(key=lambda path: -path.stat().st_size)
    with concurrent.futures.ThreadPoolExecutor(max(1, len(os.sched_getaffinity(0)))) as pool:
        list(pool.map(precompress, todo))
    total = sum(config["sizes"].values())
    print(f"site version {config['version']}: {len(files)} files named by content, {total / 1e6:.1f} MB"
          f" over {len(config['pictures'])} picture scales")


if __name__ == "__main__":
    main()
