#!/usr/bin/env python3
"""Packages the game as a .deb, unpacks it into an empty root and plays the unpacked game there.

  installed_game.py --build-dir DIR     runs cpack in DIR (a configured, built tree) for the .deb
  installed_game.py --deb FILE          checks a .deb built already (scripts/package-deb)

The package must depend on the sound mixer; the unpacked game must find its own assets (nothing of the source or build tree), answer a
headless script, and ship a desktop entry, icons, AppStream metainfo and man pages that the
system's tools accept. With its assets gone it must say where it looked and exit 1; with no
home folder it must play on without saving.
"""
import argparse
import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def build_deb(build_dir, out):
    subprocess.run(["cpack", "-G", "DEB", "-B", out], cwd=build_dir, check=True, stdout=subprocess.DEVNULL)
    debs = glob.glob(os.path.join(out, "*.deb"))
    if len(debs) != 1:
        sys.exit(f"cpack made {debs}, not one .deb")
    return debs[0]


def run_game(game, stdin, env, flags=()):
    return subprocess.run([game, "--headless", *flags], input=stdin.encode(), capture_output=True, timeout=120,
                          env=env)


def answers_of(done):
    return [json.loads(line) for line in done.stdout.decode().splitlines()]


def play(game, root, env):
    shot = os.path.join(root, "shot.png")
    done = run_game(game, f"tick 30\nstate\nscreenshot {shot}\nquit\n", env,
                    ["--data-dir", os.path.join(root, "data")])
    if not check(done.returncode == 0, f"the unpacked game exited {done.returncode}: {done.stderr.decode()[-800:]}"):
        return
    tick, state, screenshot, quit_answer = answers_of(done)
    check(tick["ok"] and abs(tick["time"] - 30 / 60) < 0.05, f"tick 30: {tick}")
    check(state["ok"] and state["scene"] in ("boot", "title"), f"state: {state}")
    check(state["gold"] == 100 and state["items"] == {"boom": 3, "hint": 1, "tele": 3}, f"first-run values: {state}")
    check(screenshot == {"file": shot, "ok": True}, f"screenshot: {screenshot}")
    with open(shot, "rb") as png:
        check(png.read(8) == b"\x89PNG\r\n\x1a\n", "the screenshot is not a PNG")
    check(os.path.getsize(shot) > 10_000, f"the screenshot holds {os.path.getsize(shot)} bytes: no picture drawn")
    check(quit_answer["ok"], f"quit: {quit_answer}")
    check(os.path.exists(os.path.join(root, "data", "progress.db")), "no progress.db in the data folder")


def no_assets(game, assets, env):
    # Renamed, not deleted: the checks after this one use the assets again.
    away = assets + ".away"
    os.rename(assets, away)
    try:
        done = run_game(game, "state\nquit\n", env)
    finally:
        os.rename(away, assets)
    message = done.stderr.decode()
    check(done.returncode == 1, f"with no assets the game exited {done.returncode}")
    check(assets in message and "not found" in message, f"the message does not name {assets}: {message}")


def no_home(game, env):
    homeless = {k: v for k, v in env.items() if k not in ("HOME", "XDG_DATA_HOME")}
    done = run_game(game, "tick 2\nstate\nquit\n", homeless)
    check(done.returncode == 0, f"with no HOME the game exited {done.returncode}: {done.stderr.decode()[-800:]}")
    if done.returncode == 0:
        state = answers_of(done)[1]
        check(any("will not be saved" in line for line in state["log"]), f"no notice without HOME: {state['log']}")


def desktop_files(usr):
    desktop = os.path.join(usr, "share/applications/cratekeeper.desktop")
    metainfo = glob.glob(os.path.join(usr, "share/metainfo/*.metainfo.xml"))
    check(len(metainfo) == 1, f"metainfo files: {metainfo}")
    for size in (16, 22, 24, 32, 48, 64, 128, 256, 512):
        check(os.path.exists(os.path.join(usr, f"share/icons/hicolor/{size}x{size}/apps/cratekeeper.png")),
              f"no {size}x{size} icon")
    check(os.path.exists(os.path.join(usr, "share/icons/hicolor/scalable/apps/cratekeeper.svg")), "no scalable icon")
    tools = [(["desktop-file-validate", desktop], "desktop-file-validate")]
    tools += [(["appstreamcli", "validate", "--no-net", *metainfo], "appstreamcli")]
    for page in ("cratekeeper.6.gz", "cratekeeper-levels.6.gz"):
        tools.append((["man", "--warnings", "-l", os.path.join(usr, "share/man/man6", page)], "man"))
    for command, tool in tools:
        if shutil.which(tool) is None:
            print(f"skipped: {tool} is not installed")
            continue
        done = subprocess.run(command, capture_output=True, env=dict(os.environ, MANWIDTH="80", MANPAGER="cat"))
        # man prints its formatting warnings on stderr and still exits 0.
        check(done.returncode == 0 and (tool != "man" or not done.stderr),
              f"{' '.join(command)}: {done.stdout.decode()}{done.stderr.decode()}")


def main():
    parser = argparse.ArgumentParser()
    source = parser.add_mutually_exclusive_group(required=True)
    source.add_argument("--build-dir")
    source.add_argument("--deb")
    args = parser.parse_args()
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    env.pop("CK_ASSET_DIR", None)
    with tempfile.TemporaryDirectory(prefix="ck-deb-") as scratch:
        deb = args.deb or build_deb(args.build_dir, os.path.join(scratch, "out"))
        root = os.path.join(scratch, "root")
        subprocess.run(["dpkg-deb", "-x", deb, root], check=True)
        # Loaded at run time, so no shared library of the game shows it: a package without it
        # would play silently.
        depends = subprocess.run(["dpkg-deb", "-f", deb, "Depends"], capture_output=True, text=True).stdout
        check("libsdl2-mixer-2.0-0" in depends, f"the package does not depend on the sound mixer: {depends}")
        games = glob.glob(os.path.join(root, "usr*/*/cratekeeper")) + glob.glob(os.path.join(root, "usr*/*/*/cratekeeper"))
        games = [g for g in games if os.path.isfile(g) and os.access(g, os.X_OK)]
        if len(games) != 1:
            sys.exit(f"the package holds these games: {games}")
        game = games[0]
        usr = os.path.dirname(os.path.dirname(game))
        assets = [d for d in glob.glob(os.path.join(usr, "share/**/cratekeeper"), recursive=True)
                  if os.path.isdir(os.path.join(d, "mapdata"))]
        check(len(assets) == 1, f"asset folders in the package: {assets}")
        check(os.access(os.path.join(os.path.dirname(game), "cratekeeper-levels"), os.X_OK), "no cratekeeper-levels")
        play(game, scratch, env)
        if assets:
            no_assets(game, assets[0], env)
        no_home(game, env)
        desktop_files(usr)
    for failure in failures:
        print("FAIL:", failure)
    print(f"{deb if args.deb else 'package'}: {'ok' if not failures else str(len(failures)) + ' failures'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
