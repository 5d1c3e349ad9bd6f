"""Colour controls under real pointer drags: a drag follows the pointer past
the control's edges, and while it lasts no other colour control takes input."""
import os
import unittest

import xinput

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "scripts", "colour_drag.lua")


class ColourDrag(unittest.TestCase):
    def test_drags_clamp_at_the_edges_and_hold_the_input(self):
        with xinput.Session(SCRIPT) as s:
            s.ready()
            # Alpha bar: from its middle to far beyond its right end, then beyond its left end.
            s.drag(120, 210, 390, 215)
            self.assertEqual(s.expect("released"), "released 255 0 0 1.00")
            s.drag(120, 210, 2, 280)
            self.assertEqual(s.expect("released"), "released 255 0 0 0.00")
            # From the alpha bar up across the panel: only the alpha follows.
            s.drag(30, 210, 120, 60)
            self.assertEqual(s.expect("released"), "released 255 0 0 0.50")
            # Panel: from inside to beyond its bottom-left corner: no saturation, no value.
            s.drag(120, 60, 5, 190)
            self.assertEqual(s.expect("released"), "released 0 0 0 0.50")
            # Hue bar (x 228-244): a grey has hue 0, and a drag there keeps it black.
            s.drag(236, 100, 236, 280)
            self.assertEqual(s.expect("released"), "released 0 0 0 0.50")


if __name__ == "__main__":
    unittest.main()
