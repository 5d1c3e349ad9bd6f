"""The Windows zip as a user gets it: unzipped anywhere, it holds the program with its export
table, the Lua modules, the packer, the examples and the licences; `dravel.exe examples\\gallery.lua`
run from its folder draws the gallery exactly as the Linux program draws docs/gallery.png, and the
packer in it, run by the Linux program, makes a game of a folder from the dravel.exe beside it."""
import os
import subprocess
import tempfile
import unittest
import sys
import zipfile

ZIP = os.environ["DRAVEL_ZIP"]
EMULATOR = os.environ["DRAVEL_EMULATOR"].split()
SOURCE = os.environ["DRAVEL_SOURCE_DIR"]
sys.path.insert(0, os.path.join(SOURCE, "tests", "e2e"))
from exports import export_directory  # noqa: E402
from doclinks import broken_links  # noqa: E402
# The packer runs on Linux: the program of the Linux build next to this Windows one.
LINUX_DRAVEL = os.path.join(os.environ.get("DRAVEL_BUILD_DIR", os.path.join(SOURCE, "build")), "host", "dravel")


class WindowsZip(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        with zipfile.ZipFile(ZIP) as z:
            z.extractall(cls.tmp.name)
        folder = os.path.splitext(os.path.basename(ZIP))[0]
        cls.root = os.path.join(cls.tmp.name, folder)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_one_folder_with_program_modules_examples_and_licences(self):
        for part in ("dravel.exe", "dravel-fuse.lua", "README.md", "lua/dravel/api.lua",
                     "lua/dravel/meta/dravel.api.lua", "examples/gallery.lua",
                     "examples/styles/dark-text.style", "examples/icons/bold.rgi",
                     "licenses/dravel.txt", "licenses/raylib.txt", "licenses/glfw.txt", "licenses/luajit.txt",
                     "docs/guide.md", "docs/reference.md", "docs/ui.md", "docs/raylib.md",
                     "docs/dravel.txt", "docs/dravel-fuse.txt",
                     "licenses/mingw-w64-runtime.txt", "licenses/gcc-runtime.txt"):
            with self.subTest(part=part):
                self.assertTrue(os.path.isfile(os.path.join(self.root, part)))

    def test_links_of_the_readme_and_the_pages_lead_to_files_in_the_zip(self):
        pages = ["README.md"] + [os.path.join("docs", f) for f in os.listdir(os.path.join(self.root, "docs"))
                                 if f.endswith(".md")]
        self.assertEqual(broken_links(self.root, pages), [])

    def test_manual_pages_are_plain_text(self):
        for name in ("dravel.txt", "dravel-fuse.txt"):
            with self.subTest(page=name), open(os.path.join(self.root, "docs", name)) as f:
                text = f.read()
            self.assertIn("SYNOPSIS", text)
            self.assertNotIn(".TH", text)
            self.assertNotIn("\b", text)

    def test_stripped_program_keeps_its_export_table(self):
        names = export_directory(os.path.join(self.root, "dravel.exe"))
        for name in ("GuiButton", "InitWindow", "lua_pcall", "luaL_newstate", "glfwInit", "raylib_version"):
            self.assertIn(name, names)

    def test_gallery_from_the_unzipped_folder_draws_the_linux_picture(self):
        env = {k: v for k, v in os.environ.items() if k not in ("LUA_PATH", "LUA_CPATH")}
        p = subprocess.run([*EMULATOR, "dravel.exe", "examples\\gallery.lua", "3", "shot.png"],
                           cwd=self.root, env=env, capture_output=True, text=True, timeout=120)
        self.assertEqual(p.returncode, 0, p.stderr[-3000:])
        with open(os.path.join(self.root, "shot.png"), "rb") as drawn, \
                open(os.path.join(SOURCE, "docs", "gallery.png"), "rb") as linux:
            self.assertTrue(drawn.read() == linux.read(), "the gallery drawn by dravel.exe differs")

    def test_packer_from_the_zip_makes_a_windows_game_that_runs_elsewhere(self):
        tool = os.path.join(self.root, "dravel-fuse.lua")
        makers = [  # (who runs the packer, its command line before the folder and the output, and after)
            ("the Linux program, from Linux", [LINUX_DRAVEL, tool], ["--windows"]),
            ("the zip's dravel.exe, on Windows", [*EMULATOR, os.path.join(self.root, "dravel.exe"), tool], []),
        ]
        for who, before, after in makers:
            with self.subTest(maker=who), tempfile.TemporaryDirectory() as tmp:
                if before[0] == LINUX_DRAVEL and not os.access(LINUX_DRAVEL, os.X_OK):
                    self.skipTest(f"the Linux program is not built ({LINUX_DRAVEL})")
                game = os.path.join(tmp, "mygame")
                os.makedirs(os.path.join(game, "lib"))
                with open(os.path.join(game, "main.lua"), "w") as f:
                    f.write('local api = require "dravel.api"\n'
                            'print(require("lib.greeting") .. " " .. arg[1] .. " " .. tostring(api.GuiButton ~= nil))\n')
                with open(os.path.join(game, "lib", "greeting.lua"), "w") as f:
                    f.write('return "hello from the archive"')
                env = {k: v for k, v in os.environ.items() if k not in ("LUA_PATH", "LUA_CPATH")}
                made = subprocess.run([*before, game, os.path.join(tmp, "mygame.exe"), *after],
                                      capture_output=True, text=True, timeout=120, env=env)
                self.assertEqual(made.returncode, 0, made.stderr)
                size = os.path.getsize(os.path.join(tmp, "mygame.exe"))
                self.assertIn(f"{size} bytes", made.stdout)
                self.assertLess(os.path.getsize(os.path.join(self.root, "dravel.exe")), size)
                elsewhere = os.path.join(tmp, "elsewhere")
                os.makedirs(elsewhere)
                p = subprocess.run([*EMULATOR, "..\\mygame.exe", "friend"], cwd=elsewhere, env=env,
                                   capture_output=True, text=True, timeout=120)
                self.assertEqual(p.returncode, 0, p.stderr[-3000:])
                self.assertEqual(p.stdout, "hello from the archive friend true\n")

if __name__ == "__main__":
    unittest.main()
