#!/usr/bin/env python3
"""Start-up time in a real window under Xvfb, side by side with neverball.

Each run starts the program as a new player would (a fresh data folder or home, so the
game's default settings ask for full screen) and takes the wall-clock time from the start of
the process to:
  - cometshot: its first frame of the first scene of the scene list ("First frame shown" in its
    log; its window is shown with that frame), also the moment its window is mapped;
  - neverball: the moment its window is mapped (before its first menu frame: this favours
    neverball).
The runs alternate, and the medians and their ratio (mapped window to mapped window) are
printed. neverball comes from Debian: scripts/setup.sh startup installs it.

    benchmarks/bench_startup.py [--build build] [--runs 7]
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

from xvfb import Xvfb

ROOT = Path(__file__).resolve().parent.parent
TIMEOUT = 20.0  # seconds a program may take to show itself


def window_mapped(display, pid):
    """Whether the process has a viewable window on the display (by the window's _NET_WM_PID)."""
    env = dict(os.environ, DISPLAY=display)
    tree = subprocess.run(["xwininfo", "-root", "-children"], env=env, capture_output=True, text=True).stdout
    for line in tree.splitlines():
        words = line.split()
        if not words or not words[0].startswith("0x"):
            continue
        owner = subprocess.run(["xprop", "-id", words[0], "_NET_WM_PID"], env=env, capture_output=True, text=True)
        if owner.stdout.strip().endswith(f"= {pid}"):
            info = subprocess.run(["xwininfo", "-id", words[0]], env=env, capture_output=True, text=True).stdout
            if "IsViewable" in info:
                return True
    return False


def run(command, display, folder, first_frame_line=None):
    """Seconds from the start to the window mapped, and to the log line when one is given."""
    env = dict(os.environ, DISPLAY=display, HOME=str(folder))
    env.pop("SDL_VIDEODRIVER", None)
    env.pop("SDL_AUDIODRIVER", None)
    log = open(folder / "stderr.txt", "wb")
    start = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=log, cwd=folder)
    mapped = first_frame = None
    try:
        while time.monotonic() - start < TIMEOUT and (mapped is None or (first_frame_line and first_frame is None)):
            if process.poll() is not None:
                sys.exit(f"{command[0]} ended early ({process.returncode}): "
                         f"{(folder / 'stderr.txt').read_text(errors='replace')}")
            now = time.monotonic() - start
            if first_frame_line and first_frame is None and first_frame_line in (folder / "stderr.txt").read_text(
                    errors="replace"):
                first_frame = now
            if mapped is None and window_mapped(display, process.pid):
                mapped = time.monotonic() - start
            time.sleep(0.002)
    finally:
        process.terminate()
        process.wait()
        log.close()
    if mapped is None:
        sys.exit(f"{command[0]} showed no window within {TIMEOUT} s")
    return mapped, first_frame


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(ROOT / "build"))
    parser.add_argument("--runs", type=int, default=7)
    args = parser.parse_args()
    # Debian puts games in /usr/games.
    neverball = shutil.which("neverball", path=os.environ.get("PATH", "") + ":/usr/games")
    if not neverball or not shutil.which("xwininfo"):
        sys.exit("neverball or xwininfo is missing: run scripts/setup.sh startup")
    game = str(Path(args.build) / "app" / "cometshot")
    xvfb = Xvfb(int(os.environ.get("DISPLAY_NUMBER", "97")))
    ours_mapped, ours_frame, theirs = [], [], []
    try:
        for i in range(args.runs):
            with tempfile.TemporaryDirectory(prefix="cometshot-startup-") as temp:
                folder = Path(temp)
                mapped, frame = run([game, "--data-dir", str(folder / "data")], xvfb.display, folder, "First frame shown")
                ours_mapped.append(mapped)
                ours_frame.append(frame)
            with tempfile.TemporaryDirectory(prefix="neverball-startup-") as temp:
                theirs.append(run([neverball], xvfb.display, Path(temp))[0])
            print(f"run {i + 1}: cometshot first frame {ours_frame[-1]:.3f} s, window {ours_mapped[-1]:.3f} s;"
                  f" neverball window {theirs[-1]:.3f} s", flush=True)
    finally:
        xvfb.close()
    frame, mapped, other = (statistics.median(v) for v in (ours_frame, ours_mapped, theirs))
    print(f"medians of {args.runs} runs: cometshot first frame {frame:.3f} s, window {mapped:.3f} s;"
          f" neverball window {other:.3f} s; ratio {mapped / other:.2f} (goal: at most 0.3)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
