"""The Debian package: `make deb` builds it with no lintian error; installed with dpkg it runs an example
and a script that requires the installed module from another directory with no search path set, its
dravel-fuse makes a game that runs; its dependencies cover every library the program loads itself
when a window opens; removed, it leaves nothing behind.

The round trip installs into the system, so it needs root, and it waits for any other run of it on
this machine (a lock file); it skips itself when a dravel package is installed already. Each dpkg
call that changes the system waits, for a bounded time, for dpkg's own lock, which another package
manager on the machine may hold (it installs while another does); a lock that stays held fails the
test with the holder's name, never a dpkg error."""
import contextlib
import fcntl
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

DRAVEL = os.environ["DRAVEL"]
SOURCE = os.environ["DRAVEL_SOURCE_DIR"]
BUILD = os.path.dirname(os.path.dirname(os.path.abspath(DRAVEL)))
SANITIZED = bool(os.environ.get("DRAVEL_SANITIZED"))
ENV = {k: v for k, v in os.environ.items() if k not in ("LUA_PATH", "LUA_CPATH")}
LOCK = "/tmp/dravel-package-round-trip.lock"
# The lock every front end of dpkg takes first (dpkg itself too, unless told its front end holds it).
DPKG_LOCK = "/var/lib/dpkg/lock-frontend"
DPKG_LOCK_WAIT = 300                # seconds: longer than any install another engineer or CI runs


def run(*args, **kw):
    return subprocess.run(list(args), capture_output=True, text=True, timeout=kw.pop("timeout", 120), **kw)


def installed():
    return run("dpkg-query", "-W", "-f=${Status}", "dravel").stdout.startswith("install ok")


def library_path(soname):
    """Where the dynamic loader finds a library name: the cache, or a development link in the library folder."""
    cached = run("ldconfig", "-p").stdout
    m = re.search(rf"^\s*{re.escape(soname)} \(.*=> (\S+)$", cached, re.M)
    if m:
        return m.group(1)
    folder = run("dpkg-architecture", "-qDEB_HOST_MULTIARCH").stdout.strip()
    return os.path.join("/usr/lib", folder, soname)


def holders(path):
    """The processes holding a POSIX lock on path, as "pid (command line)"."""
    inode = os.stat(path).st_ino
    found = []
    with open("/proc/locks") as f:
        for line in f:
            parts = line.split()
            if len(parts) > 5 and parts[1] in ("POSIX", "OFDLCK") and parts[5].endswith(f":{inode}"):
                pid = parts[4]
                try:
                    with open(f"/proc/{pid}/cmdline", "rb") as c:
                        command = c.read().replace(b"\0", b" ").decode(errors="replace").strip()
                except OSError:
                    command = "?"
                found.append(f"{pid} ({command})")
    return found


class LockHeld(Exception):
    pass


@contextlib.contextmanager
def dpkg_lock(wait=DPKG_LOCK_WAIT):
    """Holds dpkg's front-end lock, waiting at most wait seconds for it, and yields the environment
    that tells dpkg its front end holds it."""
    with open(DPKG_LOCK, "a+") as f:
        deadline = time.monotonic() + wait
        while True:
            try:
                fcntl.lockf(f, fcntl.LOCK_EX | fcntl.LOCK_NB)
                break
            except OSError:
                if time.monotonic() >= deadline:
                    raise LockHeld(f"dpkg's lock {DPKG_LOCK} was still held after {wait} s by "
                                   + (", ".join(holders(DPKG_LOCK)) or "another process")
                                   + ": another package manager is at work on this machine") from None
                time.sleep(0.2)
        try:
            yield dict(os.environ, DPKG_FRONTEND_LOCKED="1")
        finally:
            fcntl.lockf(f, fcntl.LOCK_UN)


def dpkg(*args):
    """dpkg with its lock waited for; a lock that stays held raises LockHeld."""
    with dpkg_lock() as env:
        return run("dpkg", *args, env=env)


# Another package manager's hold on dpkg's lock, as apt or dpkg takes it: held for argv[1] seconds
# once it says "held".
HOLDER = """
import fcntl, sys, time
with open(sys.argv[2], "a+") as f:
    fcntl.lockf(f, fcntl.LOCK_EX)
    print("held", flush=True)
    time.sleep(float(sys.argv[1]))
"""


def hold_dpkg_lock(seconds):
    holder = subprocess.Popen([sys.executable, "-c", HOLDER, str(seconds), DPKG_LOCK], stdout=subprocess.PIPE,
                              text=True)
    said = holder.stdout.readline()
    holder.stdout.close()
    if said != "held\n":
        holder.kill()
        raise AssertionError("the stand-in package manager did not take dpkg's lock")
    return holder


def field(control, name):
    m = re.search(rf"^ ?{name}: (.*)$", control, re.M)
    return m.group(1) if m else ""


