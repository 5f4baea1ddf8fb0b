#!/usr/bin/env python3
"""Saved progress survives the game being killed, and a store it cannot use is reported, never lost.

  crash_safety.py GAME [ROUNDS] [SEED]

Kill rounds: the headless game plays the shipped stages in order on one data folder with their
solutions and is killed with SIGKILL at a random moment. A stage counts as reported completed once the
console answered the move that completed it and one further tick (progress commits at the end of each
frame). After every kill the database must pass PRAGMA integrity_check and hold every reported stage
with three stars and the solution's move count as its best.

Then the store's failure cases: locked by another process, read-only, on a full disk, replaced by
garbage. Each must start, say why progress is not saved (or that the damaged file was moved), exit 0,
and keep the original bytes.
"""
import os
import random
import resource
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

SOURCE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "../.."))
ENV = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
failures = []
STAGES = 1000  # shipped stage files, assets/mapdata/mapdata1 ... mapdata1000


def solution(stage_number):
    import json
    with open(os.path.join(SOURCE, "assets/mapdata", f"mapdata{stage_number}"), encoding="utf-8") as f:
        return json.load(f)["solution"].lower()


class Game:
    """One headless run, spoken to a line at a time."""

    def __init__(self, game, data, stage, extra_env=None, preexec=None):
        self.proc = subprocess.Popen(
            [game, "--headless", "--data-dir", data, "--stage", str(stage)],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
            env=dict(ENV, **(extra_env or {})), preexec_fn=preexec)

    def ask(self, line):
        """The answer as a dict, or None once the game is gone."""
        import json
        try:
            self.proc.stdin.write((line + "\n").encode())
            self.proc.stdin.flush()
        except (BrokenPipeError, OSError):
            return None
        answer = self.proc.stdout.readline()
        # A kill can land while a long answer is being written: the cut line is the game gone.
        if not answer.endswith(b"\n"):
            return None
        return json.loads(answer)

    def finish(self, timeout=30):
        out, err = self.proc.communicate(timeout=timeout)
        return self.proc.returncode, err.decode("utf-8", "replace")


def read_progress(db):
    connection = sqlite3.connect(db)
    try:
        check = connection.execute("PRAGMA integrity_check").fetchone()[0]
        # A kill while the very first start creates the file can leave it without the table yet:
        # nothing was saved then, and the next start creates the table.
        has_table = connection.execute(
            "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'").fetchone() is not None
        values = dict(connection.execute("SELECT key, value FROM prefs")) if has_table else {}
    finally:
        connection.close()
    return check, values


def kill_rounds(game, rounds, seed):
    rng = random.Random(seed)
    data = tempfile.mkdtemp(prefix="ck-crash-")
    db = os.path.join(data, "progress.db")
    reported = {}  # 0-based stage index -> (stars, best moves)
    interrupted = 0
    try:
        for round_number in range(rounds):
            stage = len(reported)
            if stage >= STAGES:
                break
            g = Game(game, data, stage + 1)
            delay = rng.uniform(0.0, 1.0)
            killer = threading.Timer(delay, g.proc.kill)
            killer.start()
            try:
                if g.ask("wait 1") is not None:
                    while True:
                        letters = solution(stage + 1)
                        moved = g.ask("move " + letters)
                        if moved is None:
                            break
                        if not moved.get("ok"):
                            failures.append(f"round {round_number}: stage {stage + 1} move answered {moved}")
                            break
                        # A reward panel that opens over the board takes some of the taps; that
                        # stage is simply not reported.
                        if moved.get("moves") != len(letters):
                            interrupted += 1
                            break
                        if g.ask("tick") is None:
                            break
                        reported[stage] = (3, len(letters))
                        if g.ask("wait 3") is None or g.ask("tap btNext") is None or g.ask("wait 2") is None:
                            break
                        state = g.ask("state")
                        if state is None:
                            break
                        # A reward panel may cover the next button; the next round opens that stage.
                        if state.get("stage") != stage + 1 or stage + 2 > STAGES:
                            break
                        stage += 1
            finally:
                killer.join()
                g.proc.kill()
                g.proc.wait()
            if not os.path.exists(db):
                if reported:
                    failures.append(f"round {round_number}: no database after reported stages")
                continue
            check, values = read_progress(db)
            if check != "ok":
                failures.append(f"round {round_number} (kill after {delay:.2f}s): integrity_check says {check}")
            for index, (stars, best) in reported.items():
                got = (values.get(f"_starInStage{index}"), values.get(f"_bestMoveInStage{index}"))
                if got != (stars, best):
                    failures.append(f"round {round_number} (kill after {delay:.2f}s): stage {index + 1} "
                                    f"reported ({stars} stars, {best} moves), saved {got}")
        print(f"{rounds} kill rounds (seed {seed}): {len(reported)} stages reported completed and kept"
              f" ({interrupted} plays cut short by a panel)")
        if not reported:
            failures.append("no stage was ever completed before a kill: the rounds tested nothing")
    finally:
        shutil.rmtree(data, ignore_errors=True)


def seeded_folder():
    """A data folder holding a real progress database with one saved value."""
    data = tempfile.mkdtemp(prefix="ck-store-")
    g = Game(GAME, data, 1)
    g.ask("set-pref _gold 4321")
    g.ask("quit")
    code, err = g.finish()
    if code != 0:
        failures.append(f"seeding a data folder: exit {code}: {err[-500:]}")
    return data


