"""What the benchmark's scripts share: the table they print their figures in, the
file they write them to, and the loop that keeps something going while a
measurement runs."""

import json
import time


def print_table(header, rows):
    """Prints `header` and `rows` (tuples of strings, as many as the header) as one
    table with a rule under the header, each column as wide as its widest cell."""
    table = [tuple(header)] + [tuple(r) for r in rows]
    widths = [max(len(t[i]) for t in table) for i in range(len(header))]
    for i, t in enumerate(table):
        print("| " + " | ".join(c.ljust(w) for c, w in zip(t, widths)) + " |")
        if i == 0:
            print("|" + "|".join("-" * (w + 2) for w in widths) + "|")


def met_cell(met):
    """The table's "met" column: "-" where the figure has no target."""
    return "-" if met is None else ("yes" if met else "NO")


def spread_cell(v, digits=1):
    """A figure's cell from its [min, median, max]: "-" for none, one number where all
    three agree, else "min / median / max"."""
    if v is None:
        return "-"
    if v[0] == v[2]:
        return f"{v[1]:.{digits}f}"
    return " / ".join(f"{x:.{digits}f}" for x in v)


def write_figures(path, figures):
    """Writes the figures as JSON to `path` and says where."""
    with open(path, "w") as f:
        json.dump(figures, f, indent=1)
    print(f"figures written to {path}")


def keep_going(seconds, during=None, idle=0.2):
    """For `seconds` of wall time calls `during` again and again (a tap, a strike),
    or with none, waits `idle` seconds at a time."""
    end = time.time() + seconds
    while time.time() < end:
        if during:
            during()
        else:
            time.sleep(idle)
