"""A button, a check box and a dropdown box in the real executable, driven by real pointer events:
what the controls return, the caller's values, and the button's pixels in the normal and focused
states."""
import os
import unittest

import xinput

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "scripts", "controls_input.lua")

# Default style: button border and fill, normal and focused.
NORMAL = "pixels border=838383 fill=c9c9c9"
FOCUSED = "pixels border=5bb2d9 fill=c9effe"


class ControlsInput(unittest.TestCase):
    def test_button_check_box_and_dropdown_answer_real_clicks(self):
        with xinput.Session(SCRIPT) as s:
            s.move(380, 200)  # inside the window, over no control
            s.expect("ready")
            s.expect(NORMAL)
            s.move(60, 35)
            s.expect(FOCUSED)
            s.move(380, 200)
            s.expect(NORMAL)

            s.click(60, 35)
            self.assertEqual(s.expect("button"), "button 1 clicks=1")
            # A press that began elsewhere clicks the button it is released over.
            s.drag(300, 200, 60, 35)
            self.assertEqual(s.expect("button"), "button 1 clicks=2")

            s.click(70, 80)  # on the label beside the box
            self.assertEqual(s.expect("checkbox"), "checkbox 2 checked=true")
            s.click(30, 80)  # on the box
            self.assertEqual(s.expect("checkbox"), "checkbox 2 checked=false")

            # Open, pick the third entry (items every 26 pixels below the box), reopen, close outside.
            s.click(250, 32)
            self.assertEqual(s.expect("dropdown"), "dropdown 1 active=0 edit=true")
            s.click(250, 20 + 3 * 26 + 12)
            self.assertEqual(s.expect("dropdown"), "dropdown 2 active=2 edit=false")
            s.click(250, 32)
            self.assertEqual(s.expect("dropdown"), "dropdown 1 active=2 edit=true")
            s.click(380, 200)
            self.assertEqual(s.expect("dropdown"), "dropdown 1 active=2 edit=false")

            s.click(60, 265)  # Quit
            self.assertEqual(s.close(), 0)
            # Nothing else answered on the way.
            self.assertEqual([l for l in s.seen if l.startswith("button")], ["button 1 clicks=1", "button 1 clicks=2"])


if __name__ == "__main__":
    unittest.main()
