"""The gallery under real pointer and key events: its first tab shows known controls in the default
style, real clicks switch through every tab and reach a control of the new tab, a style file chosen in
the style switcher recolours the window, and Escape ends the run cleanly.

The gallery prints every new status line (the last result a control returned) on standard output;
scripts/gallery_driven.lua runs it unchanged and adds the acknowledgements of xinput.py. Pixels are
read back from the X display itself."""
import ctypes
import ctypes.util
import os
import re
import time
import unittest

import xinput

SOURCE = os.environ["DRAVEL_SOURCE_DIR"]
GALLERY = os.path.join(SOURCE, "examples", "gallery.lua")
DRIVEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "scripts", "gallery_driven.lua")
TABS = ["Static", "Buttons & toggles", "Selection", "Lists & scrolling", "Sliders", "Text & dialogs", "Colour"]


class Screen:
    """Reads pixels of the X display (24-bit true colour) through libX11."""

    def __init__(self):
        x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XGetImage.restype = ctypes.c_void_p
        x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                  ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x11.XGetPixel.restype = ctypes.c_ulong
        x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        x11.XDestroyImage.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.x11 = x11
        self.display = x11.XOpenDisplay(None)
        assert self.display, "cannot open the X display"
        self.root = x11.XDefaultRootWindow(self.display)

    def pixel(self, x, y):
        """The colour at screen (x, y) as "rrggbb"."""
        image = self.x11.XGetImage(self.display, self.root, x, y, 1, 1, 0xFFFFFFFF, 2)  # ZPixmap
        assert image, f"cannot read the screen at ({x}, {y})"
        value = self.x11.XGetPixel(image, 0, 0)
        self.x11.XDestroyImage(image)
        return f"{value & 0xFFFFFF:06x}"

    def close(self):
        self.x11.XCloseDisplay(self.display)


def style_value(path, slot, prop):
    """A property of a text style file, as "rrggbb"."""
    with open(path) as f:
        for line in f:
            m = re.match(r"p\s+(\d+)\s+(\d+)\s+0x([0-9a-fA-F]{8})", line)
            if m and (int(m.group(1)), int(m.group(2))) == (slot, prop):
                return m.group(3)[:6].lower()
    raise AssertionError(f"{path} does not set slot {slot} property {prop}")


class Gallery(unittest.TestCase):
    def setUp(self):
        self.screen = Screen()
        self.addCleanup(self.screen.close)

    def wait_for_pixel(self, x, y, want, what, timeout=10.0):
        """The pixel at window (x, y) reaches `want` (the screen is read until it does)."""
        deadline = time.monotonic() + timeout
        while True:
            got = self.screen.pixel(self.ox + x, self.oy + y)
            if got == want:
                return
            if time.monotonic() > deadline:
                self.fail(f"{what}: pixel at ({x}, {y}) is {got}, want {want}")
            time.sleep(0.02)

    def test_tabs_controls_and_styles_answer_real_input(self):
        with xinput.Session(DRIVEN, GALLERY) as s:
            s.expect("Use any control")
            s.ready()
            self.ox, self.oy = s.origin
            s.move(500, 595)  # over the status bar, away from every control

            # First tab, default style: the active tab in the toggle's pressed fill, the dummy
            # rectangle in the default base fill, the window cleared in the background colour.
            self.wait_for_pixel(100, 58, "97e8ff", "active tab")
            self.wait_for_pixel(690, 110, "c9c9c9", "GuiDummyRec")
            self.wait_for_pixel(5, 300, "f5f5f5", "background")

            # Every tab by a real click on it, left to right (tabs are 132 wide, 4 apart, from x 12).
            for index, name in list(enumerate(TABS))[1:] + [(0, TABS[0])]:
                s.click(12 + index * 136 + 66, 52)
                self.assertEqual(s.expect("GuiTabBar"), f"GuiTabBar returned 2: tab {index} ({name})")
            self.wait_for_pixel(100, 58, "97e8ff", "first tab active again")

            # A control of the second tab.
            s.click(220, 52)
            self.assertEqual(s.expect("GuiTabBar"), "GuiTabBar returned 2: tab 1 (Buttons & toggles)")
            s.click(100, 113)
            self.assertEqual(s.expect("GuiButton"), "GuiButton returned 1: clicked")

            # The style switcher: open it, pick the dark style read from its text file.
            s.click(888, 20)
            self.assertEqual(s.expect("GuiDropdownBox"), "GuiDropdownBox returned 1: style Default")
            s.click(888, 97)  # third entry: Default, dark-binary, dark-text, ...
            self.assertEqual(s.expect("GuiDropdownBox"), "GuiDropdownBox returned 2: style dark-text")
            dark = os.path.join(SOURCE, "examples", "styles", "dark-text.style")
            self.wait_for_pixel(5, 300, style_value(dark, 0, 19), "background of the dark style")

            self.assertEqual(s.quit_with("Escape"), 0)
            self.assertNotIn("[ERROR]", s.proc.stderr.read())


if __name__ == "__main__":
    unittest.main()
