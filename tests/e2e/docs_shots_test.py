"""The pictures in docs/ are current: each docs/shots script draws exactly the committed PNG."""
import filecmp
import glob
import os
import subprocess
import tempfile
import unittest

DRAVEL = os.environ["DRAVEL"]
SOURCE = os.environ["DRAVEL_SOURCE_DIR"]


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
                    self.assertTrue(filecmp.cmp(out, committed, shallow=False),
                                    f"docs/{name}.png is out of date: run `make docs`")


if __name__ == "__main__":
    unittest.main()
