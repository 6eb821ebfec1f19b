#!/usr/bin/env python3
"""Frame times and peak memory of every course, played by its committed clearing script.

Each course of tests/data/clears/ is played to its clear headless (software renderer, fixed
frame times) and in a real window under Xvfb (display :97 unless DISPLAY_NUMBER says
otherwise), each with --frame-times. Prints p50, p99 and the worst frame after the first, in
milliseconds, and the peak resident memory of the process, per course and mode, then whether
the goals hold: headless no frame over 33 ms; windowed p99 under 17 ms and none over 25 ms;
at most 120 MiB in both. Exits with 1 when a goal is missed.

    benchmarks/bench_frames.py [--build build] [--modes headless,window] [--courses 1-1,1-3]
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile
from pathlib import Path

from xvfb import Xvfb

ROOT = Path(__file__).resolve().parent.parent
CLEARS = ROOT / "tests" / "data" / "clears"
# Seconds of play after the course clear: the clear screen's stars come in.
AFTER_CLEAR = 2.0
GOALS = {
    "headless": {"max": 33.0, "rss": 120.0},
    "window": {"p99": 17.0, "max": 25.0, "rss": 120.0},
}


def percentile(values, share):
    ordered = sorted(values)
    index = min(len(ordered) - 1, max(0, round(share * (len(ordered) - 1))))
    return ordered[index]


def run(command, env=None):
    """Runs a command; its exit code and its peak resident memory in MiB."""
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.stderr.write(process.stderr.read().decode(errors="replace"))
    return process.returncode, usage.ru_maxrss / 1024.0


def clear_time(game, scene, script, folder):
    """The real time of the course clear when the script plays the course (fast, undrawn)."""
    trace = folder / "clear-trace.jsonl"
    last_event = json.loads(script.read_text())[-1]["at"]
    code, _ = run([game, "--headless", "--no-render", "--scene", scene, "--input", str(script),
                   "--trace", str(trace), "--data-dir", str(folder / "data-clear"),
                   "--seconds", str(last_event + 30)])
    if code != 0:
        sys.exit(f"{scene}: the clearing run failed ({code})")
    for line in trace.read_text().splitlines():
        entry = json.loads(line)
        if entry.get("event") == "OnCourseClear":
            return entry["realTime"]
    sys.exit(f"{scene}: the script does not clear the course")


def measure(game, scene, script, seconds, mode, folder, display):
    frames_file = folder / f"{scene}-{mode}.jsonl"
    data = folder / f"data-{scene}-{mode}"
    data.mkdir()
    # A window: the default settings would ask for full screen; the benchmark plays windowed.
    (data / "settings.json").write_text(json.dumps({"Fullscreen": False}))
    command = [game, "--scene", scene, "--input", str(script), "--frame-times", str(frames_file),
               "--data-dir", str(data), "--seconds", str(seconds)]
    env = dict(os.environ)
    if mode == "headless":
        command.insert(1, "--headless")
    else:
        env["DISPLAY"] = display
    code, rss = run(command, env)
    if code != 0:
        sys.exit(f"{scene} ({mode}): the game failed ({code})")
    totals = [json.loads(line)["total"] for line in frames_file.read_text().splitlines()]
    after_first = totals[1:]
    return {"frames": len(totals), "first": totals[0], "p50": percentile(after_first, 0.5),
            "p99": percentile(after_first, 0.99), "max": max(after_first), "rss": rss}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(ROOT / "build"))
    parser.add_argument("--modes", default="headless,window")
    parser.add_argument("--courses", default="", help="course numbers such as 1-1,1-3 (default: all)")
    args = parser.parse_args()
    game = str(Path(args.build) / "app" / "cometshot")
    modes = args.modes.split(",")
    scripts = sorted(CLEARS.glob("Scene-Course-*.json"))
    if args.courses:
        wanted = {f"Scene-Course-{c}" for c in args.courses.split(",")}
        scripts = [s for s in scripts if s.stem in wanted]
    xvfb = Xvfb(int(os.environ.get("DISPLAY_NUMBER", "97"))) if "window" in modes else None
    missed = []
    try:
        with tempfile.TemporaryDirectory(prefix="cometshot-frames-") as temp:
            folder = Path(temp)
            print(f"{'course':<18}{'mode':<10}{'frames':>7}{'first':>8}{'p50':>7}{'p99':>7}{'max':>7}"
                  f"{'peak MiB':>10}")
            for script in scripts:
                scene = script.stem
                seconds = clear_time(game, scene, script, folder) + AFTER_CLEAR
                for mode in modes:
                    r = measure(game, scene, script, seconds, mode, folder, xvfb.display if xvfb else "")
                    print(f"{scene:<18}{mode:<10}{r['frames']:>7}{r['first']:>8.1f}{r['p50']:>7.1f}"
                          f"{r['p99']:>7.1f}{r['max']:>7.1f}{r['rss']:>10.1f}", flush=True)
                    for key, limit in GOALS[mode].items():
                        if r[key] > limit:
                            missed.append(f"{scene} {mode}: {key} {r[key]:.1f} over {limit:g}")
    finally:
        if xvfb:
            xvfb.close()
    print("goals: headless max <= 33 ms; window p99 <= 17 ms, max <= 25 ms; peak <= 120 MiB")
    for line in missed:
        print("missed:", line)
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
