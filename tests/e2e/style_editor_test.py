"""The style editor under real input: a text style opened, a slot chosen, a
colour picked in the colour picker, a size typed into a value box, the style
saved as text and as binary, both files read back (by the editor and here)
and compared."""
import os
import shutil
import struct
import tempfile
import unittest

import xinput
from editor_driver import Editor

SOURCE = os.environ["DRAVEL_SOURCE_DIR"]
TOOL = os.path.join(SOURCE, "tools", "style_editor.lua")
FIXTURE = os.path.join(SOURCE, "examples", "styles", "dark-text.style")
def text_entries(path):
    table = {}
    with open(path) as f:
        lines = f.readlines()
    for line in lines:
        if line.startswith("p "):
            slot, prop, value = line.split()[1:4]
            table[(int(slot), int(prop))] = int(value, 16)
    return table


def binary_entries(path):
    with open(path, "rb") as f:
        data = f.read()
    assert data[:4] == b"rGS "
    (count,) = struct.unpack_from("<i", data, 8)
    table = {}
    for i in range(count):
        slot, prop, value = struct.unpack_from("<hhI", data, 12 + 8 * i)
        table[(slot, prop)] = value
    (marker,) = struct.unpack_from("<i", data, 12 + 8 * count)
    assert marker == 0, "no font in this style"
    return table


class StyleEditor(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def test_edit_save_both_formats_and_reopen(self):
        text_path = os.path.join(self.tmp, "in.style")
        binary_path = os.path.join(self.tmp, "in.rgs")
        shutil.copy(FIXTURE, text_path)
        with xinput.Session(TOOL, text_path, "--ack") as s:
            opened = s.expect(f"opened {text_path} ")
            e = Editor(s)
            e.click("slot 2", "slot 2")
            e.click("prop 1", "property 2 1")

            # From the middle of the colour panel to beyond its top-right corner:
            # full saturation and value, the alpha kept.
            x, y, w, h = e.at["picker"]
            s.drag(x + w // 3, y + h // 2, x + w + 30, y - 30)
            s.expect("set 2 1 ")
            # Border width: typed into its value box.
            e.click("prop 12")
            e.key("BackSpace", "set 2 12 0x00000000")
            e.type("5", "set 2 12 0x00000005")
            e.key("Return")

            saved_text = e.click("save text", f"saved {text_path} text ")
            # The same style under another name, in the other encoding.
            e.click("path")
            e.key("End")
            for _ in range(5):
                e.key("BackSpace", "path ")
            for ch in "rgs":
                e.type(ch, "path ")
            saved_binary = e.click("save binary", f"saved {binary_path} binary ")
            digest = saved_text.split()[-1]
            self.assertEqual(saved_binary.split()[-1], digest)
            self.assertNotEqual(opened.split()[-1], digest, "the edits changed the style")

            # Opened again, the binary file gives the table that was saved.
            self.assertEqual(e.click("open", f"opened {binary_path} ").split()[-1], digest)
            self.assertEqual(s.quit_with("Escape"), 0)

        # A new editor opens the text file to the same table.
        with xinput.Session(TOOL, text_path, "--ack") as s:
            self.assertEqual(s.expect(f"opened {text_path} ").split()[-1], digest)
            s.ready()
            self.assertEqual(s.quit_with("Escape"), 0)

        text, binary = text_entries(text_path), binary_entries(binary_path)
        self.assertEqual(len(text), 16 * 24)
        self.assertEqual(text, binary)
        picked = text[(2, 1)]
        r, g, b, a = picked >> 24, (picked >> 16) & 255, (picked >> 8) & 255, picked & 255
        self.assertEqual((a, max(r, g, b), min(r, g, b)), (255, 255, 0), hex(picked))
        self.assertEqual(text[(2, 12)], 5)
        # What the fixture set and the edits did not touch is kept.
        self.assertEqual(text[(0, 19)], 0x1e2228ff)
        self.assertEqual(text[(1, 2)], 0xc8d0dbff)
        self.assertEqual(text[(3, 1)], 0x2b3038ff, "other slots keep the fixture's base colour")


if __name__ == "__main__":
    unittest.main()
