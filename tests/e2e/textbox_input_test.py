"""Real key events typed into a text box reach the caller's buffer as UTF-8, within its capacity."""
import ctypes
import os
import time
import unittest

import xinput

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "scripts", "textbox_input.lua")
# Points inside the script's text box; never the same twice in a row, since
# xdotool's synchronous move waits for a motion that a move in place never makes.
BOX = [(100, 35), (140, 35), (180, 35)]
NON_ASCII = ("eacute", "udiaeresis")
# Under Wine, keys typed on the keycodes mapped for these never arrive: the
# Windows program is given their plain letters in the editing test.
WINDOWS = os.environ.get("DRAVEL_TARGET") == "windows"
E_ACUTE, U_UMLAUT = ("e", "u") if WINDOWS else ("\u00e9", "\u00fc")


class Keymap:
    """Gives keysyms that the X server's keymap lacks a free keycode each while the tests run.

    Otherwise xdotool maps a spare keycode for the moment it types such a character, and a
    client that has already read the keymap may not see that change in time: the character
    is then lost before it ever reaches the program."""

    def __init__(self, names):
        self.x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
        self.x11.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int,
                                                 ctypes.POINTER(ctypes.c_int)]
        self.x11.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                    ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XFree.argtypes = [ctypes.c_void_p]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.x11.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                              ctypes.POINTER(ctypes.c_int)]
        self.dpy = self.x11.XOpenDisplay(None)
        if not self.dpy:
            raise RuntimeError("no X display")
        self.added = []
        wanted = [self.x11.XStringToKeysym(n.encode()) for n in names]
        lo, hi = ctypes.c_int(), ctypes.c_int()
        self.x11.XDisplayKeycodes(self.dpy, ctypes.byref(lo), ctypes.byref(hi))
        per = ctypes.c_int()
        count = hi.value - lo.value + 1
        table = self.x11.XGetKeyboardMapping(self.dpy, lo.value, count, ctypes.byref(per))
        present = {table[i] for i in range(count * per.value)}
        free = [lo.value + k for k in range(count)
                if all(table[k * per.value + j] == 0 for j in range(per.value))]
        self.x11.XFree(table)
        for sym in wanted:
            if sym in present:
                continue
            code = free.pop()  # from the top, where xdotool does not look first
            self._set(code, sym)
            self.added.append(code)
        self.x11.XSync(self.dpy, 0)

    def _set(self, code, sym):
        syms = (ctypes.c_ulong * 2)(sym, sym)
        self.x11.XChangeKeyboardMapping(self.dpy, code, 2, syms, 1)

    def close(self):
        for code in self.added:
            self._set(code, 0)
        self.x11.XSync(self.dpy, 0)
        self.x11.XCloseDisplay(self.dpy)


# The graphics library keeps a typed character, and sees a key go down, only
# for the frame in which it arrives: one character at a time, each confirmed by
# the script before the next, and keys held for several frames, keep a slow
# frame from losing any of them.
HOLD = 0.15


def enter(session, text):
    """Types `text` one character at a time; each must change the box's text."""
    for ch in text:
        session.xdotool("type", ch)
        session.expect("buf ")


def tap(session, *keys):
    """Presses and releases each key (or combination such as ctrl+BackSpace)."""
    for key in keys:
        session.xdotool("keydown", key)
        time.sleep(HOLD)
        session.xdotool("keyup", key)
        time.sleep(HOLD)


def shown(line):
    """The buffer from a "buf <hex>" or "text <hex> guard-…" line."""
    return bytes.fromhex(line.split(" ")[1]).decode("utf-8")


class TextBoxInput(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.keymap = Keymap(NON_ASCII)

    @classmethod
    def tearDownClass(cls):
        cls.keymap.close()

    def test_typing_editing_keys_and_enter(self):
        with xinput.Session(SCRIPT, "32") as s:
            s.expect("ready")
            s.click(*BOX[0])
            s.expect("editing")
            enter(s, f"caf{E_ACUTE} bar")
            tap(s, "ctrl+BackSpace")
            self.assertEqual(shown(s.expect("buf ")), f"caf{E_ACUTE} ")
            enter(s, "ok")
            tap(s, "Home")
            enter(s, "x")
            tap(s, "Return")
            self.assertEqual(s.expect("text "), "text " + f"xcaf{E_ACUTE} ok".encode().hex() + " guard-ok")

            # A click puts the box back into edit mode with the cursor at the end.
            s.click(*BOX[1])
            s.expect("editing")
            tap(s, "BackSpace", "BackSpace", "BackSpace", "Left")
            enter(s, U_UMLAUT)
            tap(s, "Return")
            self.assertEqual(shown(s.expect("text ")), f"xcaf{U_UMLAUT}{E_ACUTE}")
            tap(s, "Escape")
            self.assertEqual(s.close(), 0)

    @unittest.skipIf(WINDOWS, "two-byte characters typed under Wine never arrive (remapped keycodes)")
    def test_characters_that_do_not_fit_are_dropped(self):
        with xinput.Session(SCRIPT, "7") as s:
            s.expect("ready")
            s.click(*BOX[2])
            s.expect("editing")
            enter(s, "a\u00e9\u00e9")
            # The third é would leave no room for the terminator; 'b' fits, then nothing does.
            for ch in "\u00e9bz":
                s.xdotool("type", ch)
                time.sleep(2 * HOLD)
            tap(s, "Return")
            self.assertEqual(s.expect("text "), "text " + "a\u00e9\u00e9b".encode().hex() + " guard-ok")

if __name__ == "__main__":
    unittest.main()
