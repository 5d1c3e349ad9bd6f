"""Installing: `make install` puts dravel, dravel-fuse, the Lua modules, the examples and the manual pages
under PREFIX (behind DESTDIR when set), the installed program runs an example and a script that requires
the installed module from another directory, and `make uninstall` leaves no file behind."""
import os
import shutil
import subprocess
import tempfile
import unittest

from doclinks import broken_links

DRAVEL = os.environ["DRAVEL"]
SOURCE = os.environ["DRAVEL_SOURCE_DIR"]
BUILD = os.path.dirname(os.path.dirname(os.path.abspath(DRAVEL)))
INSTALL = os.path.join(SOURCE, "scripts", "install.sh")
SANITIZED = bool(os.environ.get("DRAVEL_SANITIZED"))
ENV = {k: v for k, v in os.environ.items() if k not in ("LUA_PATH", "DESTDIR")}

REQUIRES_MODULE = ('local api = require "dravel.api"\nlocal ui = require "dravel.ui"\n'
                   'print(api.GUI_STATE_PRESSED, api.KEY_ESCAPE, type(ui.button))\n')
PRINTS = "2\t256\tfunction\n"


def files_under(root):
    return sorted(os.path.relpath(os.path.join(d, f), root) for d, _, fs in os.walk(root) for f in fs)


@unittest.skipIf(SANITIZED, "installs the normal build")
class Install(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.tmp)

    def script(self, *args, destdir=None):
        env = dict(ENV, DESTDIR=destdir) if destdir else ENV
        p = subprocess.run([INSTALL, *args], capture_output=True, text=True, timeout=120, env=env)
        self.assertEqual(p.returncode, 0, p.stderr)
        return p

    def test_installed_program_runs_examples_modules_and_fused_games_from_elsewhere(self):
        prefix = os.path.join(self.tmp, "prefix")
        self.script("install", BUILD, prefix)
        dravel = os.path.join(prefix, "bin", "dravel")
        elsewhere = os.path.join(self.tmp, "elsewhere")
        os.makedirs(elsewhere)
        # No search path: under any prefix the program finds the modules installed beside it.
        env = ENV
        with open(os.path.join(elsewhere, "uses_module.lua"), "w") as f:
            f.write(REQUIRES_MODULE)
        p = subprocess.run([dravel, "uses_module.lua"], capture_output=True, text=True, timeout=60, cwd=elsewhere,
                           env=env)
        self.assertEqual((p.returncode, p.stdout, p.stderr), (0, PRINTS, ""))
        example = os.path.join(prefix, "share", "dravel", "examples", "icons_and_styles.lua")
        p = subprocess.run([dravel, example, "3"], capture_output=True, text=True, timeout=120, cwd=elsewhere,
                           env=env)
        self.assertEqual(p.returncode, 0, p.stderr)

        # dravel-fuse names the installed dravel as its interpreter and packs the installed module.
        game = os.path.join(self.tmp, "game")
        os.makedirs(game)
        with open(os.path.join(game, "main.lua"), "w") as f:
            f.write(REQUIRES_MODULE)
        p = subprocess.run([os.path.join(prefix, "bin", "dravel-fuse"), game, "game.bin"], capture_output=True,
                           text=True, timeout=120, cwd=elsewhere, env=ENV)
        self.assertEqual(p.returncode, 0, p.stderr)
        p = subprocess.run(["./game.bin"], capture_output=True, text=True, timeout=60, cwd=elsewhere, env=ENV)
        self.assertEqual((p.returncode, p.stdout, p.stderr), (0, PRINTS, ""))

        self.script("uninstall", prefix)
        self.assertEqual(files_under(prefix), [])
        self.assertFalse(os.path.exists(prefix), "the prefix the install made is left behind")

    def test_destdir_stages_the_whole_tree_and_uninstall_removes_exactly_it(self):
        stage = os.path.join(self.tmp, "stage")
        prefix = "/opt/dravel-install-test"
        self.script("install", BUILD, prefix, destdir=stage)
        self.assertFalse(os.path.exists(prefix), "DESTDIR was not honoured")
        root = stage + prefix
        installed = files_under(root)
        lua_tree = [os.path.join("share", "lua", "5.1", f) for f in files_under(os.path.join(SOURCE, "lua"))]
        examples = [os.path.join("share", "dravel", "examples", f)
                    for f in files_under(os.path.join(SOURCE, "examples"))]
        expected = ["bin/dravel", "bin/dravel-fuse", "share/dravel/installed-files", "share/dravel/installed-folders",
                    "share/man/man1/dravel-fuse.1", "share/man/man1/dravel.1",
                    "share/doc/dravel/guide.md", "share/doc/dravel/reference.md", "share/doc/dravel/ui.md",
                    "share/doc/dravel/raylib.md", "share/doc/dravel/icons.png"]
        expected += lua_tree + examples
        if os.path.isdir(os.path.join(SOURCE, "tools")):
            expected += [os.path.join("share", "dravel", "tools", f)
                         for f in files_under(os.path.join(SOURCE, "tools"))]
        self.assertEqual(installed, sorted(expected))
        with open(os.path.join(root, "bin", "dravel-fuse")) as f:
            self.assertEqual(f.readline(), f"#!{prefix}/bin/dravel\n")
        # Every page's links to other files lead to installed ones.
        docs = os.path.join(root, "share", "doc", "dravel")
        self.assertEqual(broken_links(docs, [f for f in os.listdir(docs) if f.endswith(".md")]), [])

        # A file of the user's own beside the installed ones stays.
        mine = os.path.join(root, "share", "lua", "5.1", "mine.lua")
        with open(mine, "w") as f:
            f.write("return 1\n")
        self.script("uninstall", prefix, destdir=stage)
        self.assertEqual(files_under(root), ["share/lua/5.1/mine.lua"])
        self.assertFalse(os.path.exists(os.path.join(root, "share", "dravel")))

    def test_uninstall_removes_the_folders_install_made_and_keeps_those_that_were_there(self):
        stage = os.path.join(self.tmp, "stage")
        prefix = "/opt/dravel-folders-test"
        root = stage + prefix
        # There before: an empty bin/ and a manual section holding a page of the user's own.
        os.makedirs(os.path.join(root, "bin"))
        os.makedirs(os.path.join(root, "share", "man", "man5"))
        with open(os.path.join(root, "share", "man", "man5", "user.5"), "w") as f:
            f.write(".TH USER 5\n")
        before = sorted(d for d, _, _ in os.walk(stage))
        self.script("install", BUILD, prefix, destdir=stage)
        # Made by the install, then given a file of the user's own: it stays, with its parents.
        with open(os.path.join(root, "share", "dravel", "examples", "mine.lua"), "w") as f:
            f.write("return 1\n")
        self.script("uninstall", prefix, destdir=stage)
        self.assertEqual(files_under(stage), ["opt/dravel-folders-test/share/dravel/examples/mine.lua",
                                              "opt/dravel-folders-test/share/man/man5/user.5"])
        kept = [os.path.join(root, "share", "dravel"), os.path.join(root, "share", "dravel", "examples")]
        self.assertEqual(sorted(d for d, _, _ in os.walk(stage)), sorted(before + kept))


if __name__ == "__main__":
    unittest.main()
