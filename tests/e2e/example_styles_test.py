"""The example style files are exactly what scripts/make_styles.py writes."""
import filecmp
import os
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.environ["DRAVEL_SOURCE_DIR"]


class ExampleStyles(unittest.TestCase):
    def test_committed_files_match_the_generator(self):
        committed = os.path.join(SOURCE, "examples", "styles")
        with tempfile.TemporaryDirectory() as out:
            subprocess.run([sys.executable, os.path.join(SOURCE, "scripts", "make_styles.py"), out],
                           check=True, capture_output=True)
            written = sorted(os.listdir(out))
            self.assertEqual(written, sorted(os.listdir(committed)))
            self.assertEqual(len(written), 4)
            for name in written:
                with self.subTest(file=name):
                    self.assertTrue(filecmp.cmp(os.path.join(out, name), os.path.join(committed, name), shallow=False))


if __name__ == "__main__":
    unittest.main()
