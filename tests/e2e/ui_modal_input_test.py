"""Dialogs of the Lua layer are modal, with real X pointer events: a click on a message box's or a text
input box's button, or on its close button, answers the dialog and reaches nothing drawn behind it (a
list view that selects on the press, buttons that click on the release); the click that opens the
dialog does not answer it; once it is answered, the same spots take clicks again. The same holds for
a raw message box locked and unlocked as the GUI reference says."""
import os
import unittest

import xinput

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "scripts", "ui_modal.lua")
NEUTRAL = (395, 295)    # a corner of the window where nothing is drawn


def places(line):
    return {k: tuple(int(n) for n in v.split(",")) for k, v in (f.split("=") for f in line.split()[1:])}


class ModalDialogs(unittest.TestCase):
    def run_kind(self, kind):
        with xinput.Session(SCRIPT, kind) as s:
            at = places(s.expect("places"))
            s.ready()

            case = "first clicks"

            def moved(to, is_open):
                """After a move or click there: the next line the script prints is the move."""
                self.assertEqual(s.expect("ui "), "ui moved %d %d open=%s" % (*to, str(is_open).lower()), case)

            def then(line):
                self.assertEqual(s.expect("ui "), line, case)

            # (where the pointer starts, xinput may move it twice to get there)
            s.move(*NEUTRAL)
            while s.expect("ui ") != "ui moved %d %d open=false" % NEUTRAL:
                pass
            clicks = 0
            # the dialog's buttons by their answer: the first over the list, the second over the
            # button that opened it, the close button (0) over the other button
            for answer, spot in ((1, "button1"), (2, "button2"), (0, "close")):
                case = f"{kind} answered with {answer}"
                s.click(*at["delete"])
                moved(at["delete"], False)
                clicks += 1
                then(f"ui clicked Delete clicks={clicks}")
                then("ui opened")
                # a later frame: the click that opened the dialog has not answered it
                s.move(*NEUTRAL)
                moved(NEUTRAL, True)
                s.click(*at[spot])
                moved(at[spot], True)
                then(f"ui answer {answer} sel=3 clicks={clicks}")
                s.move(*NEUTRAL)
                moved(NEUTRAL, False)

            case = "after the dialogs"
            # With the dialog gone, the same spots reach what lies there.
            s.click(*at["button1"])
            moved(at["button1"], False)
            self.assertRegex(s.expect("ui "), r"^ui selected (?!3$)\d+$")
            s.click(*at["close"])
            moved(at["close"], False)
            then(f"ui clicked Add clicks={clicks + 1}")

    def test_message_box(self):
        self.run_kind("messagebox")

    def test_text_input_box(self):
        self.run_kind("textinputbox")

    def test_text_typed_into_the_input_box_stays_and_is_answered(self):
        """The caller passes the task's name unchanged every frame: what is typed stays in the field
        from frame to frame, and reaches the caller with the answer; the next time the dialog opens
        the field starts from the name again, whatever was typed before."""
        with xinput.Session(SCRIPT, "textinputbox") as s:
            at = places(s.expect("places"))
            s.ready()
            s.click(*at["delete"])
            s.expect("ui opened")
            s.click(*at["field"])      # starts editing (the cursor goes to the end)
            for typed in ("Task 3x", "Task 3xy", "Task 3xyz"):
                s.xdotool("type", typed[-1])
                self.assertEqual(s.expect("ui text "), "ui text " + typed)
            s.key("BackSpace")
            self.assertEqual(s.expect("ui text "), "ui text Task 3xy")
            s.click(*at["button1"])
            self.assertEqual(s.expect("ui answer "), "ui answer 1 sel=3 clicks=1")
            self.assertEqual(s.expect("ui "), "ui renamed Task 3xy")

            # Opened again: the field shows the new name, typing goes on from it; the second
            # button keeps the name.
            s.click(*at["delete"])
            s.expect("ui opened")
            s.click(*at["field"])
            s.xdotool("type", "q")
            self.assertEqual(s.expect("ui text "), "ui text Task 3xyq")
            s.click(*at["button2"])
            self.assertEqual(s.expect("ui answer "), "ui answer 2 sel=3 clicks=2")
            s.move(*NEUTRAL)
            self.assertEqual(s.expect("ui "), "ui moved %d %d open=false" % NEUTRAL)

            # What was typed before the answer that kept the name is gone at the next opening.
            s.click(*at["delete"])
            s.expect("ui opened")
            s.click(*at["field"])
            s.xdotool("type", "r")
            self.assertEqual(s.expect("ui text "), "ui text Task 3xyr")

    def test_raw_calls_locked_as_the_reference_says(self):
        self.run_kind("raw")


if __name__ == "__main__":
    unittest.main()
