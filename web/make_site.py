#!/usr/bin/python3
"""Finishes the site folder: the list of files the page loads (with their sizes, for
the progress bar), the web app manifest, and the service worker with this version's
file list.

    make_site.py SITE SW_TEMPLATE MANIFEST_TEMPLATE
"""
import hashlib
import json
import pathlib
import sys


def main():
    site, sw_template, manifest = (pathlib.Path(a) for a in sys.argv[1:4])
    (site / "manifest.webmanifest").write_text(manifest.read_text(encoding="utf-8"), encoding="utf-8")
    files = sorted(p.name for p in site.iterdir() if p.is_file() and p.name not in ("sw.js", "files.json"))
    sizes = {f: (site / f).stat().st_size for f in files}
    (site / "files.json").write_text(json.dumps({"load": ["app.wasm", "app.data"], "sizes": sizes}, indent=1),
                                     encoding="utf-8")
    digest = hashlib.sha256()
    for f in files + ["files.json"]:
        digest.update(f.encode() + b"\0" + (site / f).read_bytes())
    version = digest.hexdigest()[:16]
    cached = ["./"] + files + ["files.json"]
    sw = sw_template.read_text(encoding="utf-8")
    sw = sw.replace("@VERSION@", version).replace("@FILES@", json.dumps(cached))
    (site / "sw.js").write_text(sw, encoding="utf-8")
    print(f"site version {version}: {len(cached)} files cached by the service worker")


if __name__ == "__main__":
    main()
