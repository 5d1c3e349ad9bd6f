"""The bootstrap's cache prefix: one reader of the variables that place it, never a folder of the
user's replaced, and clones that bootstrap at once wait for one another."""
import fcntl
import os
import shutil
import signal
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
                            stderr=subprocess.PIPE, text=True, start_new_session=True)


def current_stamp(*args):
    """What the .complete file of a prefix this bootstrap takes as current holds."""
    return subprocess.run([BOOTSTRAP, "--stamp", *args], capture_output=True, text=True, check=True).stdout


def made_by_bootstrap(prefix, stamp=""):
    os.makedirs(prefix)
    open(os.path.join(prefix, ".made-by-dravel-bootstrap"), "w").close()
    with open(os.path.join(prefix, ".complete"), "w") as f:
        f.write(stamp)


def wait_for_line(process, text):
    deadline = time.monotonic() + 60
    while text not in (line := process.stdout.readline()):
        if not line or time.monotonic() > deadline:
            return False
    return True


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
            self.assertTrue(wait_for_line(waiting, "waiting for another bootstrap"),
                            "the second one did not wait")
            made_by_bootstrap(prefix, current_stamp())   # the first one's result moves into place
        status, _, err = finish(waiting)
        self.assertEqual((status, err), (0, ""))
        self.assertFalse(os.path.exists(self.build), "the second one fetched and built nothing")

    def test_a_prefix_built_without_the_carried_patch_is_rebuilt(self):
        # Stamps of an older bootstrap: before stamps, before the patch, with another patch.
        old = current_stamp().replace("raylib.patch ", "raylib.patch 0")
        for stamp in ("", "revision 1\n", old):
            with self.subTest(stamp=stamp):
                prefix = os.path.join(self.tmp.name, f"deps{len(stamp)}")
                made_by_bootstrap(prefix, stamp)
                with open(prefix + ".lock", "w") as lock:
                    fcntl.flock(lock, fcntl.LOCK_EX)    # so that the rebuild stops where it starts
                    p = bootstrap(DRAVEL_DEPS_PREFIX=prefix, DRAVEL_BUILD_DIR=self.build)
                    try:
                        self.assertTrue(wait_for_line(p, "waiting for another bootstrap building " + prefix),
                                        "the prefix was taken as current")
                    finally:
                        os.killpg(p.pid, signal.SIGKILL)
                        p.communicate()

    @unittest.skipUnless(shutil.which("x86_64-w64-mingw32-gcc") and shutil.which("wine"),
                         "the Windows tools are not installed")
    def test_a_windows_prefix_made_before_zlib_is_rebuilt(self):
        linux = os.path.join(self.tmp.name, "linux")
        windows = os.path.join(self.tmp.name, "windows")
        made_by_bootstrap(linux, current_stamp())        # current: its layout has not changed
        made_by_bootstrap(windows)                       # an older bootstrap's, without zlib
        with open(windows + ".lock", "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)            # so that the rebuild stops where it starts
            p = bootstrap("--windows", DRAVEL_DEPS_PREFIX=linux, DRAVEL_WINDOWS_DEPS_PREFIX=windows,
                          DRAVEL_BUILD_DIR=self.build)
            try:
                self.assertTrue(wait_for_line(p, "waiting for another bootstrap building " + windows),
                                "the old Windows prefix was taken as complete")
            finally:
                os.killpg(p.pid, signal.SIGKILL)
                p.communicate()
        self.assertEqual(sorted(os.listdir(windows)), [".complete", ".made-by-dravel-bootstrap"])
        self.assertFalse(os.path.exists(self.build), "the current Linux prefix was left alone")


if __name__ == "__main__":
    unittest.main()
