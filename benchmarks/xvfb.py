"""A virtual X server for the benchmarks that play in a real window."""

import shutil
import subprocess
import sys
import time
from pathlib import Path


class Xvfb:
    """An Xvfb server of our own on the display number, unless one answers there already."""

    def __init__(self, number):
        self.display = f":{number}"
        self.process = None
        if Path(f"/tmp/.X11-unix/X{number}").exists():
            return
        if not shutil.which("Xvfb"):
            sys.exit("Xvfb is missing: run scripts/setup.sh bench")
        self.process = subprocess.Popen(["Xvfb", self.display, "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if Path(f"/tmp/.X11-unix/X{number}").exists():
                return
            time.sleep(0.05)
        sys.exit(f"Xvfb did not start on {self.display}")

    def close(self):
        if self.process:
            self.process.terminate()
            self.process.wait()
