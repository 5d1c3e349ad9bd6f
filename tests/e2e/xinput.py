"""Drives a running dravel script with real X input events (xdotool) and reads what it prints.

The script runs its frames through driven.lua: it prints "ready <x> <y>" with its window's place on
the screen, and every frame reports the pointer moves, presses, releases, keys and wheel turns it saw
on "ack ..." lines.
Every event the test sends waits for that acknowledgement before the next one: a press is released
only once a frame has seen it down, so no click folds into one frame, and an event the program
drops fails the test instead of being sent again. Coordinates are the window's own.
"""
import os
import queue
import subprocess
import threading
import time

DRAVEL = os.environ["DRAVEL"]

# The graphics library's codes of the keys the tests press by name (letters and digits by character).
KEY_CODES = {"Escape": 256, "Return": 257, "Tab": 258, "BackSpace": 259, "Delete": 261, "Right": 262,
             "Left": 263, "Down": 264, "Up": 265, "Home": 268, "End": 269, "space": 32}


def key_code(name):
    """The code of a key named as xdotool names it; of the last key of a combination (ctrl+BackSpace)."""
    name = name.split("+")[-1]
    if name in KEY_CODES:
        return KEY_CODES[name]
    if len(name) == 1 and name.isalnum():
        return ord(name.upper())
    raise ValueError(f"no key code known for {name!r}")


class Session:
    def __init__(self, script, *args):
        self.proc = subprocess.Popen([DRAVEL, script, *args], stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, text=True, bufsize=1)
        self.lines = queue.Queue()
        self.acks = queue.Queue()
        self.seen = []
        self.seen_acks = []
        self.origin = None
        self.pointer = None
        threading.Thread(target=self._pump, daemon=True).start()

    def _pump(self):
        for line in self.proc.stdout:
            line = line.rstrip("\n")
            if line.startswith("ack "):
                self.acks.put(line[4:])
            else:
                self.lines.put(line)
        self.lines.put(None)
        self.acks.put(None)

    def _next(self, source, prefix, timeout, seen, wanted=None):
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise AssertionError(f"no line starting with {prefix!r}; saw {seen[-10:]}; "
                                     f"stderr: {self._stderr()}")
            try:
                line = source.get(timeout=left)
            except queue.Empty:
                continue
            if line is None:
                source.put(None)
                raise AssertionError(f"script ended before {prefix!r}; saw {seen[-10:]}; "
                                     f"stderr: {self._stderr()}")
            seen.append(line)
            if wanted(line) if wanted else line.startswith(prefix):
                return line

    def expect(self, prefix, timeout=30.0):
        """Waits for the next printed line (other than acknowledgements) that starts with `prefix`
        and returns it; lines before it are passed over."""
        return self._next(self.lines, prefix, timeout, self.seen)

    def ack(self, what, timeout=30.0):
        """Waits for the acknowledgement `what`, whole or followed by more fields ("mouse up 0"
        matches "mouse up 0 10 20"), and returns it."""
        return self._next(self.acks, what, timeout, self.seen_acks,
                          lambda line: line == what or line.startswith(what + " "))

    def ready(self):
        """Waits until the frame loop runs and learns where the window is."""
        _, x, y = self.expect("ready ").split()
        self.origin = (int(x), int(y))

    def _stderr(self):
        if self.proc.poll() is None:
            return "(still running)"
        return self.proc.stderr.read()[-2000:]

    @staticmethod
    def xdotool(*args):
        subprocess.run(["xdotool", *map(str, args)], check=True, timeout=10)

    def move(self, x, y):
        """Moves the pointer to window (x, y), until a frame sees it there."""
        assert self.origin is not None, "call ready() first"
        at = (self.origin[0] + x, self.origin[1] + y)
        # `--sync` waits for the pointer to move, which never happens when it is already there.
        if self.pointer is None:
            where = subprocess.run(["xdotool", "getmouselocation", "--shell"], capture_output=True,
                                   text=True, check=True, timeout=10).stdout
            fields = dict(line.split("=", 1) for line in where.split())
            self.pointer = (int(fields["X"]), int(fields["Y"]))
            if self.pointer == at:    # already there: the window has not seen it arrive
                self.move(x + 1, y)
        if self.pointer != at:
            self.xdotool("mousemove", "--sync", *at)
            self.pointer = at
            self.ack(f"mouse at {x} {y}")

    def press(self, x, y, button=1):
        """Moves to (x, y) and presses `button` (1 left, 2 middle, 3 right) until a frame sees it down there."""
        self.move(x, y)
        self.xdotool("mousedown", button)
        self.ack(f"mouse down {self._button(button)} {x} {y}")

    def release(self, button=1):
        """Releases `button` where the pointer is, until a frame sees it up."""
        self.xdotool("mouseup", button)
        self.ack(f"mouse up {self._button(button)}")

    def click(self, x, y, button=1):
        self.press(x, y, button)
        self.release(button)

    @staticmethod
    def _button(button):
        return {1: 0, 3: 1, 2: 2}[button]    # X buttons to the graphics library's

    def drag(self, x0, y0, x1, y1, steps=8):
        """Presses at (x0, y0), moves in steps to (x1, y1) and releases there."""
        self.press(x0, y0)
        for i in range(1, steps + 1):
            self.move(x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps)
        self.release()

    def wheel(self, clicks):
        """Positive clicks scroll down (away from the user), negative up, one notch per frame;
        returns the moves the frames saw."""
        button = 5 if clicks > 0 else 4
        moves = []
        for _ in range(abs(clicks)):
            self.xdotool("click", button)
            moves.append(float(self.ack("wheel").split()[1]))
        return moves

    def key(self, *names):
        """Presses and releases each key (or combination such as ctrl+BackSpace), each edge seen by a frame."""
        for name in names:
            code = key_code(name)
            self.xdotool("keydown", name)
            self.ack(f"key down {code}")
            self.xdotool("keyup", name)
            self.ack(f"key up {code}")

    def quit_with(self, name):
        """Presses a key that ends the script (Escape closes the window) and returns the exit status;
        the end of the script acknowledges the key."""
        self.xdotool("keydown", name)
        try:
            return self.close()
        finally:
            self.xdotool("keyup", name)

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
