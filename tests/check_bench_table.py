#!/usr/bin/env python3
"""Reads a benchmark's printed output on standard input, passes it through, and
fails unless it holds its tables whole: the main table with its headless-play
row and the window sizes' table, every row of them with a figure for the game,
and every figure a number (one, or "min / median / max"), or "-" where a column
has none (the bare program does not play the tour). A figure that came out as
"nan", "inf", empty or as words fails, naming its row and column.

Usage: bench.sh --quick | check_bench_table.py"""
import re
import sys

NUMBER = r"-?\d+(?:\.\d+)?"
FIGURE = re.compile(rf"^{NUMBER}(?: / {NUMBER})*$")
# The columns that hold figures; the game's may not be "-".
FIGURE_COLUMNS = {"game": False, "bare SDL2": True, "ratio": True}
# Rows a quick run must print (at the start of the figure's name).
REQUIRED_ROWS = ["headless play, game s per wall s", "540x960: idle memory, town"]


def cells(line):
    return [c.strip() for c in line.strip().strip("|").split("|")]


def check(text):
    faults, rows, header = [], [], None
    for line in text.splitlines():
        # ctest -V puts "NNN: " before each line of a test's output.
        line = re.sub(r"^\d+: ", "", line)
        if not line.startswith("|"):
            header = None
            continue
        row = cells(line)
        if row and row[0] == "figure":
            header = row
            continue
        if header is None or set(line) <= set("|- "):
            continue  # the line under the header
        if len(row) != len(header):
            faults.append(f"{row[0]}: {len(row)} cells under a header of {len(header)}")
            continue
        rows.append(row[0])
        for column, may_be_empty in FIGURE_COLUMNS.items():
            if column not in header:
                continue
            value = row[header.index(column)]
            if value == "-" and may_be_empty:
                continue
            if not FIGURE.match(value):
                faults.append(f"{row[0]}: {column} is {value!r}, not a number")
    if not rows:
        faults.append("no table was printed")
    for name in REQUIRED_ROWS:
        if not any(r.startswith(name) for r in rows):
            faults.append(f"no row {name!r}")
    return faults


def main():
    text = sys.stdin.read()
    sys.stdout.write(text)
    faults = check(text)
    for f in faults:
        print(f"check_bench_table.py: {f}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
