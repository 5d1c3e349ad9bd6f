"""scripts/fuzz.sh as `make test` runs it: every run starts from a fresh copy of the seeds and leaves
them and the build tree's corpus as they were, and a failing input is shown by path and hex dump."""
import os
import subprocess
import tempfile
import unittest

BUILD = os.environ["DRAVEL_BUILD_DIR"]
SCRIPT = os.path.join(os.environ["DRAVEL_SOURCE_DIR"], "scripts", "fuzz.sh")


def fuzz(seeds, *options):
    env = dict(os.environ, DRAVEL_FUZZ_SEEDS=seeds)
    return subprocess.run([SCRIPT, *options, BUILD, "1", "probe"], capture_output=True, text=True,
                          env=env, timeout=120)


def listing(folder):
    return sorted((name, open(os.path.join(folder, name), "rb").read()) for name in os.listdir(folder))


class FuzzScript(unittest.TestCase):
    def test_fresh_runs_leave_the_seeds_and_the_build_tree_unchanged(self):
        corpus = os.path.join(BUILD, "fuzz", "corpus", "probe")
        with tempfile.TemporaryDirectory() as seeds:
            os.mkdir(os.path.join(seeds, "probe"))
            with open(os.path.join(seeds, "probe", "plain"), "wb") as f:
                f.write(b"seed")
            before = listing(os.path.join(seeds, "probe"))
            for _ in range(2):
                p = fuzz(seeds, "--fresh")
                self.assertEqual(p.returncode, 0, p.stdout + p.stderr)
                self.assertIn("corpus from 1 to", p.stdout)   # the seed alone: nothing kept from before
            self.assertEqual(listing(os.path.join(seeds, "probe")), before)
        self.assertFalse(os.path.exists(corpus), "a fresh run grew the build tree's corpus")

    def test_failing_input_is_printed_with_its_path_and_bytes(self):
        with tempfile.TemporaryDirectory() as seeds:
            os.mkdir(os.path.join(seeds, "probe"))
            with open(os.path.join(seeds, "probe", "crash"), "wb") as f:
                f.write(b"fuzz.sh probe")
            p = fuzz(seeds, "--fresh")
        self.assertEqual(p.returncode, 1, p.stdout)
        self.assertIn("FAILED", p.stdout)
        line = next(l for l in p.stdout.splitlines() if "failing input:" in l)
        path = line.split("failing input: ", 1)[1].rsplit(" (", 1)[0]
        with open(path, "rb") as f:
            self.assertEqual(f.read(), b"fuzz.sh probe")
        self.assertIn("66 75 7a 7a 2e 73 68 20 70 72 6f 62 65", p.stdout)
        os.unlink(path)


if __name__ == "__main__":
    unittest.main()
