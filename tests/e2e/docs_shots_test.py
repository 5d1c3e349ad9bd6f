"""The pictures in docs/ are current: each docs/shots script draws its committed PNG again.

Another GL driver (or another release of it) may blend or place an edge pixel a little differently,
so the comparison allows for that and no more: every channel of every pixel within 8 levels of the
committed picture, except at most one pixel in 50,000 (edge pixels that moved), and the same size.
A changed letter or colour moves more pixels than that."""
import glob
import os
import subprocess
import tempfile
import unittest

DRAVEL = os.environ["DRAVEL"]
SOURCE = os.environ["DRAVEL_SOURCE_DIR"]
DIFF = os.path.join(os.path.dirname(os.path.abspath(__file__)), "scripts", "picture_diff.lua")
CHANNEL_TOLERANCE = 8
OUTLIERS_PER_PIXEL = 1 / 50000


def difference(a, b):
    """(size of a, size of b, pixels beyond the channel tolerance, largest channel difference)."""
    p = subprocess.run([DRAVEL, DIFF, a, b, str(CHANNEL_TOLERANCE)], capture_output=True, text=True, timeout=120)
    if p.returncode != 0:
        raise AssertionError(p.stderr)
    size_a, size_b, beyond, worst = p.stdout.split()
    return size_a, size_b, int(beyond), int(worst)


def outliers_allowed(size):
    width, height = map(int, size.split("x"))
    return int(width * height * OUTLIERS_PER_PIXEL)


class DocsPictures(unittest.TestCase):
    def test_each_shot_matches_its_committed_picture(self):
        shots = sorted(glob.glob(os.path.join(SOURCE, "docs", "shots", "*.lua")))
        self.assertTrue(shots)
        env = dict(os.environ, LUA_PATH=";".join([
            os.path.join(SOURCE, "lua", "?.lua"),
            os.path.join(SOURCE, "docs", "shots", "lib", "?.lua"), ""]) + ";")
        with tempfile.TemporaryDirectory() as tmp:
            for shot in shots:
                name = os.path.splitext(os.path.basename(shot))[0]
                with self.subTest(shot=name):
                    out = os.path.join(tmp, name + ".png")
                    p = subprocess.run([DRAVEL, shot, out], capture_output=True, text=True,
                                       timeout=120, cwd=tmp, env=env)
                    self.assertEqual(p.returncode, 0, p.stderr)
                    committed = os.path.join(SOURCE, "docs", name + ".png")
                    drawn, kept, beyond, worst = difference(out, committed)
                    self.assertEqual(drawn, kept, f"docs/{name}.png has another size: run `make docs`")
                    self.assertLessEqual(beyond, outliers_allowed(kept),
                                         f"docs/{name}.png is out of date ({beyond} pixels differ, by up to "
                                         f"{worst}): run `make docs`")

    def test_comparison_allows_blending_drift_and_catches_a_changed_label(self):
        committed = os.path.join(SOURCE, "docs", "controls.png")
        cases = [  # (change drawn into a copy of the picture, seen as out of date)
            ("api.ImageColorBrightness(image, 3)", False),           # every channel a few levels off
            ('api.ImageDrawText(image, "Save", 40, 40, 10, api.BLACK)', True),
        ]
        for change, seen in cases:
            with self.subTest(change=change), tempfile.TemporaryDirectory() as tmp:
                changed = self.changed_copy(committed, change, tmp)
                drawn, kept, beyond, _ = difference(changed, committed)
                self.assertEqual(drawn, kept)
                self.assertEqual(beyond > outliers_allowed(kept), seen, f"{beyond} pixels beyond")

    def changed_copy(self, picture, change, tmp):
        src = f"""
local api = require "dravel.api"
api.SetConfigFlags(api.FLAG_WINDOW_HIDDEN)
api.InitWindow(16, 16, "change")                 -- for the default font
local image = api.LoadImage({picture!r})
{change}
api.ExportImage(image, arg[1])
api.CloseWindow()
"""
        script, changed = os.path.join(tmp, "change.lua"), os.path.join(tmp, "changed.png")
        with open(script, "w") as f:
            f.write(src)
        env = dict(os.environ, LUA_PATH=os.path.join(SOURCE, "lua", "?.lua") + ";;")
        p = subprocess.run([DRAVEL, script, changed], capture_output=True, text=True, timeout=60, env=env)
        self.assertEqual(p.returncode, 0, p.stderr)
        return changed


if __name__ == "__main__":
    unittest.main()
