"""scripts/prove.sh with a stand-in for `make test` and for the load (its --command and
--load-command): each run starts from a fresh clone of the revision asked for, the table gives each
run's result, a failing run fails the whole and keeps its log, and the load runs beside the runs in
a clone of its own and is stopped with them."""
import os
import re
import subprocess
import tempfile
import unittest

SOURCE = os.environ["DRAVEL_SOURCE_DIR"]
PROVE = os.path.join(SOURCE, "scripts", "prove.sh")


def git(repo, *args):
    return subprocess.run(["git", "-C", repo, *args], check=True, capture_output=True, text=True,
                          env=dict(os.environ, GIT_AUTHOR_NAME="t", GIT_AUTHOR_EMAIL="t@t", GIT_COMMITTER_NAME="t",
                                   GIT_COMMITTER_EMAIL="t@t")).stdout.strip()


class Prove(unittest.TestCase):
    def setUp(self):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        self.tmp = tmp.name
        # A repository of two commits; its work tree has a change that no clone may see.
        self.repo = os.path.join(self.tmp, "repo")
        os.makedirs(self.repo)
        git(self.repo, "init", "-q")
        for text in ("first\n", "second\n"):
            with open(os.path.join(self.repo, "file"), "w") as f:
                f.write(text)
            git(self.repo, "add", "file")
            git(self.repo, "commit", "-q", "-m", text.strip())
        with open(os.path.join(self.repo, "file"), "w") as f:
            f.write("not committed\n")
        self.first = git(self.repo, "rev-parse", "HEAD~1")

    def prove(self, *args):
        out = os.path.join(self.tmp, "out")
        p = subprocess.run([PROVE, "--repo", self.repo, "--out", out, *args], capture_output=True, text=True,
                           timeout=120, stdin=subprocess.DEVNULL)
        return p, out

    def test_each_run_is_a_fresh_clone_and_a_failing_run_fails_the_whole(self):
        count = os.path.join(self.tmp, "count")
        # The second run fails; every run shows what its clone holds and that nothing of an earlier run is there.
        command = (f'echo run >>"{count}"; cat file; git rev-parse HEAD; ls; touch left-by-a-run; '
                   f'[ "$(wc -l <"{count}")" != 2 ]')
        p, out = self.prove("-n", "3", "--rev", self.first, "--no-load", "--command", command)
        self.assertEqual(p.returncode, 1, p.stdout + p.stderr)
        rows = re.findall(r"^(\d+)\s+(pass|FAIL \(\d+\))\s+\d+:\d\d\s+(\S+)$", p.stdout, re.M)
        self.assertEqual([(n, r) for n, r, _ in rows], [("1", "pass"), ("2", "FAIL (1)"), ("3", "pass")], p.stdout)
        for n, _, log in rows:
            with open(log) as f:
                self.assertEqual(f.read(), f"first\n{self.first}\nfile\n", f"run {n}")
        self.assertIn("run 2 failed", p.stdout)
        self.assertEqual(sorted(os.listdir(out)), ["run-1.log", "run-2.log", "run-3.log"])

    def test_all_runs_passing_pass_the_whole_while_the_load_runs_beside_them(self):
        loads = os.path.join(self.tmp, "loads")
        p, out = self.prove("-n", "2", "--command", 'cat file; sleep 1',
                            "--load-command", f'cat file >>"{loads}"; pwd >>"{loads}"; sleep 0.2')
        self.assertEqual(p.returncode, 0, p.stdout + p.stderr)
        self.assertEqual(len(re.findall(r"^\d+\s+pass\s", p.stdout, re.M)), 2, p.stdout)
        with open(loads) as f:
            seen = f.read().splitlines()
        self.assertGreater(len(seen), 2)
        self.assertEqual(set(seen[0::2]), {"second"})              # the load's own clone, of the same revision
        self.assertEqual(set(seen[1::2]), {os.path.join(out, "load")})
        # Stopped with the runs: no process of the load is left once the script has ended.
        left = []
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open(f"/proc/{pid}/cmdline", "rb") as f:
                    if self.tmp.encode() in f.read():
                        left.append(pid)
            except OSError:
                pass
        self.assertEqual(left, [])
        self.assertFalse(os.path.exists(os.path.join(out, "load")))
        self.assertRegex(p.stdout, r"load: \d+ build\(s\) done")


if __name__ == "__main__":
    unittest.main()
