#!/usr/bin/env python3
"""The solver's command line: `cratekeeper-levels solve` on levels that solve, do not, and run out
of budget, in optimal and any-solution mode, with the flags' bad values.

Usage: levels_solve.py CRATEKEEPER_LEVELS
"""
import pathlib
import re
import subprocess
import sys
import tempfile
import time

TOOL = sys.argv[1]
failures = []

# Six boxes, 142 moves at best; the optimal search needs some 400 000 positions.
HARD = """##########
#...#    #
#..###  ##
# .# $$  #
#        #
#  $$$#$ #
## #@ #  #
 #########
"""
LEVELS = {
    "one.xsb": "#####\n#@$.#\n#####\n",
    "corner.xsb": "#####\n#@  #\n# .$#\n#####\n",
    "hard.xsb": HARD,
}


def run(*args):
    started = time.monotonic()
    done = subprocess.run([TOOL, "solve", *args], capture_output=True, text=True, timeout=120)
    return done, time.monotonic() - started


def expect(name, condition, detail):
    if not condition:
        failures.append(f"{name}: {detail}")


with tempfile.TemporaryDirectory() as folder:
    root = pathlib.Path(folder)
    for file, text in LEVELS.items():
        (root / file).write_text(text)
    one, corner, hard = (str(root / f) for f in LEVELS)

    done, _ = run(one, corner)
    expect("optimal", done.returncode == 0, f"exit {done.returncode}: {done.stderr}")
    expect("optimal", done.stdout == "one.xsb: 1 moves, 1 pushes: R\ncorner.xsb: unsolvable\n", done.stdout)

    done, _ = run("--any", hard)
    found = re.fullmatch(r"hard\.xsb: (\d+) moves, (\d+) pushes: ([udlrUDLR]+)\n", done.stdout)
    expect("any", done.returncode == 0 and found is not None, done.stdout + done.stderr)
    if found:
        expect("any", int(found[1]) >= 142 and len(found[3]) == int(found[1]), done.stdout)

    done, _ = run("--max-states", "1000", hard)
    expect("state cap", re.fullmatch(r"hard\.xsb: gave up after \d+ states, [\d.]+ s\n", done.stdout), done.stdout)

    done, took = run("--max-seconds", "0.05", "--max-states", "100000000", hard)
    expect("time limit", done.stdout.startswith("hard.xsb: gave up after "), done.stdout)
    expect("time limit", took < 2.0, f"took {took:.2f} s")

    for bad in (["--max-seconds", "0", one], ["--max-seconds", "soon", one], ["--max-states", "-1", one]):
        done, _ = run(*bad)
        expect("bad value " + " ".join(bad[:2]), done.returncode != 0 and done.stdout == "", done.stdout)

    # The other commands' counts are unsigned underneath: a sign must be refused, not wrapped round.
    for bad in (["verify", str(root), "--max-states", "-1"], ["verify", str(root), "--threads", "-2"],
                ["stats", str(root), "--max-states", "-1"], ["stats", str(root), "--threads", "-1"],
                ["generate", "--count", "1", "--seed", "-1", "--out", str(root / "out")],
                ["generate", "--count", "1", "--seed", "1", "--max-states", "-5", "--out", str(root / "out")],
                ["stress", "--seed", "-1"]):
        done = subprocess.run([TOOL, *bad], capture_output=True, text=True, timeout=60)
        expect("bad value " + " ".join(bad), done.returncode == 2 and done.stdout == "",
               f"exit {done.returncode}: {done.stdout[:200]}")
    expect("nothing generated from a bad value", not (root / "out").exists(), "out folder written")

    done, _ = run(str(root / "missing.xsb"))
    expect("missing file", done.returncode == 1 and done.stderr != "", f"exit {done.returncode}")

for failure in failures:
    print("FAILED", failure)
sys.exit(1 if failures else 0)