def run_case(name, data, expect, preexec=None):
    """Starts the game on `data`, checks it runs, exits 0 and says something containing one of `expect`."""
    g = Game(GAME, data, 1, preexec=preexec)
    state = g.ask("state")
    g.ask("set-pref _gold 1")
    g.ask("tick")
    g.ask("quit")
    code, err = g.finish()
    said = err + " ".join((state or {}).get("log", []) if isinstance((state or {}).get("log"), list) else [])
    if state is None or code != 0:
        failures.append(f"{name}: exit {code}, state {state}: {err[-800:]}")
    elif not any(e.lower() in said.lower() for e in expect):
        failures.append(f"{name}: no message containing {expect!r}; stderr: {err[-800:]}; log: {state.get('log')}")
    return said


def gold_in(db):
    connection = sqlite3.connect(f"file:{db}?immutable=1", uri=True)
    try:
        return connection.execute("SELECT value FROM prefs WHERE key='_gold'").fetchone()[0]
    finally:
        connection.close()


def store_cases():
    # Locked: another process holds an exclusive lock for longer than the game waits.
    data = seeded_folder()
    db = os.path.join(data, "progress.db")
    holder = sqlite3.connect(db, timeout=0, isolation_level=None)
    holder.execute("BEGIN EXCLUSIVE")
    run_case("locked", data, ["will not be saved", "progress not saved"])
    holder.execute("ROLLBACK")
    holder.close()
    if gold_in(db) != 4321:
        failures.append("locked: the saved value changed")
    shutil.rmtree(data, ignore_errors=True)

    # Read-only file (root ignores file modes, so the check is skipped there).
    data = seeded_folder()
    db = os.path.join(data, "progress.db")
    if os.geteuid() == 0:
        # Root ignores file modes; a file system mounted read-only stops it too.
        ro = tempfile.mkdtemp(prefix="ck-ro-")
        if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=1m", "tmpfs", ro], capture_output=True).returncode:
            print("read-only: skipped, root may write any file and no file system can be mounted read-only here")
        else:
            try:
                shutil.copy(db, os.path.join(ro, "progress.db"))
                subprocess.run(["mount", "-o", "remount,ro", ro], check=True)
                run_case("read-only file system", ro, ["read-only"])
                if gold_in(os.path.join(ro, "progress.db")) != 4321:
                    failures.append("read-only: the saved value changed")
            finally:
                subprocess.run(["umount", ro])
                shutil.rmtree(ro, ignore_errors=True)
    else:
        os.chmod(db, 0o444)
        run_case("read-only", data, ["read-only"])
        os.chmod(db, 0o644)
        if gold_in(db) != 4321:
            failures.append("read-only: the saved value changed")
    shutil.rmtree(data, ignore_errors=True)

    # Full disk: a small tmpfs when this process may mount one, else a file-size limit.
    data = tempfile.mkdtemp(prefix="ck-full-")
    # CK_CRASH_NO_MOUNT=1 takes the fallback path even where mounting works.
    mounted = not os.environ.get("CK_CRASH_NO_MOUNT") and subprocess.run(
        ["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", data], capture_output=True).returncode == 0
    try:
        if mounted:
            g = Game(GAME, data, 1)
            g.ask("set-pref _gold 4321")
            g.ask("quit")
            g.finish()
            try:
                with open(os.path.join(data, "filler"), "wb", buffering=0) as filler:
                    while True:
                        filler.write(b"\0" * 4096)
            except OSError:
                pass
            g = Game(GAME, data, 1)
            g.ask("wait 1")
            for i in range(200):
                g.ask(f"set-pref _bulk{i:03d}{'x' * 200} {i}")
            answer = g.ask("quit")
            code, err = g.finish()
            if code != 0:
                failures.append(f"full disk: exit {code}: {err[-800:]}")
            elif answer is None or (answer.get("ok") and "not saved" not in err):
                failures.append(f"full disk: a failed save was not reported: {answer}; {err[-400:]}")
            print("full disk: tmpfs of 64 KiB")
        else:
            # RLIMIT_FSIZE makes writes past the limit fail with EFBIG (SIGXFSZ is ignored).
            def limit():
                import signal
                signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
                resource.setrlimit(resource.RLIMIT_FSIZE, (65536, 65536))
            g = Game(GAME, data, 1, preexec=limit)
            g.ask("wait 1")
            for i in range(200):
                g.ask(f"set-pref _bulk{i:03d}{'x' * 200} {i}")
            answer = g.ask("quit")
            code, err = g.finish()
            if code != 0:
                failures.append(f"full disk (file-size limit): exit {code}: {err[-800:]}")
            elif answer is None or (answer.get("ok") and "not saved" not in err and "not be saved" not in err):
                failures.append(f"full disk (file-size limit): a failed save was not reported: {answer}; {err[-400:]}")
            print("full disk: no tmpfs here, simulated with a file-size limit of 64 KiB")
    finally:
        if mounted:
            subprocess.run(["umount", data])
        shutil.rmtree(data, ignore_errors=True)

    # Garbage: the file is kept beside a fresh database.
    data = tempfile.mkdtemp(prefix="ck-garbage-")
    db = os.path.join(data, "progress.db")
    garbage = os.urandom(5000)
    with open(db, "wb") as f:
        f.write(garbage)
    run_case("garbage", data, ["moved to"])
    kept = [n for n in os.listdir(data) if n != "progress.db" and not n.startswith("progress.db-")]
    if not any(open(os.path.join(data, n), "rb").read() == garbage for n in kept):
        failures.append(f"garbage: the damaged bytes were not kept beside the new file ({os.listdir(data)})")
    check, _ = read_progress(db)
    if check != "ok":
        failures.append(f"garbage: the fresh database fails its check: {check}")
    shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    GAME = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else int(os.environ.get("CK_CRASH_SEED", "11"))
    started = time.monotonic()
    kill_rounds(GAME, rounds, seed)
    store_cases()
    if failures:
        print("\n".join(failures))
        sys.exit(1)
    print(f"all crash-safety checks passed in {time.monotonic() - started:.1f}s")
