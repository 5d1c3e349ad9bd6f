"""The icon editor under real input: an icon file opened, an icon selected on
the sheet, pixels drawn, cleared and dragged, the icon renamed, the file saved,
opened again and compared; the built-in set, edited and exported as picture
source, passes the build's checks and holds the edit."""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

import xinput
from editor_driver import Editor

SOURCE = os.environ["DRAVEL_SOURCE_DIR"]
TOOL = os.path.join(SOURCE, "tools", "icon_editor.lua")
CELL, PIXEL = 26, 20


def words_of(points):
    words = [0] * 8
    for x, y in points:
        words[y // 2] |= 1 << (y % 2 * 16 + x)
    return words


def icon_file(count, names, pixels):
    """An icon file of `count` 16x16 icons; pixels: {id: [(x, y), ...]}."""
    words = [0] * (count * 8)
    for ident, points in pixels.items():
        words[ident * 8:(ident + 1) * 8] = words_of(points)
    head = b"rGI " + struct.pack("<hhhh", 100, 0, count, 16)
    body = b"".join(names.get(i, "").encode().ljust(32, b"\0") for i in range(count))
    return head + body + struct.pack(f"<{count * 8}I", *words)


def read_icons(path):
    with open(path, "rb") as f:
        data = f.read()
    assert data[:4] == b"rGI "
    count, size = struct.unpack_from("<hh", data, 8)
    names = [data[12 + 32 * i:12 + 32 * (i + 1)].rstrip(b"\0").decode() for i in range(count)]
    words = struct.unpack_from(f"<{count * 8}I", data, 12 + 32 * count)
    return count, names, words


def icon_at(e, ident):
    """The centre of icon `ident` on the sheet."""
    x, y = e.at["sheet"][:2]
    n = ident - 1
    return x + n % 16 * CELL + CELL // 2, y + n // 16 * CELL + CELL // 2


def pixel_at(e, px, py):
    """The centre of pixel (px, py) in the pixel editor."""
    x, y = e.at["pixels"][:2]
    return x + px * PIXEL + PIXEL // 2, y + py * PIXEL + PIXEL // 2


class IconEditor(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def test_open_edit_save_reopen(self):
        path = os.path.join(self.tmp, "set.rgi")
        with open(path, "wb") as f:
            f.write(icon_file(257, {1: "ONE"}, {1: [(2, 2)]}))
        with xinput.Session(TOOL, path, "--ack") as s:
            e = Editor(s)
            e.click(icon_at(e, 2), "selected 2 - " + " ".join(["00000000"] * 8))
            e.click(pixel_at(e, 3, 4), "pixel 2 3 4 on")
            e.click(pixel_at(e, 3, 4), "pixel 2 3 4 off")
            e.click(pixel_at(e, 5, 6), "pixel 2 5 6 on")
            # A drag goes on drawing over the pixels it crosses.
            s.drag(*pixel_at(e, 0, 9), *pixel_at(e, 4, 9), steps=4)
            s.expect("pixel 2 4 9 on")
            e.click("name")
            for ch in "TWO":
                e.type(ch, "typed ")
            e.key("Return", "name 2 TWO")
            e.click("save", "saved " + path)

            count, names, words = read_icons(path)
            self.assertEqual(count, 257)
            self.assertEqual(names[1:3], ["ONE", "TWO"])
            drawn = [(5, 6)] + [(x, 9) for x in range(5)]
            self.assertEqual(list(words[16:24]), words_of(drawn))
            self.assertEqual(list(words[8:16]), words_of([(2, 2)]))
            self.assertFalse(any(words[24:]), "no other icon changed")

            # Open the saved file again: the editor shows what was saved.
            e.click(icon_at(e, 1), "selected 1 ONE")
            e.click("open", f"opened {path} 257")
            e.click(icon_at(e, 2), "selected 2 TWO " + " ".join(f"{w:08x}" for w in words_of(drawn)))
            self.assertEqual(s.quit_with("Escape"), 0)

    def test_export_of_the_edited_built_in_set_passes_the_build_check(self):
        os.makedirs(os.path.join(self.tmp, "scripts"))
        os.makedirs(os.path.join(self.tmp, "gui"))
        shutil.copy(os.path.join(SOURCE, "scripts", "icon_set.py"), os.path.join(self.tmp, "scripts"))
        shutil.copy(os.path.join(SOURCE, "gui", "dravel_gui.h"), os.path.join(self.tmp, "gui"))
        out = os.path.join(self.tmp, "gui", "icon_pictures.inc")
        with xinput.Session(TOOL, "--pictures", out, "--ack") as s:
            e = Editor(s)
            e.click(icon_at(e, 5), "selected 5 ")
            e.click(pixel_at(e, 7, 7), "pixel 5 7 7")
            e.click("export", f"exported {out} 0")
            self.assertEqual(s.quit_with("Escape"), 0)

        script = os.path.join(self.tmp, "scripts", "icon_set.py")
        for args in (["check"], ["ids", "--check"]):
            p = subprocess.run([sys.executable, script, *args], capture_output=True, text=True)
            self.assertEqual(p.returncode, 0, p.stderr)
        sys.path.insert(0, os.path.join(SOURCE, "scripts"))
        import icon_set
        before, _ = icon_set.parse()
        after, _ = icon_set.parse(__import__("pathlib").Path(out))
        self.assertEqual([(i, n) for i, n, _ in after], [(i, n) for i, n, _ in before])
        changed = [i for (i, _, a), (_, _, b) in zip(after, before) if a != b]
        self.assertEqual(changed, [5])
        flipped = [row for row in before[4][2]]
        flipped[7] = flipped[7][:7] + ("." if flipped[7][7] == "#" else "#") + flipped[7][8:]
        self.assertEqual(after[4][2], flipped)


if __name__ == "__main__":
    unittest.main()
