#!/usr/bin/env python3
"""The display switches of the pause panel (large controls, left-handed, high contrast, reduced
motion): off on a first run, saved in the progress database when turned on, and read back by the
next run, which lays its stage out as chosen."""
import json
import os
import subprocess
import sys
import tempfile

from saved_progress import saved_value

LEVELS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "levels")


def run(game, data, commands):
    """The answers to commands from a headless run on stage 1."""
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    result = subprocess.run([game, "--headless", "--data-dir", data, "--levels", LEVELS, "--stage", "1"],
                            input="\n".join(commands + ["quit"]) + "\n", capture_output=True, text=True,
                            env=env, timeout=60)
    if result.returncode != 0:
        sys.exit(f"the game exited {result.returncode}: {result.stderr[-2000:]}")
    return [json.loads(line) for line in result.stdout.splitlines()]


def skills_left_of_cross(answers):
    boom, left = answers
    return boom["x"] < left["x"]


SWITCHES = ("largeControls", "leftHanded", "highContrast", "reducedMotion")


def main():
    game = sys.argv[1]
    with tempfile.TemporaryDirectory() as data:
        taps = [f"tap bt{key[0].upper()}{key[1:]}" for key in SWITCHES]
        first = run(game, data, ["wait 1", "state", "find btBoom", "find btLeft", "tap btPause", "wait 1"] + taps
                    + ["tick", "state", "find btBoom", "find btLeft"])
        failures = []
        if any(first[1]["settings"][key] for key in SWITCHES):
            failures.append(f"the switches start on: {first[1]['settings']}")
        if skills_left_of_cross(first[2:4]):
            failures.append("right-handed, the skills are left of the cross")
        after = first[6 + len(SWITCHES) + 1:]
        if not all(after[0]["settings"][key] for key in SWITCHES):
            failures.append(f"after the taps the switches are {after[0]['settings']}")
        if not skills_left_of_cross(after[1:3]):
            failures.append("after the switch, the skills are still right of the cross")
        for key in SWITCHES:
            check, value = saved_value(data, key)
            if check != "ok" or value != 1:
                failures.append(f"{key} saved as {value} (integrity {check})")
        second = run(game, data, ["wait 1", "state", "find btBoom", "find btLeft"])
        if not all(second[1]["settings"][key] for key in SWITCHES):
            failures.append(f"the next run read {second[1]['settings']}")
        if not skills_left_of_cross(second[2:4]):
            failures.append("the next run forgot the left-handed layout")
    if failures:
        sys.exit("\n".join(failures))
    print("display settings: off at first, saved, read back by the next run")


if __name__ == "__main__":
    main()
