#!/usr/bin/env python3
"""A player's progress from each older stage set, opened by the real game on today's set.

The fixture (tests/game/progress/fixtures/set2_progress.db) was saved by the build of set 2 after
stages 1-3 were played; recorded as a later set, it stands for a player of that set. The game must keep the unlocked count, gold and items, reset the records of
every stage whose layout changed (told apart with `cratekeeper-levels fingerprints`), keep those of
an unchanged stage, record the set, and not migrate again on the next start.

Usage: level_set_migration.py GAME LEVEL_TOOLS
"""
import json
import shutil
import sqlite3
import subprocess
import sys
import tempfile
from pathlib import Path

SOURCE = Path(__file__).resolve().parents[2]
FIXTURE = SOURCE / "tests/game/progress/fixtures/set2_progress.db"


def saved(data):
    with sqlite3.connect(Path(data) / "progress.db") as connection:
        return dict(connection.execute("SELECT key, value FROM prefs"))


def start(game, data):
    run = subprocess.run([game, "--headless", "--data-dir", data], input="tick 5\nquit\n",
                         capture_output=True, text=True, timeout=120)
    answers = [json.loads(line) for line in run.stdout.splitlines()]
    assert run.returncode == 0 and all(a["ok"] for a in answers), run.stderr
    return run.stderr


def moved(game, data, older, current, expect):
    """Opens the fixture, recorded as set `older`, with the game; returns how many stages changed."""
    old = (SOURCE / f"assets/levelsets/set{older}.fingerprints").read_text().split()
    changed = [i for i in range(len(current)) if i >= len(old) or old[i] != current[i]]
    shutil.copyfile(FIXTURE, Path(data) / "progress.db")
    if older > 2:
        with sqlite3.connect(Path(data) / "progress.db") as connection:
            connection.execute("INSERT OR REPLACE INTO prefs VALUES ('_levelSet', ?)", (older,))
    before = saved(data)
    log = start(game, data)
    after = saved(data)
    shipped = max(int(p.stem[3:]) for p in (SOURCE / "assets/levelsets").glob("set*.fingerprints"))
    expect("set recorded", after.get("_levelSet"), shipped)
    for key in ("_lockStage", "_gold", "_numberBoom", "_numberTele", "_numberHint"):
        expect(key, after.get(key), before.get(key))
    for stage in range(3):
        for key, first_run in (("_starInStage", 1), ("_bestMoveInStage", 0), ("_bestPushInStage", 0)):
            name = f"{key}{stage}"
            expect(name, after.get(name), first_run if stage in changed else before.get(name))
    if shipped > older:
        told = f"from stage set {older} to {shipped}: records of {len(changed)} changed stages"
        expect("migration logged", told in log, True)
    # A record set after the move survives the next start.
    with sqlite3.connect(Path(data) / "progress.db") as connection:
        connection.execute("UPDATE prefs SET value = 3 WHERE key = '_starInStage1'")
    log = start(game, data)
    expect("second start", saved(data).get("_starInStage1"), 3)
    expect("second start migrates nothing", "changed stages" in log, False)
    return len(changed)


def main():
    game, tools = sys.argv[1], sys.argv[2]
    sets = sorted(int(p.stem[3:]) for p in (SOURCE / "assets/levelsets").glob("set*.fingerprints"))
    current = subprocess.run([tools, "fingerprints", str(SOURCE / "assets/mapdata")], check=True,
                             capture_output=True, text=True).stdout.split()
    failures = []
    counts = []
    for older in sets[:-1] or sets:
        def expect(what, got, wanted, older=older):
            if got != wanted:
                failures.append(f"from set {older}: {what}: {got} (wanted {wanted})")

        with tempfile.TemporaryDirectory() as data:
            counts.append(f"{moved(game, data, older, current, expect)} since set {older}")
    print("\n".join(failures) or f"ok: of {len(current)} stages changed " + ", ".join(counts))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
