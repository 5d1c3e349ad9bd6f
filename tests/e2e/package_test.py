"""The Debian package: `make deb` builds it with no lintian error; installed with dpkg it runs an example
and a script that requires the installed module from another directory with no search path set, its
dravel-fuse makes a game that runs; its dependencies cover every library the program loads itself
when a window opens; removed, it leaves nothing behind.

The round trip installs into the system, so it needs root, and it waits for any other run of it on
this machine (a lock file); it skips itself when a dravel package is installed already."""
import fcntl
import os
import re
import shutil
import subprocess
import tempfile
import unittest

DRAVEL = os.environ["DRAVEL"]
SOURCE = os.environ["DRAVEL_SOURCE_DIR"]
BUILD = os.path.dirname(os.path.dirname(os.path.abspath(DRAVEL)))
SANITIZED = bool(os.environ.get("DRAVEL_SANITIZED"))
ENV = {k: v for k, v in os.environ.items() if k not in ("LUA_PATH", "LUA_CPATH")}
LOCK = "/tmp/dravel-package-round-trip.lock"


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
                     "/usr/share/doc/dravel/reference.md"):
            self.assertIn(path, contents)
        self.assertTrue(field(control, "Maintainer").startswith("The dravel project <"), control)

        p = run("dpkg", "-i", deb)
        self.addCleanup(lambda: installed() and run("dpkg", "--purge", "dravel"))
        self.assertEqual(p.returncode, 0, p.stdout + p.stderr)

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

        p = run("dpkg", "--purge", "dravel")
        self.assertEqual(p.returncode, 0, p.stdout + p.stderr)
        self.assertFalse(installed())
        left = [path for path in contents if os.path.lexists(path)]
        self.assertEqual(left, [])
        self.assertFalse(os.path.exists("/usr/share/dravel"))
        self.assertFalse(os.path.exists("/usr/share/lua/5.1/dravel"))


if __name__ == "__main__":
    unittest.main()
