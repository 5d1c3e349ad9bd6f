"""scripts/fuzz.sh as `make test` runs it: every run starts from a fresh copy of the seeds and leaves
them and the build tree's corpus as they were, and a failing input is shown by path and hex dump.
scripts/fuzz_campaign.sh: a recorded run puts its real figures in the document's table, and a
finding fails the campaign and is recorded as one."""
import os
import shutil
import subprocess
import tempfile
import unittest

BUILD = os.environ["DRAVEL_BUILD_DIR"]
SCRIPT = os.path.join(os.environ["DRAVEL_SOURCE_DIR"], "scripts", "fuzz.sh")
CAMPAIGN = os.path.join(os.environ["DRAVEL_SOURCE_DIR"], "scripts", "fuzz_campaign.sh")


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


class FuzzCampaign(unittest.TestCase):
    def campaign(self, seed, runs):
        """Runs the probe's campaign from one seed; returns the process and the document's text."""
        with tempfile.TemporaryDirectory() as seeds:
            os.mkdir(os.path.join(seeds, "probe"))
            with open(os.path.join(seeds, "probe", "seed"), "wb") as f:
                f.write(seed)
            doc = os.path.join(seeds, "doc.md")
            with open(doc, "w") as f:
                f.write("before\n<!-- campaign: begin -->\nold table\n<!-- campaign: end -->\nafter\n")
            env = dict(os.environ, DRAVEL_FUZZ_SEEDS=seeds)
            try:
                p = subprocess.run([CAMPAIGN, "--doc", doc, BUILD, str(runs), "60", "probe"], capture_output=True,
                                   text=True, env=env, timeout=120)
            finally:
                shutil.rmtree(os.path.join(BUILD, "fuzz", "corpus", "probe"), ignore_errors=True)
            with open(doc) as f:
                return p, f.read()

    def test_a_clean_run_records_its_executions_in_the_document(self):
        p, doc = self.campaign(b"seed", 3000)
        self.assertEqual(p.returncode, 0, p.stdout + p.stderr)
        self.assertIn("campaign probe         clean: 3000 runs", p.stdout)
        self.assertTrue(doc.startswith("before\n<!-- campaign: begin -->\n| target |"), doc)
        self.assertTrue(doc.endswith("<!-- campaign: end -->\nafter\n"), doc)
        self.assertNotIn("old table", doc)
        row = next(line for line in doc.splitlines() if line.startswith("| probe |"))
        cells = [c.strip() for c in row.strip("|").split("|")]
        self.assertEqual(cells[2], "3000")
        self.assertEqual(cells[7], "clean (0 inputs kept)")

    def test_a_finding_fails_the_campaign_and_is_recorded(self):
        p, doc = self.campaign(b"fuzz.sh probe", 3000)
        self.assertEqual(p.returncode, 1, p.stdout)
        self.assertIn("campaign probe         FAILED", p.stdout)
        self.assertIn("| FAILED (1 inputs kept) |", doc)
        for name in os.listdir(os.path.join(BUILD, "fuzz", "artifacts", "probe")):
            os.unlink(os.path.join(BUILD, "fuzz", "artifacts", "probe", name))


if __name__ == "__main__":
    unittest.main()
