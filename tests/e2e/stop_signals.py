#!/usr/bin/env python3
"""SIGTERM and SIGINT end the game cleanly in every mode, and a quit is quick.

  stop_signals.py GAME

Each case brings the game to a state (a console waiting for its next line, one running a long
`wait`, one whose input never ends, a window, a pack being solved in the background), sends the
signal and checks that the game is gone within 1 s with exit code 128 + the signal, and that the
database passes its check and holds the value written before the signal. The console's value is
written with no frame after it, so only the stop's own commit can save it. A `quit` while the
pack's solver works must end the game within 0.5 s.
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

from saved_progress import saved_value

ENV = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
GAME = sys.argv[1]
STOP_LIMIT = 1.0
QUIT_LIMIT = 0.5
failures = []

# The solver gives up on this after its state budget (about a second); ten of them keep it busy.
BUSY_LEVEL = """##########
#        #
# $ $ $  #
#  $ $ $ #
#   @    #
# . . .  #
#  . . . #
#        #
##########
"""


class Game:
    def __init__(self, flags, data, stdin=subprocess.PIPE):
        self.proc = subprocess.Popen([GAME, "--data-dir", data] + flags, stdin=stdin, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, env=ENV)
        self.err = []
        self.first_frame = threading.Event()
        threading.Thread(target=self._read_err, daemon=True).start()

    def _read_err(self):
        for line in self.proc.stderr:
            self.err.append(line.decode("utf-8", "replace"))
            if b"first frame presented" in line:
                self.first_frame.set()

    def ask(self, line):
        self.proc.stdin.write((line + "\n").encode())
        self.proc.stdin.flush()
        return self.proc.stdout.readline()

    def end_within(self, limit):
        """Seconds until the process was gone, or None (then it is killed)."""
        started = time.monotonic()
        try:
            self.proc.wait(timeout=limit)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            return None
        return time.monotonic() - started


def feed_endlessly(proc, first):
    """Writes `first`, then zero bytes until the game stops reading."""
    try:
        proc.stdin.write(first)
        proc.stdin.flush()
        while True:
            proc.stdin.write(b"\0" * 65536)
    except (BrokenPipeError, OSError, ValueError):
        pass


def idle(game):
    game.ask("set-pref _gold 701")


def busy(game):
    game.ask("set-pref _gold 702")
    # The answer comes only once the wait is over: it is under way when the signal arrives.
    game.proc.stdin.write(b"wait 36000\n")
    game.proc.stdin.flush()
    time.sleep(0.3)


def endless(game):
    threading.Thread(target=feed_endlessly, args=(game.proc, b"set-pref _gold 703\n"), daemon=True).start()
    game.proc.stdout.readline()
    time.sleep(0.3)


def window(game):
    if not game.first_frame.wait(20):
        failures.append("window: no first frame within 20 s")


def dev_zero(game):
    time.sleep(1.0)


def solving(game):
    game.ask("set-pref _gold 705")
    game.ask("wait 1")


def signal_cases(pack):
    cases = [
        # name, flags, stdin, bring it there, value written before the signal (None: seeded)
        ("idle console", ["--headless"], subprocess.PIPE, idle, 701),
        ("console in a long wait", ["--headless"], subprocess.PIPE, busy, 702),
        ("console on endless input", ["--headless"], subprocess.PIPE, endless, 703),
        ("console on /dev/zero", ["--headless"], "/dev/zero", dev_zero, None),
        ("window", ["--mute", "--stage", "2"], subprocess.DEVNULL, window, None),
        ("window with sound", [], subprocess.DEVNULL, window, None),
        ("console while a pack is solved", ["--headless", "--levels", pack], subprocess.PIPE, solving, 705),
    ]
    for name, flags, stdin, bring, value in cases:
        for sig in (signal.SIGTERM, signal.SIGINT):
            data = tempfile.mkdtemp(prefix="ck-stop-")
            try:
                seeded = Game(["--headless"], data)
                seeded.ask("set-pref _gold 4321")
                seeded.ask("quit")
                seeded.proc.wait(timeout=30)
                source = open(stdin, "rb") if isinstance(stdin, str) else stdin
                game = Game(flags, data, source)
                bring(game)
                game.proc.send_signal(sig)
                took = game.end_within(STOP_LIMIT + 4)
                label = f"{name}, {sig.name}"
                if took is None:
                    failures.append(f"{label}: still running {STOP_LIMIT + 4:.0f} s after the signal")
                    continue
                if took > STOP_LIMIT:
                    failures.append(f"{label}: took {took:.2f} s to end")
                if game.proc.returncode != 128 + sig:
                    failures.append(f"{label}: exit code {game.proc.returncode}, wanted {128 + sig}: "
                                    f"{''.join(game.err)[-600:]}")
                check, gold = saved_value(data, "_gold")
                want = 4321 if value is None else value
                if check != "ok" or gold != want:
                    failures.append(f"{label}: database check {check}, _gold {gold}, wanted {want}")
                print(f"{label}: ended in {took:.3f} s")
            finally:
                shutil.rmtree(data, ignore_errors=True)


def quit_case(pack):
    data = tempfile.mkdtemp(prefix="ck-quit-")
    try:
        game = Game(["--headless", "--levels", pack], data)
        game.ask("wait 1")
        started = time.monotonic()
        game.proc.stdin.write(b"quit\n")
        game.proc.stdin.flush()
        took = game.end_within(QUIT_LIMIT + 10)
        if took is None or time.monotonic() - started > QUIT_LIMIT:
            failures.append(f"quit while a pack is solved: took {time.monotonic() - started:.2f} s")
        elif game.proc.returncode != 0:
            failures.append(f"quit while a pack is solved: exit code {game.proc.returncode}")
        print(f"quit while a pack is solved: ended in {time.monotonic() - started:.3f} s")
    finally:
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    folder = tempfile.mkdtemp(prefix="ck-stop-pack-")
    try:
        pack = os.path.join(folder, "busy.xsb")
        with open(pack, "w") as f:
            f.write("".join(f"Title: Busy {i + 1}\n{BUSY_LEVEL}\n" for i in range(10)))
        signal_cases(pack)
        quit_case(pack)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    if failures:
        print("\n".join(failures))
        sys.exit(1)
    print("every stop and quit ended the game in time with its progress saved")
