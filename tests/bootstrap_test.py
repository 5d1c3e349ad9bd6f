"""The bootstrap's cache prefix: one reader of the variables that place it, never a folder of the
user's replaced, and clones that bootstrap at once wait for one another."""
import fcntl
import os
import subprocess
import tempfile
import time
import unittest

SOURCE = os.environ["DRAVEL_SOURCE_DIR"]
BOOTSTRAP = os.path.join(SOURCE, "scripts", "bootstrap.sh")
VARIABLES = ("DRAVEL_DEPS_PREFIX", "DRAVEL_WINDOWS_DEPS_PREFIX", "XDG_CACHE_HOME")


def bootstrap(*args, timeout=120, **env):
    base = {k: v for k, v in os.environ.items() if k not in VARIABLES}
    return subprocess.Popen([BOOTSTRAP, *args], env=dict(base, **env), stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, text=True)


def finish(p, timeout=120):
    out, err = p.communicate(timeout=timeout)
    return p.returncode, out, err


class Prefix(unittest.TestCase):
    def test_prefix_follows_the_variables(self):
        cases = [
            ({"HOME": "/h"}, [], "/h/.cache/dravel/raylib-6.0-glfw-3.4"),
            ({"HOME": "/h", "XDG_CACHE_HOME": "/c"}, [], "/c/dravel/raylib-6.0-glfw-3.4"),
            ({"XDG_CACHE_HOME": "/c", "DRAVEL_DEPS_PREFIX": "/p"}, [], "/p"),
            ({"XDG_CACHE_HOME": "/c"}, ["--windows"], "/c/dravel/windows-x64-raylib-6.0-glfw-3.4"),
            ({"DRAVEL_WINDOWS_DEPS_PREFIX": "/w", "DRAVEL_DEPS_PREFIX": "/p"}, ["--windows"], "/w"),
        ]
        for env, args, want in cases:
            with self.subTest(env=env, args=args):
                self.assertEqual(finish(bootstrap("--prefix", *args, **env)), (0, want + "\n", ""))


class Replacing(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.build = os.path.join(self.tmp.name, "build")

    def tearDown(self):
        self.tmp.cleanup()

    def test_a_folder_without_the_marker_is_left_alone(self):
        mine = os.path.join(self.tmp.name, "mine")
        os.makedirs(mine)
        with open(os.path.join(mine, "notes.txt"), "w") as f:
            f.write("keep me")
        status, _, err = finish(bootstrap(DRAVEL_DEPS_PREFIX=mine, DRAVEL_BUILD_DIR=self.build))
        self.assertEqual(status, 1)
        self.assertIn("was not made by this script", err)
        self.assertEqual(os.listdir(mine), ["notes.txt"])
        self.assertEqual([n for n in os.listdir(self.tmp.name) if n.startswith("mine.new")], [])

    def test_a_second_bootstrap_waits_for_the_first_and_uses_its_result(self):
        prefix = os.path.join(self.tmp.name, "deps")
        with open(prefix + ".lock", "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)            # the first bootstrap, still building
            waiting = bootstrap(DRAVEL_DEPS_PREFIX=prefix, DRAVEL_BUILD_DIR=self.build)
            deadline = time.monotonic() + 60
            while "waiting for another bootstrap" not in (line := waiting.stdout.readline()):
                self.assertTrue(line and time.monotonic() < deadline, "the second one did not wait")
            os.makedirs(prefix)                          # the first one's result moves into place
            for name in (".made-by-dravel-bootstrap", ".complete"):
                open(os.path.join(prefix, name), "w").close()
        status, _, err = finish(waiting)
        self.assertEqual((status, err), (0, ""))
        self.assertFalse(os.path.exists(self.build), "the second one fetched and built nothing")


if __name__ == "__main__":
    unittest.main()
