"""A form built with the Lua layer, filled in with real X pointer and key events: each text box
keeps its own text, one field edits at a time, the open dropdown covers the button below it, and
the values reach the script as plain Lua values."""
import os
import unittest

import xinput

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "scripts", "ui_form.lua")


def places(line):
    """{"name": (x, y), ..., "itemstep": n} from the script's "places" line."""
    out = {}
    for field in line.split()[1:]:
        key, value = field.split("=")
        out[key] = tuple(int(n) for n in value.split(",")) if "," in value else int(value)
    return out


def enter(session, field, text):
    """Types text one character at a time; each must reach the script's value."""
    for ch in text:
        session.xdotool("type", ch)
        session.expect(f"{field} ")


class FormWithRealInput(unittest.TestCase):
    def test_fill_in_the_form_and_submit(self):
        with xinput.Session(SCRIPT) as s:
            at = places(s.expect("places"))
            s.ready()

            s.click(*at["name"])
            enter(s, "name", "Bo")
            # A click on the second box ends the first one's editing and starts its own.
            s.click(*at["email"])
            self.assertEqual(s.expect("done "), "done name")
            enter(s, "email", "x@y")
            s.key("Return")
            self.assertEqual(s.expect("done "), "done email")

            s.click(*at["age"])
            enter(s, "age", "42")
            s.key("Return")
            self.assertEqual(s.expect("done "), "done age")

            # The other way round: a field above takes the editing over from one below.
            s.click(*at["email"])
            enter(s, "email", "z")
            s.click(*at["name"])
            self.assertEqual(s.expect("done "), "done email")
            s.key("Return")
            self.assertEqual(s.expect("done "), "done name")

            # The list opens over Submit: choosing its first item must not submit.
            x, y = at["country"]
            s.click(x, y)
            first = (x + 20, y + at["itemstep"])
            self.assertTrue(abs(first[1] - at["submit"][1]) < at["itemstep"] // 2,
                            "the first item lies over the button")
            s.click(*first)
            self.assertEqual(s.expect("country "), "country Iceland")

            s.click(*at["terms"])
            self.assertEqual(s.expect("terms "), "terms true")
            s.click(*at["submit"])
            self.assertEqual(s.expect("submit "), "submit 1 name=Bo email=x@yz age=42 country=Iceland terms=true")


if __name__ == "__main__":
    unittest.main()
