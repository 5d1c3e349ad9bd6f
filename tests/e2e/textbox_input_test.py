"""Real key events typed into a text box reach the caller's buffer as UTF-8, within its capacity."""
import ctypes
import os
import unittest

import xinput

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "scripts", "textbox_input.lua")
# Points inside the script's text box; never the same twice in a row, since
# xdotool's synchronous move waits for a motion that a move in place never makes.
BOX = [(100, 35), (140, 35), (180, 35)]
NON_ASCII = ("eacute", "udiaeresis")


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


def typed_text(line):
    """The buffer from a "text <hex> guard-…" line, and whether the guard held."""
    _, hexbytes, guard = line.split(" ")
    return bytes.fromhex(hexbytes).decode("utf-8"), guard == "guard-ok"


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
            s.type("caf\u00e9 bar")
            s.key("ctrl+BackSpace")
            s.type("ok")
            s.key("Home")
            s.type("x")
            s.key("Return")
            self.assertEqual(typed_text(s.expect("text ")), ("xcaf\u00e9 ok", True))

            # A click puts the box back into edit mode with the cursor at the end.
            s.click(*BOX[1])
            s.expect("editing")
            s.key("BackSpace", "BackSpace", "BackSpace", "Left")
            s.type("\u00fc")
            s.key("Return")
            self.assertEqual(typed_text(s.expect("text ")), ("xcaf\u00fc\u00e9", True))
            s.key("Escape")
            self.assertEqual(s.close(), 0)

    def test_characters_that_do_not_fit_are_dropped(self):
        with xinput.Session(SCRIPT, "7") as s:
            s.expect("ready")
            s.click(*BOX[2])
            s.expect("editing")
            s.type("a\u00e9\u00e9\u00e9bz")
            s.key("Return")
            # 1 + 2 + 2 bytes; the third é would leave no room for the terminator, 'b' fits, 'z' not.
            self.assertEqual(typed_text(s.expect("text ")), ("a\u00e9\u00e9b", True))


if __name__ == "__main__":
    unittest.main()
