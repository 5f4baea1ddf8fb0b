#!/usr/bin/env python3
"""Runs a console script against the headless game and checks the answers.

Script format, one item a line:
  COMMAND                 sent to the game; its answer becomes "the answer"
  ? PATH OP VALUE         checks the answer: PATH is dotted (items.boom, log.0), OP one of
                          == != >= <= > < contains, VALUE is JSON (a bare word is a string)
  @ FLAGS                 extra command-line flags, before the first command
  paste                   the lines after it, up to a blank line, are sent as they are (the text
                          pasted), then the blank line
  # ...                   a comment
Every answer must be one JSON object on one line. The game must exit 0 after the script.
"""
import json
import os
import subprocess
import sys
import tempfile


def lookup(answer, path):
    value = answer
    for part in path.split("."):
        if isinstance(value, list):
            value = value[int(part)]
        elif isinstance(value, dict) and part in value:
            value = value[part]
        else:
            raise KeyError(path)
    return value


def parse_value(text):
    try:
        return json.loads(text)
    except json.JSONDecodeError:
        return text


def check(answer, expectation):
    path, op, raw = (expectation.split(None, 2) + ["", ""])[:3]
    expected = parse_value(raw)
    actual = lookup(answer, path)
    ops = {
        "==": lambda a, b: a == b,
        "!=": lambda a, b: a != b,
        ">=": lambda a, b: a >= b,
        "<=": lambda a, b: a <= b,
        ">": lambda a, b: a > b,
        "<": lambda a, b: a < b,
        "contains": lambda a, b: b in a,
    }
    if op not in ops:
        raise ValueError(f"unknown operator {op!r}")
    if not ops[op](actual, expected):
        raise AssertionError(f"{path} {op} {raw}: got {json.dumps(actual)}")


def main():
    game, script = sys.argv[1], sys.argv[2]
    lines = [l.rstrip("\n") for l in open(script, encoding="utf-8")]
    flags, steps = [], []
    body = None  # the text of a paste being read
    for number, line in enumerate(lines, 1):
        stripped = line.strip()
        if body is not None:
            if stripped:
                body.append(line)
                continue
            steps[-1] = (steps[-1][0], "\n".join(["paste"] + body) + "\n", steps[-1][2])
            body = None
            continue
        if not stripped or stripped.startswith("#"):
            continue
        if stripped.startswith("@"):
            flags += stripped[1:].split()
        elif stripped.startswith("?"):
            if not steps:
                sys.exit(f"{script}:{number}: expectation before any command")
            steps[-1][2].append((number, stripped[1:].strip()))
        else:
            steps.append((number, stripped, []))
            if stripped == "paste":
                body = []
    if body is not None:
        steps[-1] = (steps[-1][0], "\n".join(["paste"] + body) + "\n", steps[-1][2])
    with tempfile.TemporaryDirectory() as data:
        flags = [f.replace("$DATA", data).replace("$SOURCE", os.path.dirname(os.path.abspath(__file__)) + "/../..") for f in flags]
        if "--data-dir" not in flags:
            flags += ["--data-dir", data]
        steps = [(n, c.replace("$DATA", data), e) for n, c, e in steps]
        commands = "".join(s[1] + "\n" for s in steps)
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        run = subprocess.run([game, "--headless"] + flags, input=commands.encode(), capture_output=True,
                             timeout=600, env=env)
    answers = run.stdout.decode("utf-8", "replace").splitlines()
    failures = []
    if len(answers) != len(steps):
        failures.append(f"{len(steps)} commands but {len(answers)} answer lines")
    for (number, command, expectations), line in zip(steps, answers):
        try:
            answer = json.loads(line)
        except json.JSONDecodeError:
            failures.append(f"line {number} ({command}): not JSON: {line[:200]}")
            continue
        if not isinstance(answer, dict) or "ok" not in answer:
            failures.append(f"line {number} ({command}): answer without ok: {line[:200]}")
        for exp_number, expectation in expectations:
            try:
                check(answer, expectation)
            except (AssertionError, KeyError, IndexError, ValueError) as error:
                failures.append(f"line {exp_number} ({command}): {error}")
    if run.returncode != 0:
        failures.append(f"exit code {run.returncode}")
    if failures:
        print("\n".join(failures))
        print("--- stderr ---")
        print(run.stderr.decode("utf-8", "replace")[-4000:])
        sys.exit(1)
    print(f"{len(steps)} commands, all answers as expected")


if __name__ == "__main__":
    main()
