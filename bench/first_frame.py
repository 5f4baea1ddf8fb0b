#!/usr/bin/env python3
"""Start to first frame of the windowed game beside the empty SDL window, taken in turn, many times.

  xvfb-run -a -s '-screen 0 1280x1400x24' bench/first_frame.py BUILD_DIR [--runs N] [--core C]
      [--before OTHER_BUILD_DIR] [--sound]

Each round starts every program once, one after the other, so that a change in the machine's load
reaches all of them alike; with --core every program runs on that one core. The game runs muted
with SDL's software renderer and a data folder of its own whose picture cache one start before the
rounds has filled (as every start after a player's first). --before adds the game of another build
(the state before a change) to the rounds; --sound adds the game with sound on (SDL's dummy
output), whose mixer must not delay the first frame. Reports, per program, the median and the
quartiles of the rounds and the median's ratio to the empty window's.
"""
import argparse
import os
import shutil
import statistics
import sys
import tempfile
import time

from window_cost import Program


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=40)
    parser.add_argument("--core", type=int, help="run every program on this core")
    parser.add_argument("--before", help="a second build whose game joins the rounds")
    parser.add_argument("--sound", action="store_true", help="the game with sound on joins the rounds")
    args = parser.parse_args()
    if "DISPLAY" not in os.environ:
        sys.exit("first_frame: needs a display (run it under xvfb-run -a)")
    if args.core is not None:
        os.sched_setaffinity(0, {args.core})  # the programs started inherit it
    env = dict(os.environ, CK_RENDERER="software", SDL_AUDIODRIVER="dummy")
    scratch = tempfile.mkdtemp(prefix="ck-first-frame-")

    def game(build, name, *flags):
        data = os.path.join(scratch, name)
        return [os.path.join(build, "src/app/cratekeeper"), "--data-dir", data, *flags]

    programs = {"empty window": [os.path.join(args.build, "bench/empty_window"), "software"],
                "game": game(args.build, "game", "--mute")}
    if args.before:
        programs["game before"] = game(args.before, "before", "--mute")
    if args.sound:
        programs["game with sound"] = game(args.build, "sound")
    times = {name: [] for name in programs}
    try:
        for command in programs.values():
            Program(command, env).stop()  # fills the picture cache
        for _ in range(args.runs):
            for name, command in programs.items():
                # The X server and the system finish with the program before (its window, its
                # files) before the next one starts, whichever comes next.
                time.sleep(0.5)
                program = Program(command, env)
                times[name].append(1000 * program.first_frame)
                program.stop()
    finally:
        shutil.rmtree(scratch, ignore_errors=True)

    floor = statistics.median(times["empty window"])
    print(f"{args.runs} rounds, load average {os.getloadavg()[0]:.1f} at the end"
          f"{f', every program on core {args.core}' if args.core is not None else ''}")
    print(f"{'':18}{'median':>9}{'quartiles':>16}{'/ empty':>9}")
    for name, samples in times.items():
        low, _, high = statistics.quantiles(samples, n=4)
        middle = statistics.median(samples)
        print(f"{name:18}{middle:>7.1f}ms{low:>8.1f}–{high:<5.1f}ms{middle / floor:>8.2f}x")


if __name__ == "__main__":
    main()
