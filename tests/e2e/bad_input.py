#!/usr/bin/env python3
"""Bad input everywhere: wrong flag values, level folders with holes, non-UTF-8 and huge level files,
broken .xsb packs, console lines of megabytes, screenshots that cannot be written. Each must give a
clear message and never a crash or a hang.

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


def run(flags, stdin=b"state\nquit\n", timeout=60, env=None):
    """(exit code, answers, stderr); a signal or a hang is recorded as a failure."""
    data = tempfile.mkdtemp(prefix="ck-bad-")
    try:
        if "--data-dir" not in flags:
            flags = ["--data-dir", data] + flags
        try:
            done = subprocess.run([GAME, "--headless"] + flags, input=stdin if isinstance(stdin, bytes) else None,
                                  stdin=None if isinstance(stdin, bytes) else stdin, capture_output=True,
                                  timeout=timeout, env=dict(ENV, **(env or {})))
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
        (["--stage", "1001"], "--stage"),  # past the last shipped stage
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
    code, answers, err = run(["--levels", folder, "--stage", "9"])
    if code != 2 or "--stage" not in err or answers:
        failures.append(f"stage past the last file: exit {code}, answers {len(answers)}, stderr {err[-300:]!r}")
    shutil.rmtree(folder)

    # Stages that can never be finished are refused as broken ones are; the good one still plays.
    folder = levels_folder({
        "mapdata1": b'{"map": ["#####", "#@ .#", "#####"]}',
        "mapdata2": b'{"map": ["#####", "#@$ #", "#####"]}',
        "mapdata3": b'{"map": ["######", "#@$..#", "######"]}',
        "mapdata4": b'{"map": ["#####", "#@$.#", "#####"], "solution": null}',
    })
    stage_case("no box", folder, 1, True)
    stage_case("no goal", folder, 2, True)
    stage_case("more goals than boxes", folder, 3, True)
    stage_case("null solution", folder, 4, False)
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


def pack(files):
    """A folder of .xsb files (name: bytes)."""
    return levels_folder(files)


def pack_cases():
    good = b"#####\n#@$.#\n#####\n"
    # A broken solution costs its level the solution only: the pack plays, the reason is on stderr.
    deep = b"Title: Deep\n" + good + b"Solution: " + b"(" * 60000 + b"R" + b")" * 60000 + b"\n\n"
    folder = pack({"a.xsb": deep + b"Title: Bad letters\n" + good + b"Solution: R)x\n"})
    code, answers, err = run(["--levels", folder, "--stage", "2"], stdin=b"wait 1\nstate\nquit\n")
    board = answers[1].get("board") if len(answers) > 1 else None
    if code != 0 or board != ["#####", "#@$.#", "#####"]:
        failures.append(f"pack with bad solutions: exit {code}, board {board}: {err[-500:]}")
    elif "Deep" not in err or "Bad letters" not in err or "nest" not in err:
        failures.append(f"pack with bad solutions: the reasons were not printed: {err[-500:]}")
    shutil.rmtree(folder)

    # Nothing playable: the game stops, and says why for each level.
    folder = pack({"a.xsb": b"Title: Keeperless\n#####\n# $.#\n#####\n"})
    code, answers, err = run(["--levels", folder])
    if code != 1 or "no playable level" not in err or "Keeperless" not in err or "no character" not in err:
        failures.append(f"pack without a playable level: exit {code}: {err[-500:]}")
    shutil.rmtree(folder)

    # Latin-1 titles and file names, a byte-order mark and counted rows.
    folder = pack({b"caf\xe9.xsb".decode("latin-1"): b"\xef\xbb\xbf5#\n#@$.#\n5#\nTitle: Cr\xe8me\n"})
    os.rename(os.path.join(folder, "caf\xe9.xsb"), os.path.join(os.fsencode(folder), b"caf\xe9.xsb"))
    code, answers, err = run(["--levels", folder, "--stage", "1"],
                             stdin=b"wait 1\nstate\nfind stageTitle\nquit\n")
    board = answers[1].get("board") if len(answers) > 1 else None
    title = answers[2].get("text") if len(answers) > 2 else None
    if code != 0 or board != ["#####", "#@$.#", "#####"] or title != "Cr\u00e8me":
        failures.append(f"Latin-1 pack: exit {code}, board {board}, title {title!r}: {err[-500:]}")
    shutil.rmtree(folder)

    # --stage past a pack's last level is a usage error.
    folder = pack({"a.xsb": good})
    code, answers, err = run(["--levels", folder, "--stage", "2"])
    if code != 2 or "--stage" not in err or answers:
        failures.append(f"stage past a pack's last level: exit {code}, answers {len(answers)}: {err[-300:]}")

    # A data folder that cannot be written: the pack's levels go to a temporary folder, gone after exit.
    temporary = tempfile.mkdtemp(prefix="ck-tmp-")
    blocker = os.path.join(temporary, "a-file")
    open(blocker, "w").close()
    code, answers, err = run(["--levels", folder, "--data-dir", os.path.join(blocker, "data")],
                             stdin=b"tick\nstate\nquit\n", env={"TMPDIR": temporary})
    left = [name for name in os.listdir(temporary) if name != "a-file"]
    if code != 0 or left:
        failures.append(f"unwritable data folder: exit {code}, left behind in the temporary folder: {left}: "
                        f"{err[-300:]}")
    shutil.rmtree(temporary)
    shutil.rmtree(folder)


def screenshot_cases():
    # A screenshot that is not written answers ok:false and leaves no file behind; one that is, ok:true.
    folder = tempfile.mkdtemp(prefix="ck-shots-")
    shot = os.path.join(folder, "shot.png")
    code, answers, err = run([], stdin=f"tick\nscreenshot /dev/full\nscreenshot {folder}/none/x.png\n"
                                       f"screenshot {shot}\nquit\n".encode())
    if code != 0 or len(answers) != 5:
        failures.append(f"screenshots: exit {code}, {len(answers)} answers: {err[-300:]}")
    else:
        for answer, where in ((answers[1], "/dev/full"), (answers[2], "a missing folder")):
            if answer.get("ok") is not False or not answer.get("error"):
                failures.append(f"screenshot to {where}: answered {answer}")
        if answers[3].get("ok") is not True or not os.path.getsize(shot):
            failures.append(f"screenshot to a good path: answered {answers[3]}")
        if os.listdir(folder) != ["shot.png"]:
            failures.append(f"screenshots left {os.listdir(folder)}")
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
    pack_cases()
    screenshot_cases()
    if failures:
        print("\n".join(failures))
        sys.exit(1)
    print("every bad input was refused cleanly")
