#!/usr/bin/env python3
"""What the windowed game costs the machine, beside an empty SDL window, in one run.

  xvfb-run -a -s '-screen 0 1280x1400x24' bench/window_cost.py BUILD_DIR [--seconds S]

BUILD_DIR holds src/app/cratekeeper and bench/empty_window (any build with CK_BUILD_BENCH=ON).
Every program runs muted with a data folder of its own and SDL's software renderer, as where there
is no GPU. Reports, for the empty window and the game:
  - process start to the first presented frame: the first start (the game's picture cache still
    empty) and the median of ten later ones; resident memory after a second;
  - CPU (share of one core, every thread) over S seconds (default 10) idling on the title, on the
    stage grid and in a still stage;
  - CPU while the keeper walks to and fro without a stop, and the intervals between the frames
    shown during that walk (the game writes them when CK_FRAME_LOG names a file), measured both
    where each frame begins (the game's own pacing) and where its present returns (which adds
    the X server's time to take the picture), with where the frame was handed to the present
    between them.
Input goes through xdotool (keys held as a player holds them).
"""
import argparse
import json
import statistics
import os
import shutil
import subprocess
import sys
import tempfile
import time

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
STARTS = 11  # the first with an empty picture cache, then ten that read it
WINDOW = (540, 960)  # the game's default window; the design canvas is 720 x 1280
WALK_LEVEL = """\
################
#@             #
#              #
#     $    .   #
################
"""


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS  # utime + stime, all threads


def resident_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


class Program:
    """A windowed program started until it says its first frame is presented."""

    def __init__(self, command, env=None):
        self.start = time.monotonic()
        self.process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE, env=env, text=True)
        for line in self.process.stderr:
            if "first frame presented" in line:
                self.first_frame = time.monotonic() - self.start
                break
        else:
            raise RuntimeError(f"{command[0]} showed no frame")
        # Keep reading its log so that it never blocks on a full pipe.
        self.drain = subprocess.Popen(["cat"], stdin=self.process.stderr, stdout=subprocess.DEVNULL)

    def cpu_over(self, seconds):
        before = cpu_seconds(self.process.pid)
        time.sleep(seconds)
        return 100.0 * (cpu_seconds(self.process.pid) - before) / seconds

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)
        self.drain.wait(timeout=10)


def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True).stdout


def game_window():
    for _ in range(50):
        found = subprocess.run(["xdotool", "search", "--name", "Crate Keeper"], capture_output=True, text=True)
        if found.stdout.split():
            return found.stdout.split()[0]
        time.sleep(0.1)
    raise RuntimeError("no game window")


def design_position(game, name):
    """Where a control sits, in design units, asked of the headless game."""
    with tempfile.TemporaryDirectory() as data:
        out = subprocess.run([game, "--headless", "--data-dir", data], input=f"wait 4\nfind {name}\nquit\n",
                             capture_output=True, text=True, check=True).stdout.splitlines()
    answer = json.loads(out[1])
    return answer["x"], answer["y"]


def click(window, design):
    scale = WINDOW[0] / 720
    xdotool("mousemove", "--window", window, str(round(design[0] * scale)), str(round(design[1] * scale)))
    xdotool("click", "1")


