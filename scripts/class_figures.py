#!/usr/bin/env python3
"""How big a class is and how far it reaches: its fields and methods, the files
that include its header, and the members other files touch.

    scripts/class_figures.py src/town/MainController.h MainController [OWN_FILE...] [-v]

The class's own files are the header, the source beside it and the files named
after it (those that hold the rest of its methods); every other file under src/
and tests/ that includes the header counts as outside, and each `.member` /
`->member` there is a touch (-v lists them by member). Members
are read with Universal Ctags (exuberant-ctags reads them too). The counts are
read from the text, so they are figures to compare, not a proof.
"""
import json
import pathlib
import re
import subprocess
import sys


def members(header, cls):
    out = subprocess.run(["ctags", "--output-format=json", "--c++-kinds=mpf", "--fields=+KZ", "-o", "-", header],
                         capture_output=True, text=True, check=True).stdout
    fields, methods = set(), set()
    for line in out.splitlines():
        tag = json.loads(line)
        if tag.get("scope") != cls:
            continue
        (fields if tag["kind"] == "member" else methods).add(tag["name"])
    return fields, methods


def main():
    header, cls = sys.argv[1], sys.argv[2]
    root = pathlib.Path(".")
    fields, methods = members(header, cls)
    include = re.compile(r'#include "' + re.escape(header.removeprefix("src/")) + '"')
    own = {pathlib.Path(header), pathlib.Path(header).with_suffix(".cpp")}
    own |= {pathlib.Path(a) for a in sys.argv[3:] if a != "-v"}
    files = sorted(p for d in ("src", "tests") for p in (root / d).rglob("*") if p.suffix in (".h", ".cpp"))
    includers = [p for p in files if include.search(p.read_text(errors="replace"))]
    outside = [p for p in includers if p not in own]
    touched, places = {}, 0
    names = fields | methods
    touch = re.compile(r"(?:\.|->)(\w+)\b")
    for p in outside:
        for m in touch.finditer(p.read_text(errors="replace")):
            if m.group(1) in names:
                touched.setdefault(m.group(1), 0)
                touched[m.group(1)] += 1
                places += 1
    print(f"{cls}: {len(fields)} fields, {len(methods)} methods")
    print(f"files including {header}: {len(includers)} ({len(outside)} outside its own files)")
    print(f"members touched from outside: {len(touched)} in {places} places")
    if "-v" in sys.argv:
        for name, n in sorted(touched.items(), key=lambda kv: -kv[1]):
            print(f"  {n:4d} {name}")


if __name__ == "__main__":
    main()