@unittest.skipIf(SANITIZED, "packages the normal build")
@unittest.skipUnless(os.geteuid() == 0, "installing a package needs root")
class DebianPackage(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.tmp)
        lock = open(LOCK, "w")
        self.addCleanup(lock.close)
        fcntl.flock(lock, fcntl.LOCK_EX)
        if installed():
            self.skipTest("a dravel package is installed on this machine already")

    def test_round_trip(self):
        p = run(os.path.join(SOURCE, "scripts", "make_deb.sh"), BUILD, self.tmp, timeout=600)
        self.assertEqual(p.returncode, 0, p.stdout + p.stderr)
        debs = [f for f in os.listdir(self.tmp) if f.endswith(".deb")]
        self.assertEqual(len(debs), 1, debs)
        self.assertRegex(debs[0], r"^dravel_\d+\.\d+\.\d+_amd64\.deb$")
        deb = os.path.join(self.tmp, debs[0])
        control = run("dpkg-deb", "-I", deb).stdout
        contents = [line.split()[-1].lstrip(".") for line in run("dpkg-deb", "-c", deb).stdout.splitlines()
                    if not line.startswith("d")]
        for path in ("/usr/bin/dravel", "/usr/bin/dravel-fuse", "/usr/share/lua/5.1/dravel/api.lua",
                     "/usr/share/lua/5.1/dravel/meta/dravel.api.lua",
                     "/usr/share/dravel/examples/gallery.lua", "/usr/share/man/man1/dravel.1.gz",
                     "/usr/share/doc/dravel/copyright", "/usr/share/doc/dravel/guide.md",
                     "/usr/share/doc/dravel/reference.md", "/usr/share/doc/dravel/ui.md",
                     "/usr/share/doc/dravel/raylib.md", "/usr/share/doc/dravel/icons.png"):
            self.assertIn(path, contents)
        self.assertTrue(field(control, "Maintainer").startswith("The dravel project <"), control)

        # Another package manager holds dpkg's lock as the install begins: the install waits for it.
        other = hold_dpkg_lock(3)
        self.addCleanup(other.kill)
        try:
            p = dpkg("-i", deb)
        except LockHeld as e:
            self.fail(str(e))
        self.addCleanup(lambda: installed() and dpkg("--purge", "dravel"))
        self.assertEqual(p.returncode, 0, p.stdout + p.stderr)
        self.assertEqual(other.wait(timeout=60), 0)

        elsewhere = os.path.join(self.tmp, "elsewhere")
        os.makedirs(elsewhere)
        with open(os.path.join(elsewhere, "uses_module.lua"), "w") as f:
            f.write('local api = require "dravel.api"\nlocal ui = require "dravel.ui"\n'
                    'print(api.GUI_STATE_PRESSED, type(ui.button))\n')
        p = run("dravel", "uses_module.lua", cwd=elsewhere, env=ENV)
        self.assertEqual((p.returncode, p.stdout, p.stderr), (0, "2\tfunction\n", ""))

        # An example in a window, with the libraries the program loads itself listed as it runs.
        p = run("/usr/bin/dravel", "/usr/share/dravel/examples/game.lua", "3", cwd=elsewhere,
                env=dict(ENV, LD_DEBUG="files"))
        self.assertEqual(p.returncode, 0, p.stderr[-3000:])
        loaded = set(re.findall(r"file=(\S+) \[0\];\s+dynamically loaded by /usr/bin/dravel", p.stderr))
        self.assertIn("libX11.so.6", loaded)

        # A game made with the installed dravel-fuse: its archive is read with the zlib linked in.
        game = os.path.join(self.tmp, "game")
        os.makedirs(game)
        shutil.copy(os.path.join(elsewhere, "uses_module.lua"), os.path.join(game, "main.lua"))
        p = run("dravel-fuse", game, "game.bin", cwd=elsewhere, env=ENV)
        self.assertEqual(p.returncode, 0, p.stderr)
        p = run("./game.bin", cwd=elsewhere, env=dict(ENV, LD_DEBUG="files"))
        self.assertEqual((p.returncode, p.stdout), (0, "2\tfunction\n"), p.stderr[-3000:])
        loaded |= set(re.findall(r"file=(\S+) \[0\];\s+dynamically loaded by \./game\.bin", p.stderr))

        declared = field(control, "Depends") + ", " + field(control, "Recommends")
        declared = {name.split()[0] for alt in declared.split(",") for name in alt.split("|") if name.strip()}
        for soname in sorted(loaded):
            path = library_path(soname)
            if not os.path.exists(path):
                continue                    # tried, not there: the loader went on to another name
            with self.subTest(library=soname):
                # By file name: dpkg may know the file under /lib or under /usr/lib.
                owner = run("dpkg", "-S", "*/" + os.path.basename(os.path.realpath(path))).stdout.split(":")[0]
                self.assertIn(owner, declared, f"{soname} ({owner or 'no package'}) is not among the dependencies")

        try:
            p = dpkg("--purge", "dravel")
        except LockHeld as e:
            self.fail(str(e))
        self.assertEqual(p.returncode, 0, p.stdout + p.stderr)
        self.assertFalse(installed())
        left = [path for path in contents if os.path.lexists(path)]
        self.assertEqual(left, [])
        self.assertFalse(os.path.exists("/usr/share/dravel"))
        self.assertFalse(os.path.exists("/usr/share/lua/5.1/dravel"))


    def test_a_lock_that_stays_held_is_named_with_its_holder(self):
        other = hold_dpkg_lock(30)
        try:
            with self.assertRaises(LockHeld) as e:
                with dpkg_lock(wait=1):
                    pass
        finally:
            other.kill()
            other.wait()
        self.assertIn(f"{DPKG_LOCK} was still held after 1 s by {other.pid} (", str(e.exception))


if __name__ == "__main__":
    unittest.main()
