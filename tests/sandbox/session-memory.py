#!/usr/bin/env python3
"""The sandbox's memory on a long mixed session: a generated session of LINES lines (DRAW strokes laid and
placed, Ctrl strokes, MOVE clicks, drags and hovers, orbits, key presses and snapshots) is
replayed, and the sandbox's peak resident memory must stay under LIMIT_MB.

  session-memory.py LINES LIMIT_MB OUT SANDBOX...   (SANDBOX: the program and any runner before it, e.g.
                                                     bash tools/wine.sh PROGRAM or node PROGRAM.js)
"""

import os
import random
import resource
import subprocess
import sys

PANES = ["top", "front", "side"]


def pixel(rng):
    return "%d %d" % (rng.randrange(20, 380), rng.randrange(20, 280))


def world(rng):
    return "@%.2f,%.2f,%.2f" % (rng.uniform(-1, 1), rng.uniform(-1, 1), rng.uniform(-1, 1))


def session(lines, seed=26):
    """Blocks of a few lines each, chosen at random, until there are LINES lines."""
    rng = random.Random(seed)
    out = ["# a generated mixed session", "cube 2 0 0 0", "symmetry on", "setting Action HighlightOver 1",
           "start"]
    snapshots = 0
    while len(out) < lines - 1:
        kind = rng.randrange(6)
        pane = rng.choice(PANES)
        if kind == 0:  # a stroke laid in one view and placed in another
            points = rng.randrange(2, 5)
            out.append("palette draw")
            out += ["click %s %s" % (pane, pixel(rng)) for _ in range(points)]
            out.append("rclick %s %s" % (pane, pixel(rng)))
            place = rng.choice([p for p in PANES if p != pane])
            out += ["click %s %s" % (place, pixel(rng)) for _ in range(points)]
        elif kind == 1:  # a stroke made at once onto a coordinate plane
            out.append("palette draw")
            out += ["click persp %s" % world(rng) for _ in range(rng.randrange(2, 4))]
            out.append("rclick persp %s ctrl" % world(rng))
        elif kind == 2:  # MOVE: select and drag
            out.append("palette move")
            out.append("click %s %s%s" % (pane, world(rng), rng.choice(["", " shift"])))
            out.append("drag %s %s %s" % (pane, pixel(rng), pixel(rng)))
        elif kind == 3:
            out += ["hover %s %s" % (pane, pixel(rng)) for _ in range(4)]
        elif kind == 4:
            out.append("orbit persp %d" % rng.randrange(-40, 40))
            out.append("key %s" % rng.choice(["F1", "A", "5"]))
        elif kind == 5 and rng.randrange(40) == 0:
            snapshots += 1
            out.append("snapshot s%d" % snapshots)
    return out[:lines - 1] + ["stop"]


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    lines, limit, out, sandbox = int(sys.argv[1]), float(sys.argv[2]), sys.argv[3], sys.argv[4:]
    os.makedirs(out, exist_ok=True)
    script = os.path.join(out, "memory.txt")
    with open(script, "w", encoding="utf-8") as f:
        f.write("\n".join(session(lines)) + "\n")
    run = subprocess.run(sandbox + ["--out", out, script], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                         text=True, check=False)
    peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024.0
    if run.returncode != 0 or not os.path.isfile(os.path.join(out, "memory", "memory.obj")):
        print(run.stdout[-3000:])
        sys.exit("session-memory: the sandbox did not finish the session (exit code %d)" % run.returncode)
    print("session-memory: %d lines, peak %.1f MB (limit %.0f MB)" % (lines, peak, limit))
    sys.exit(0 if peak < limit else 1)


if __name__ == "__main__":
    main()
