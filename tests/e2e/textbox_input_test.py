"""Real key events typed into a text box reach the caller's buffer as UTF-8, within its capacity."""
import ctypes
import os
import unittest

import xinput

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "scripts", "textbox_input.lua")
# Points inside the script's text box.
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


def enter(session, text):
    """Types `text` one character at a time; each must change the box's text. Returns the last
    "buf <hex>" line."""
    for ch in text:
        session.xdotool("type", ch)
        line = session.expect("buf ")
    return line


def shown(line):
    """The buffer from a "buf <hex>" or "text <hex> guard-…" line."""
    return bytes.fromhex(line.split(" ")[1]).decode("utf-8")


# Only a server of the test's own may have its keymap changed.
PRIVATE = os.environ.get("DISPLAY") and os.environ.get("DISPLAY") == os.environ.get("DRAVEL_PRIVATE_DISPLAY")


@unittest.skipUnless(PRIVATE, "types characters that need keymap changes: only on a private X server")
class TextBoxInput(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.keymap = Keymap(NON_ASCII)

    @classmethod
    def tearDownClass(cls):
        cls.keymap.close()

    def test_typing_editing_keys_and_enter(self):
        with xinput.Session(SCRIPT, "32") as s:
            s.ready()
            s.click(*BOX[0])
            s.expect("editing")
            enter(s, "caf\u00e9 bar")
            s.key("ctrl+BackSpace")
            self.assertEqual(shown(s.expect("buf ")), "caf\u00e9 ")
            enter(s, "ok")
            s.key("Home")
            enter(s, "x")
            s.key("Return")
            self.assertEqual(s.expect("text "), "text " + "xcaf\u00e9 ok".encode().hex() + " guard-ok")

            # A click puts the box back into edit mode with the cursor at the end.
            s.click(*BOX[1])
            s.expect("editing")
            s.key("BackSpace", "BackSpace", "BackSpace", "Left")
            enter(s, "\u00fc")
            s.key("Return")
            self.assertEqual(shown(s.expect("text ")), "xcaf\u00fc\u00e9")
            self.assertEqual(s.quit_with("Escape"), 0)

    def test_characters_that_do_not_fit_are_dropped(self):
        with xinput.Session(SCRIPT, "7") as s:
            s.ready()
            s.click(*BOX[2])
            s.expect("editing")
            enter(s, "a\u00e9\u00e9")
            # The third é would leave no room for the terminator; 'b' fits, then nothing does. The
            # é has no key of its own to acknowledge: the 'b' after it shows it was seen.
            s.xdotool("type", "\u00e9")
            self.assertEqual(shown(enter(s, "b")), "a\u00e9\u00e9b")
            s.key("z")
            s.key("Return")
            self.assertEqual(s.expect("text "), "text " + "a\u00e9\u00e9b".encode().hex() + " guard-ok")

if __name__ == "__main__":
    unittest.main()
