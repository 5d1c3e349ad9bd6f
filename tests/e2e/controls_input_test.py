"""A button, a check box and a dropdown box in the real executable, driven by real pointer events:
what the controls return, the caller's values, and the button's pixels in the normal, focused and
pressed states.

Each move, press and release waits until the script's frame has seen it (xinput.py)."""
import os
import unittest

import xinput

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "scripts", "controls_input.lua")

# Default style: button border and fill by state.
NORMAL = "pixels border=838383 fill=c9c9c9"
FOCUSED = "pixels border=5bb2d9 fill=c9effe"
PRESSED = "pixels border=0492c7 fill=97e8ff"


class ControlsInput(unittest.TestCase):
    def test_button_check_box_and_dropdown_answer_real_clicks(self):
        with xinput.Session(SCRIPT) as s:
            s.ready()
            s.move(380, 200)  # inside the window, over no control
            s.expect(NORMAL)
            s.move(60, 35)
            s.expect(FOCUSED)
            s.move(380, 200)
            s.expect(NORMAL)

            s.press(60, 35)
            s.expect(PRESSED)
            s.release()
            self.assertEqual(s.expect("button"), "button 1 clicks=1")

            # A press that began elsewhere shows the button pressed once the pointer enters it,
            # and clicks it on release.
            s.press(300, 200)
            for x, y in ((240, 160), (180, 110), (120, 60), (60, 35)):
                s.move(x, y)
            s.expect(PRESSED)
            s.release()
            self.assertEqual(s.expect("button"), "button 1 clicks=2")

            s.click(70, 80)  # on the label beside the box
            self.assertEqual(s.expect("checkbox"), "checkbox 2 checked=true")
            s.click(30, 80)  # on the box
            self.assertEqual(s.expect("checkbox"), "checkbox 2 checked=false")

            # Open on the press, pick the third entry (items every 26 pixels below the box) on the
            # release over it, reopen, close by a press outside the list.
            s.press(250, 32)
            self.assertEqual(s.expect("dropdown"), "dropdown 1 active=0 edit=true")
            s.release()
            s.click(250, 20 + 3 * 26 + 12)
            self.assertEqual(s.expect("dropdown"), "dropdown 2 active=2 edit=false")
            s.press(250, 32)
            self.assertEqual(s.expect("dropdown"), "dropdown 1 active=2 edit=true")
            s.release()
            s.press(380, 200)
            self.assertEqual(s.expect("dropdown"), "dropdown 1 active=2 edit=false")
            s.release()

            s.click(60, 265)  # Quit
            self.assertEqual(s.close(), 0)
            # Nothing else answered on the way.
            self.assertEqual([l for l in s.seen if l.startswith("button")], ["button 1 clicks=1", "button 1 clicks=2"])


if __name__ == "__main__":
    unittest.main()
