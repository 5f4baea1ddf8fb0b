#!/usr/bin/env python3
"""Bad input everywhere: wrong flag values, level folders with holes, non-UTF-8 and huge level files,
console lines of megabytes. Each must give a clear message and never a crash or a hang.

  bad_input.py GAME
"""
import json
import os
import resource
import shutil
import subprocess
import sys
import tempfile

SOURCE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "../.."))
ENV = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
GAME = sys.argv[1]
failures = []


def run(flags, stdin=b"state\nquit\n", timeout=60):
    """(exit code, answers, stderr); a signal or a hang is recorded as a failure."""
    data = tempfile.mkdtemp(prefix="ck-bad-")
    try:
        if "--data-dir" not in flags:
            flags = ["--data-dir", data] + flags
        try:
            done = subprocess.run([GAME, "--headless"] + flags, input=stdin if isinstance(stdin, bytes) else None,
                                  stdin=None if isinstance(stdin, bytes) else stdin, capture_output=True,
                                  timeout=timeout, env=ENV)
        except subprocess.TimeoutExpired:
            failures.append(f"{flags}: no answer within {timeout}s (a hang)")
            return None, [], ""
    finally:
        shutil.rmtree(data, ignore_errors=True)
    if done.returncode < 0:
        failures.append(f"{flags}: killed by signal {-done.returncode}: {done.stderr.decode(errors='replace')[-600:]}")
    answers = []
    for line in done.stdout.decode("utf-8", "replace").splitlines():
        try:
            answers.append(json.loads(line))
        except json.JSONDecodeError:
            failures.append(f"{flags}: an answer that is not JSON: {line[:200]}")
    return done.returncode, answers, done.stderr.decode("utf-8", "replace")


def flag_cases():
    # Each wrong value is refused before the game starts, with the flag named and exit code 2.
    cases = [
        (["--stage", "0"], "--stage"),
        (["--stage", "-3"], "--stage"),
        (["--stage", "abc"], "--stage"),
        (["--stage", "99999999999999999999"], "--stage"),
        (["--stage", "1.5"], "--stage"),
        (["--stage"], "--stage"),
        (["--window", "10x10"], "--window"),
        (["--window", "540"], "--window"),
        (["--window", "540x"], "--window"),
        (["--window", "x960"], "--window"),
        (["--window", "-540x960"], "--window"),
        (["--window", "99999999999x960"], "--window"),
        (["--window", "540x960x3"], "--window"),
        (["--seed", "abc"], "--seed"),
        (["--seed", "-1"], "--seed"),
        (["--seed", "99999999999999999999999"], "--seed"),
        (["--no-such-flag"], "no-such-flag"),
        (["--data-dir"], "--data-dir"),
        (["--levels"], "--levels"),
        (["stray-argument"], "stray-argument"),
    ]
    for flags, named in cases:
        code, answers, err = run(flags)
        if code != 2 or named not in err or answers:
            failures.append(f"flags {flags}: exit {code}, answers {len(answers)}, stderr {err[-300:]!r}")


def levels_folder(files):
    folder = tempfile.mkdtemp(prefix="ck-levels-")
    for name, content in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(content)
    return folder


def stage_case(name, folder, stage, expect_error):
    """Opens a stage of a level folder; a bad one must show a message, a good one the board."""
    code, answers, err = run(["--levels", folder, "--stage", str(stage)], stdin=b"wait 2\nstate\nquit\n")
    if code is None:
        return
    state = answers[1] if len(answers) > 1 else {}
    if code != 0 or len(answers) != 3:
        failures.append(f"{name}: exit {code}, {len(answers)} answers: {err[-500:]}")
    elif expect_error and state.get("board") is not None:
        failures.append(f"{name}: a board was shown for a bad file: {state.get('board')}")
    elif expect_error and not (state.get("log") or err.strip()):
        failures.append(f"{name}: no message said what was wrong")
    elif not expect_error and state.get("board") is None:
        failures.append(f"{name}: the good stage did not open: {state.get('log')} {err[-300:]}")


