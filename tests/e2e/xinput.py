"""Drives a running dravel script with real X input events (xdotool) and reads what it prints.

The script opens a visible window at (0, 0), so window and screen coordinates agree, sets its
standard output to line buffering and prints "ready" once its frame loop runs. The test then sends
pointer and key events and waits for the lines the script prints in answer.
"""
import os
import queue
import subprocess
import threading
import time

DRAVEL = os.environ["DRAVEL"]

# Lua lines a driven script starts with (after declaring SetWindowPosition and friends):
# see tests/e2e/driven.lua.


class Session:
    def __init__(self, script, *args):
        self.proc = subprocess.Popen([DRAVEL, script, *args], stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, text=True, bufsize=1)
        self.lines = queue.Queue()
        self.seen = []
        self.pointer = None
        threading.Thread(target=self._pump, daemon=True).start()

    def _pump(self):
        for line in self.proc.stdout:
            self.lines.put(line.rstrip("\n"))
        self.lines.put(None)

    def expect(self, prefix, timeout=15.0):
        """Waits for the next printed line that starts with `prefix` and returns it."""
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise AssertionError(f"no line starting with {prefix!r}; saw {self.seen[-10:]}; "
                                     f"stderr: {self._stderr()}")
            try:
                line = self.lines.get(timeout=left)
            except queue.Empty:
                continue
            if line is None:
                raise AssertionError(f"script ended before {prefix!r}; saw {self.seen[-10:]}; "
                                     f"stderr: {self._stderr()}")
            self.seen.append(line)
            if line.startswith(prefix):
                return line

    def _stderr(self):
        if self.proc.poll() is None:
            return "(still running)"
        return self.proc.stderr.read()[-2000:]

    @staticmethod
    def xdotool(*args):
        subprocess.run(["xdotool", *map(str, args)], check=True, timeout=10)

    def move(self, x, y):
        # `--sync` waits for the pointer to move, which never happens when it
        # is already there.
        if self.pointer is None:
            where = subprocess.run(["xdotool", "getmouselocation", "--shell"], capture_output=True,
                                   text=True, check=True, timeout=10).stdout
            fields = dict(line.split("=", 1) for line in where.split())
            self.pointer = (int(fields["X"]), int(fields["Y"]))
        if self.pointer != (x, y):
            self.xdotool("mousemove", "--sync", x, y)
            self.pointer = (x, y)

    def click(self, x, y, button=1, hold=0.25):
        """Press and release at (x, y). The button is held long enough for a slow
        frame (a sanitized build) to see it down: the graphics library reports
        neither edge of a press and release that fall into one frame."""
        self.move(x, y)
        time.sleep(0.1)
        self.xdotool("mousedown", button)
        time.sleep(hold)
        self.xdotool("mouseup", button)

    def click_expect(self, x, y, prefix, tries=3, timeout=5.0):
        """Clicks until the script prints a line starting with `prefix`; returns it.
        Another try only follows when no answer came at all."""
        for attempt in range(tries):
            self.click(x, y)
            try:
                return self.expect(prefix, timeout=timeout)
            except AssertionError:
                if attempt == tries - 1 or self.proc.poll() is not None:
                    raise

    def drag(self, x0, y0, x1, y1, steps=8):
        self.move(x0, y0)
        time.sleep(0.1)
        self.xdotool("mousedown", 1)
        for i in range(1, steps + 1):
            time.sleep(0.05)
            self.move(x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps)
        time.sleep(0.1)
        self.xdotool("mouseup", 1)

    def wheel(self, clicks):
        """Positive clicks scroll down (away from the user), negative up."""
        button = 5 if clicks > 0 else 4
        for _ in range(abs(clicks)):
            self.xdotool("click", button)
            time.sleep(0.05)

    def type(self, text):
        self.xdotool("type", "--delay", 60, text)

    def key(self, *names):
        for name in names:
            self.xdotool("key", "--delay", 60, name)

    def close(self, timeout=20):
        """Waits for the script to end by itself; returns its exit status."""
        try:
            return self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            raise

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
