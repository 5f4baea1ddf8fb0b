#!/usr/bin/env python3
"""Two games on one data folder: the second one says that it will not save, and changes nothing.

  shared_data_folder.py GAME

Progress: the first game holds the folder; a second one started beside it reports on stderr and on
screen that progress will not be saved, and its writes never reach the file, so the first game's
later writes are the ones kept. Once the first game is gone the folder is free again.

Packs: a second game playing another pack leaves the first game's pack files in place.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from saved_progress import saved_value

ENV = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
GAME = sys.argv[1]
NOT_SAVED = "will not be saved"
failures = []


class Game:
    def __init__(self, data, *flags):
        self.proc = subprocess.Popen([GAME, "--headless", "--data-dir", data] + list(flags),
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                     env=ENV)

    def ask(self, line):
        self.proc.stdin.write((line + "\n").encode())
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline()
        return json.loads(answer) if answer else None

    def quit(self):
        self.ask("quit")
        _, err = self.proc.communicate(timeout=30)
        if self.proc.returncode != 0:
            failures.append(f"exit code {self.proc.returncode}: {err.decode(errors='replace')[-400:]}")
        return err.decode("utf-8", "replace")


def gold(data):
    return saved_value(data, "_gold")[1]


def notice_on_screen(game):
    answer = game.ask("find playerNoticeText")
    detail = game.ask("find playerNoticeDetail")
    words = " ".join(str((a or {}).get("text")) for a in (answer, detail))
    return bool(answer and answer.get("active")) and "saved" in words


def progress_case():
    data = tempfile.mkdtemp(prefix="ck-shared-")
    try:
        first = Game(data)
        first.ask("set-pref _gold 111")
        first.ask("tick")
        if notice_on_screen(first):
            failures.append("first game: told that progress will not be saved")

        second = Game(data)
        second.ask("tick")
        if not notice_on_screen(second):
            failures.append("second game: no notice on screen that progress will not be saved")
        second.ask("set-pref _gold 999")
        second.ask("tick")
        said = second.quit()
        if NOT_SAVED not in said:
            failures.append(f"second game: stderr does not say '{NOT_SAVED}': {said[-400:]}")

        if gold(data) != 111:
            failures.append(f"the second game's write reached the file: _gold {gold(data)}")
        answer = first.ask("pref _gold")
        if (answer or {}).get("value") != 111:
            failures.append(f"first game: _gold reads {answer}")
        first.ask("set-pref _gold 222")
        first.ask("tick")
        first.quit()
        if gold(data) != 222:
            failures.append(f"the first game's last write is not kept: _gold {gold(data)}")

        third = Game(data)
        third.ask("tick")
        if notice_on_screen(third):
            failures.append("a game started after the first ended: told that progress will not be saved")
        said = third.quit()
        if NOT_SAVED in said:
            failures.append(f"a game started after the first ended: {said[-400:]}")
    finally:
        shutil.rmtree(data, ignore_errors=True)


def write_pack(folder, name, rows):
    path = os.path.join(folder, name)
    with open(path, "w") as f:
        f.write(f"Title: {name}\n" + "\n".join(rows) + "\n")
    return path


def pack_files(data):
    """Each pack folder's level files and their bytes. A file being written is a ".part-PID" beside
    its name until it is renamed over it: such a half-written file is not the pack's, and it may be
    gone between listing and reading."""
    packs = os.path.join(data, "pack-levels")
    found = {}
    for pack in sorted(os.listdir(packs)) if os.path.isdir(packs) else []:
        for name in os.listdir(os.path.join(packs, pack)):
            if ".part-" in name:
                continue
            try:
                with open(os.path.join(packs, pack, name), "rb") as f:
                    found[(pack, name)] = f.read()
            except FileNotFoundError:
                continue
    return found


def solved_pack_files(data, seconds=20):
    """The pack files once the first game's background solver has written its solutions into them:
    a snapshot taken before that would see the first game's own write as the second game's."""
    deadline = time.monotonic() + seconds
    found = pack_files(data)
    # An unsolved level is written with an empty solution first.
    solved = re.compile(rb'"solution":"[^"]')
    while time.monotonic() < deadline and not (found and all(solved.search(f) for f in found.values())):
        time.sleep(0.05)
        found = pack_files(data)
    return found


def pack_case():
    data = tempfile.mkdtemp(prefix="ck-shared-packs-")
    levels = tempfile.mkdtemp(prefix="ck-shared-xsb-")
    try:
        mine = write_pack(levels, "mine.xsb", ["#####", "#@$.#", "#####"])
        other = write_pack(levels, "other.xsb", ["######", "#@$ .#", "######"])
        first = Game(data, "--levels", mine, "--stage", "1")
        first.ask("wait 1")
        before = solved_pack_files(data)
        if not before:
            failures.append("packs: the first game wrote no pack files into its data folder")

        second = Game(data, "--levels", other, "--stage", "1")
        second.ask("wait 1")
        state = second.ask("state")
        if not (state or {}).get("board"):
            failures.append(f"packs: the second game does not play its pack: {state}")
        second.quit()

        if pack_files(data) != before:
            failures.append(f"packs: the second game changed the first game's pack files: "
                            f"{sorted(before)} became {sorted(pack_files(data))}")
        moved = first.ask("move r")
        if (moved or {}).get("moves") != 1:
            failures.append(f"packs: the first game cannot play on: {moved}")
        first.quit()
    finally:
        shutil.rmtree(data, ignore_errors=True)
        shutil.rmtree(levels, ignore_errors=True)


if __name__ == "__main__":
    progress_case()
    pack_case()
    if failures:
        print("\n".join(failures))
        sys.exit(1)
    print("a second game on the same data folder saved nothing and left the first game's files alone")
