#!/usr/bin/env python3
"""The large-controls and left-handed switches of the pause panel: off on a first run, saved in the
progress database when turned on, and laying the next run's stage out as chosen."""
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


def main():
    game = sys.argv[1]
    with tempfile.TemporaryDirectory() as data:
        first = run(game, data, ["wait 1", "pref largeControls", "pref leftHanded", "find btBoom", "find btLeft",
                                 "tap btPause", "wait 1", "tap btLargeControls", "tap btLeftHanded",
                                 "find btBoom", "find btLeft"])
        failures = []
        if first[1]["value"] != 0 or first[2]["value"] != 0:
            failures.append(f"the switches start on: {first[1]}, {first[2]}")
        if skills_left_of_cross(first[3:5]):
            failures.append("right-handed, the skills are left of the cross")
        if not skills_left_of_cross(first[9:11]):
            failures.append("after the switch, the skills are still right of the cross")
        for key in ("largeControls", "leftHanded"):
            check, value = saved_value(data, key)
            if check != "ok" or value != 1:
                failures.append(f"{key} saved as {value} (integrity {check})")
        second = run(game, data, ["wait 1", "find btBoom", "find btLeft"])
        if not skills_left_of_cross(second[1:3]):
            failures.append("the next run forgot the left-handed layout")
    if failures:
        sys.exit("\n".join(failures))
    print("control settings: off at first, saved, kept by the next run")


if __name__ == "__main__":
    main()
