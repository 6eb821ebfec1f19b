#!/usr/bin/env python3
"""Warm start-up in a real window under Xvfb, side by side with neverball.

Both programs start the same way, as a new player would start them: no arguments, a fresh
home folder (no settings: the game's default settings ask for full screen, neverball's for a
window), the same Xvfb screen. Each is started once before the measured runs, so that its files
are in the page cache; then the runs alternate (and so does which of the two goes first). Each
run takes the wall-clock time from the start of the process to:
  - cometshot: its first interactive frame, the log line "First frame shown" (written once that
    frame is on screen; input is read from the next frame on), and the first frame in which
    the menu shows on screen (the first frame is covered by the menu's fade-in);
  - neverball: its first menu frame on screen.
"On screen" is read from the screen's pixels, captured over and over while the program starts:
a picture counts as drawn once at least DRAWN_SHARE of it differs from its commonest colour
(a blank screen, or a window merely cleared, is one colour). The medians of the runs and the
ratio of the game's first interactive frame to neverball's first menu frame are printed.
neverball comes from Debian: scripts/setup.sh startup installs it.

    benchmarks/bench_startup.py [--build build] [--runs 7] [--shots DIR]

--shots writes, for each run, the captures just before and at the moment taken as drawn, to
check that the moment is the program's first menu frame.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from x11_screen import Screen
from xvfb import Xvfb

ROOT = Path(__file__).resolve().parent.parent
TIMEOUT = 20.0  # seconds a program may take to show itself
DRAWN_SHARE = 0.02  # the share of a picture beyond its commonest colour that counts as drawn
POLL_PAUSE = 0.002  # seconds between two captures, leaving the X server to the program
FIRST_FRAME_LINE = "First frame shown"
# Variables that would lead a program to files outside its fresh home, or to other drivers.
UNSET = ("XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "SDL_VIDEODRIVER",
         "SDL_AUDIODRIVER")


class Start:
    """One start of a program: seconds to its first drawn picture and to its log line."""

    def __init__(self):
        self.drawn = self.logged = None
        self.before = self.at = None  # the captures around the first drawn picture
        self.polls = []  # seconds between captures


def wait_for_blank(screen):
    deadline = time.monotonic() + 5
    while screen.capture().drawn_share() > 0:
        if time.monotonic() > deadline:
            sys.exit("the screen does not clear: another program shows on the display")
        time.sleep(0.01)


def start(command, display, screen, log_line=None):
    with tempfile.TemporaryDirectory(prefix="startup-home-") as temp:
        home = Path(temp)
        env = dict(os.environ, DISPLAY=display, HOME=str(home))
        for name in UNSET:
            env.pop(name, None)
        wait_for_blank(screen)
        result = Start()
        with open(home / "stderr.txt", "wb") as log:
            began = time.monotonic()
            process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=log, cwd=home)
            try:
                previous, polled = None, 0.0
                while result.drawn is None or (log_line and result.logged is None):
                    if process.poll() is not None:
                        sys.exit(f"{command[0]} ended early ({process.returncode}): "
                                 f"{(home / 'stderr.txt').read_text(errors='replace')}")
                    picture = screen.capture()
                    now = time.monotonic() - began
                    result.polls.append(now - polled)
                    polled = now
                    if now > TIMEOUT:
                        sys.exit(f"{command[0]} drew nothing within {TIMEOUT} s")
                    if result.drawn is None and picture.drawn_share() >= DRAWN_SHARE:
                        result.drawn, result.before, result.at = now, previous, picture
                    if log_line and result.logged is None and log_line in (home / "stderr.txt").read_text(
                            errors="replace"):
                        result.logged = now
                    previous = picture
                    time.sleep(POLL_PAUSE)
            finally:
                process.terminate()
                process.wait()
    return result


def save_shots(folder, name, number, result):
    folder.mkdir(parents=True, exist_ok=True)
    if result.before:
        result.before.save_png(folder / f"{name}-{number}-before.png")
    result.at.save_png(folder / f"{name}-{number}-drawn.png")


def spread(values):
    return f"{statistics.median(values):.3f} s ({min(values):.3f}–{max(values):.3f})"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(ROOT / "build"))
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--shots", type=Path, help="write the captures around each first drawn picture here")
    args = parser.parse_args()
    # Debian puts games in /usr/games.
    neverball = shutil.which("neverball", path=os.environ.get("PATH", "") + ":/usr/games")
    if not neverball:
        sys.exit("neverball is missing: run scripts/setup.sh startup")
    game = str(Path(args.build) / "app" / "cometshot")
    programs = {
        "cometshot": lambda display, screen: start([game], display, screen, FIRST_FRAME_LINE),
        "neverball": lambda display, screen: start([neverball], display, screen),
    }
    xvfb = Xvfb(int(os.environ.get("DISPLAY_NUMBER", "97")))
    screen = Screen(xvfb.display)
    results = {name: [] for name in programs}
    try:
        print(f"screen {screen.width} x {screen.height} on {xvfb.display}; warming up", flush=True)
        for begin in programs.values():
            begin(xvfb.display, screen)
        for i in range(args.runs):
            order = list(programs) if i % 2 == 0 else list(reversed(programs))
            for name in order:
                results[name].append(programs[name](xvfb.display, screen))
                if args.shots:
                    save_shots(args.shots, name, i + 1, results[name][-1])
            ours, theirs = results["cometshot"][-1], results["neverball"][-1]
            print(f"run {i + 1}: cometshot first interactive frame {ours.logged:.3f} s, menu on screen"
                  f" {ours.drawn:.3f} s; neverball first menu frame {theirs.drawn:.3f} s", flush=True)
    finally:
        screen.close()
        xvfb.close()
    logged = [r.logged for r in results["cometshot"]]
    ours_drawn = [r.drawn for r in results["cometshot"]]
    theirs_drawn = [r.drawn for r in results["neverball"]]
    polls = [p for runs in results.values() for r in runs for p in r.polls[1:]]
    print(f"medians of {args.runs} runs (lowest–highest), screen polled every {statistics.median(polls) * 1000:.1f} ms:")
    print(f"  cometshot first interactive frame {spread(logged)}, menu on screen {spread(ours_drawn)}")
    print(f"  neverball first menu frame {spread(theirs_drawn)}")
    print(f"  ratio {statistics.median(logged) / statistics.median(theirs_drawn):.2f} (goal: at most 0.3);"
          f" menu on screen to menu on screen {statistics.median(ours_drawn) / statistics.median(theirs_drawn):.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
