"""A slider dragged and a list view scrolled and clicked with real X pointer events."""
import os
import unittest

import xinput

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "scripts", "sliders_lists.lua")


class SlidersAndListsWithRealInput(unittest.TestCase):
    def test_drag_leaves_the_slider_crosses_other_controls_and_comes_back(self):
        with xinput.Session(SCRIPT) as s:
            s.ready()
            s.press(150, 50)
            # Over the second slider, the list, far beyond the right end, then
            # back to the middle: the handle's centre at x 200 is exactly 50.
            for x, y in [(250, 80), (200, 150), (390, 290), (200, 50)]:
                s.move(x, y)
            self.assertEqual(s.expect("slider 100"), "slider 100.000")
            self.assertEqual(s.expect("slider 50"), "slider 50.000")
            s.release()
            self.assertEqual(s.expect("release"), "release slider=50.000 second=30.000 focus=-1 active=-1")

    def test_wheel_scrolls_the_list_and_a_click_selects_the_row_under_the_pointer(self):
        with xinput.Session(SCRIPT) as s:
            s.ready()
            s.move(150, 130)
            s.wheel(1)  # one notch down: the next item comes to the top
            self.assertEqual(s.expect("scroll"), "scroll 1")
            s.wheel(2)
            self.assertEqual(s.expect("scroll 3"), "scroll 3")
            s.wheel(-1)
            self.assertEqual(s.expect("scroll"), "scroll 2")
            s.wheel(20)  # clamped at the last full page
            self.assertEqual(s.expect("scroll 7"), "scroll 7")
            s.click(150, 110)  # first visible row
            self.assertEqual(s.expect("active"), "active 7")
            s.click(150, 110)  # again: deselected
            self.assertEqual(s.expect("active"), "active -1")


if __name__ == "__main__":
    unittest.main()
