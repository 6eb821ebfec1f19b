"""A virtual X server for the benchmarks that play in a real window."""

import shutil
import socket
import subprocess
import sys
import time


def answers(number):
    """Whether an X server listens on the display number (a server that died leaves its socket)."""
    with socket.socket(socket.AF_UNIX) as s:
        try:
            s.connect(f"/tmp/.X11-unix/X{number}")
            return True
        except OSError:
            return False


class Xvfb:
    """An Xvfb server of our own on the display number, unless one answers there already."""

    def __init__(self, number):
        self.display = f":{number}"
        self.process = None
        if answers(number):
            return
        if not shutil.which("Xvfb"):
            sys.exit("Xvfb is missing: run scripts/setup.sh bench")
        self.process = subprocess.Popen(["Xvfb", self.display, "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if answers(number):
                return
            time.sleep(0.05)
        sys.exit(f"Xvfb did not start on {self.display}")

    def close(self):
        if self.process:
            self.process.terminate()
            self.process.wait()
