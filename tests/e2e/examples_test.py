"""Every example runs for a few frames in a real window and exits cleanly."""
import glob
import os
import subprocess
import unittest

DRAVEL = os.environ["DRAVEL"]
SOURCE = os.environ["DRAVEL_SOURCE_DIR"]


class Examples(unittest.TestCase):
    def test_each_example_runs_a_few_frames(self):
        scripts = sorted(glob.glob(os.path.join(SOURCE, "examples", "*.lua")))
        self.assertIn(os.path.join(SOURCE, "examples", "hello.lua"), scripts)
        for script in scripts:
            with open(script) as f:
                if "[frames]" not in f.read(2000):
                    continue    # modules and declaration files, not programs
            with self.subTest(example=os.path.basename(script)):
                p = subprocess.run([DRAVEL, script, "5"], capture_output=True, text=True,
                                   timeout=120, cwd=SOURCE)
                self.assertEqual(p.returncode, 0, p.stderr)
                self.assertNotIn("[ERROR]", p.stderr)


if __name__ == "__main__":
    unittest.main()
