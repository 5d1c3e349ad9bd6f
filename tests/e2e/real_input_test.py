"""Real X pointer events reach a script through the exported input functions."""
import os
import unittest

import xinput

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "scripts", "raw_input.lua")


class RealInput(unittest.TestCase):
    def test_click_and_wheel_arrive_at_window_coordinates(self):
        with xinput.Session(SCRIPT) as s:
            s.ready()
            s.click(100, 50)
            self.assertEqual(s.expect("click"), "click 100 50")
            s.click(230, 160)
            self.assertEqual(s.expect("click"), "click 230 160")
            self.assertEqual(s.wheel(1), [-1])
            self.assertEqual(s.wheel(-1), [1])


if __name__ == "__main__":
    unittest.main()