def histogram(intervals_ms):
    bins = [(0, 15.7), (15.7, 16.2), (16.2, 16.7), (16.7, 17.2), (17.2, 17.7), (17.7, 25), (25, 40), (40, 1e9)]
    rows = []
    for low, high in bins:
        count = sum(1 for i in intervals_ms if low <= i < high)
        label = f"{low:g}–{high:g} ms" if high < 1e9 else f"≥ {low:g} ms"
        rows.append((label, count))
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--seconds", type=float, default=10)
    args = parser.parse_args()
    game = os.path.join(args.build, "src/app/cratekeeper")
    empty = os.path.join(args.build, "bench/empty_window")
    for tool in ("xdotool",):
        if shutil.which(tool) is None:
            sys.exit(f"window_cost: needs {tool}")
    if "DISPLAY" not in os.environ:
        sys.exit("window_cost: needs a display (run it under xvfb-run -a)")
    env = dict(os.environ, CK_RENDERER="software", SDL_AUDIODRIVER="dummy")
    scratch = tempfile.mkdtemp(prefix="ck-window-cost-")
    data = os.path.join(scratch, "data")
    levels = os.path.join(scratch, "walk.xsb")
    with open(levels, "w") as f:
        f.write(WALK_LEVEL)

    def start_game(*extra, frame_log=None):
        run_env = dict(env, CK_FRAME_LOG=frame_log) if frame_log else env
        return Program([game, "--data-dir", data, "--mute", *extra], run_env)

    results = {}
    try:
        starts = {"empty": [], "game": []}
        rss = {}
        for _ in range(STARTS):
            for name, command in (("empty", [empty, "software"]), ("game", None)):
                # Started right after the other program's exit, a program shares the machine with
                # that exit (the X server freeing its window, the kernel its memory): each starts
                # once the one before is done with, so the order does not favour either.
                time.sleep(0.5)
                program = Program(command, env) if command else start_game()
                starts[name].append(program.first_frame)
                time.sleep(1)
                rss[name] = resident_mb(program.process.pid)
                program.stop()
        # The game's first start fills its picture cache, which every later start reads: the two
        # are told apart, and the later ones given as a median, which one slow start cannot move.
        for name in starts:
            results[name] = {"first_start_ms": 1000 * starts[name][0],
                             "later_starts_ms": 1000 * statistics.median(starts[name][1:]),
                             "rss_mb": rss[name]}

        empty_window = Program([empty, "software"], env)
        time.sleep(1)
        results["empty"]["idle_cpu"] = empty_window.cpu_over(args.seconds)
        empty_window.stop()

        play = design_position(game, "btPlay")
        title = start_game()
        time.sleep(4)  # boot screen and the title's arrival
        results["game"]["title_cpu"] = title.cpu_over(args.seconds)
        click(game_window(), play)
        time.sleep(2)
        results["game"]["grid_cpu"] = title.cpu_over(args.seconds)
        title.stop()

        still = start_game("--stage", "12")
        time.sleep(3)
        results["game"]["still_stage_cpu"] = still.cpu_over(args.seconds)
        still.stop()

        frame_log = os.path.join(scratch, "frames.txt")
        walk = start_game("--levels", levels, "--stage", "1", frame_log=frame_log)
        time.sleep(3)
        window = game_window()
        xdotool("windowfocus", "--sync", window)
        walk_start = time.monotonic()
        before = cpu_seconds(walk.process.pid)
        key = "Right"
        while time.monotonic() - walk_start < args.seconds:
            # Press the other way just before letting go, as a player's thumb rolls from one key to
            # the next, so the keeper never stands still.
            xdotool("keydown", key)
            time.sleep(1.5)
            other = "Left" if key == "Right" else "Right"
            xdotool("keydown", other)
            xdotool("keyup", key)
            key = other
        xdotool("keyup", key)
        walked = time.monotonic() - walk_start
        results["game"]["walk_cpu"] = 100.0 * (cpu_seconds(walk.process.pid) - before) / walked
        walk.stop()
        with open(frame_log) as f:
            frames = [tuple(float(v) for v in line.split()) for line in f]
        # The frames shown while the keys were held: from a second in to the end of the walk.
        first = walk_start - walk.start - walk.first_frame  # seconds after the first frame
        shown = [f for f in frames if first + 1 <= f[0] <= first + walked]
        for column, name in ((0, "began"), (1, "presenting"), (2, "presented")):
            times = [f[column] for f in shown]
            intervals = [1000 * (b - a) for a, b in zip(times, times[1:])]
            within = sum(1 for i in intervals if abs(i - 1000 / 60) <= 1.0)
            results["game"][f"walk_{name}"] = {"frames": len(intervals),
                                                "within_1ms": 100.0 * within / max(1, len(intervals)),
                                                "histogram": histogram(intervals)}
    finally:
        shutil.rmtree(scratch, ignore_errors=True)

    e, g = results["empty"], results["game"]
    print(f"{'':32}{'empty window':>14}{'game':>10}")
    print(f"{'first frame, first start (ms)':32}{e['first_start_ms']:>14.0f}{g['first_start_ms']:>10.0f}")
    print(f"{'first frame, later starts (ms)':32}{e['later_starts_ms']:>14.0f}{g['later_starts_ms']:>10.0f}"
          f"   (median of {STARTS - 1}; game / empty {g['later_starts_ms'] / e['later_starts_ms']:.2f})")
    print(f"{'resident memory (MB)':32}{e['rss_mb']:>14.1f}{g['rss_mb']:>10.1f}")
    print(f"{'CPU idle (% of a core)':32}{e['idle_cpu']:>14.1f}")
    for key, label in (("title_cpu", "title"), ("grid_cpu", "stage grid"), ("still_stage_cpu", "still stage"),
                       ("walk_cpu", "keeper walking")):
        print(f"{'CPU ' + label + ' (% of a core)':32}{'':>14}{g[key]:>10.1f}")
    columns = [("began", "where they begin"), ("presenting", "where handed to the present"),
               ("presented", "where presented")]
    walk = {name: g[f"walk_{name}"] for name, _ in columns}
    print(f"frames shown in the walk: {walk['began']['frames']}; intervals within 1 ms of 16.7 ms: " +
          ", ".join(f"{walk[name]['within_1ms']:.1f} % {label}" for name, label in columns))
    print(f"  {'interval':>14}" + "".join(f"  {name:>10}" for name, _ in columns))
    for row, (label, _) in enumerate(walk["began"]["histogram"]):
        print(f"  {label:>14}" + "".join(f"  {walk[name]['histogram'][row][1]:>10}" for name, _ in columns))

if __name__ == "__main__":
    main()