def level_cases():
    good = open(os.path.join(SOURCE, "assets/mapdata/mapdata1"), "rb").read()
    # Files 1, 2 and 4: the hole is stage 3, the stages around it still play.
    folder = levels_folder({"mapdata1": good, "mapdata2": good, "mapdata4": good})
    stage_case("missing file in the middle", folder, 3, True)
    stage_case("stage after the hole", folder, 4, False)
    stage_case("stage past the last file", folder, 9, True)
    shutil.rmtree(folder)

    folder = levels_folder({
        "mapdata1": b'{"map": ["#####", "#\xff@$.#", "#####"], "solution": "r\xfe"}',
        "mapdata2": b"\xff\xfe\x00\x01" * 1000,
        "mapdata3": b'{"map": ["' + b"#" * (8 << 20) + b'"], "solution": ""}',
        "mapdata4": b'{"map": [' + b'"#@$.#", ' * (2 << 20) + b'"#"]}',
        "mapdata5": b"[" * 200000 + b"]" * 200000,
        "mapdata6": b"",
    })
    stage_case("non-UTF-8 grid", folder, 1, True)
    stage_case("binary file", folder, 2, True)
    stage_case("8 MiB row", folder, 3, True)
    stage_case("4 million rows", folder, 4, True)
    stage_case("deep nesting", folder, 5, True)
    stage_case("empty file", folder, 6, True)
    shutil.rmtree(folder)

    code, answers, err = run(["--levels", "/no/such/folder", "--stage", "1"], stdin=b"wait 2\nstate\nquit\n")
    if code not in (1, 2) or "/no/such/folder" not in err:
        failures.append(f"missing levels folder: exit {code}: {err[-300:]}")

    folder = levels_folder({"notes.txt": b"no levels here"})
    code, answers, err = run(["--levels", folder], stdin=b"state\nquit\n")
    if code not in (1, 2) or "no level file" not in err:
        failures.append(f"levels folder without level files: exit {code}: {err[-300:]}")
    shutil.rmtree(folder)


def console_cases():
    # 100 MiB on one line, then a normal command: the long line answers ok:false, memory stays bounded.
    # RUSAGE_CHILDREN reports the largest child so far: this runs first, after one plain game.
    run([])
    baseline_mib = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024
    with tempfile.TemporaryFile() as stdin:
        chunk = b"x" * (1 << 20)
        stdin.write(b"tap ")
        for _ in range(100):
            stdin.write(chunk)
        stdin.write(b"\nstate\n" + b"\xff\xfe bad bytes \x00 here\n" + b"quit\n")
        stdin.seek(0)
        code, answers, err = run([], stdin=stdin, timeout=120)
        peak_mib = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024
    if code != 0 or len(answers) != 4:
        failures.append(f"100 MiB line: exit {code}, {len(answers)} answers: {err[-300:]}")
    else:
        if answers[0].get("ok") is not False or "longer than" not in answers[0].get("error", ""):
            failures.append(f"100 MiB line: answered {str(answers[0])[:200]}")
        if answers[1].get("ok") is not True:
            failures.append(f"the line after 100 MiB: {str(answers[1])[:200]}")
        if answers[2].get("ok") is not False:
            failures.append(f"a line of bad bytes: {str(answers[2])[:200]}")
    # The line is kept to 1 MiB: the game grows by a few MiB at most, never by the line's size.
    if peak_mib > baseline_mib + 32:
        failures.append(f"100 MiB line: the game peaked at {peak_mib:.0f} MiB, {baseline_mib:.0f} MiB without it")


if __name__ == "__main__":
    console_cases()
    flag_cases()
    level_cases()
    if failures:
        print("\n".join(failures))
        sys.exit(1)
    print("every bad input was refused cleanly")
