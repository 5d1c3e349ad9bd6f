"""Self-contained Windows games: dravel-fuse --windows (run by the Linux program, as a Linux user
ships to Windows) appends a game folder's zip to dravel.exe, and under Wine the copy runs the
archive's main.lua with Windows paths in arg, finds its modules and files in the archive first, draws
what the Linux fused game draws, and ends bad archives with one error line and status 1."""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.environ["DRAVEL_SOURCE_DIR"]
sys.path.insert(0, os.path.join(SOURCE, "tests", "e2e"))
from docs_shots_test import difference, outliers_allowed  # noqa: E402
from fused_game_test import GAME_WRAPPER, MAIN, MAIN_FINDS, OPTIONAL, PLANTED_NATIVE, png, write  # noqa: E402

EXE = os.environ["DRAVEL_EXE"]
EMULATOR = os.environ["DRAVEL_EMULATOR"].split()
FUSE = os.path.join(SOURCE, "fuse", "dravel-fuse.lua")
# The Linux program runs the packer and draws the picture the Windows game must match.
LINUX_DRAVEL = os.path.join(os.environ.get("DRAVEL_BUILD_DIR", os.path.join(SOURCE, "build")), "host", "dravel")
ENV = {k: v for k, v in os.environ.items() if k != "LUA_PATH"}


def fuse(folder, output, *options):
    return subprocess.run([LINUX_DRAVEL, FUSE, folder, output, *options], capture_output=True, text=True,
                          timeout=120, env=ENV)


def run_windows(program, *args, cwd):
    return subprocess.run([*EMULATOR, program, *args], capture_output=True, text=True, timeout=120, cwd=cwd,
                          env=ENV)


@unittest.skipUnless(os.access(LINUX_DRAVEL, os.X_OK), f"the Linux program is not built ({LINUX_DRAVEL})")
class FusedWindowsGame(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.tmp)
        self.elsewhere = os.path.join(self.tmp, "elsewhere")
        write(os.path.join(self.elsewhere, "lib", "helper.lua"), 'return { name = "disk" }')
        write(os.path.join(self.elsewhere, "data", "note.txt"), "on the disk\n")
        write(os.path.join(self.elsewhere, "only_on_disk.txt"), "from the disk\n")

    def game_folder(self):
        """The game of these tests: main.lua, a module, a text, a picture, a style and an icon file."""
        game = os.path.join(self.tmp, "game")
        write(os.path.join(game, "main.lua"), MAIN)
        write(os.path.join(game, "lib", "helper.lua"), 'return { name = "archive" }')
        write(os.path.join(game, "data", "note.txt"), "in the archive\n")
        write(os.path.join(game, "data", "tiny.png"), png(3, 2))
        for source, inside in (("styles/dark-text.style", "styles/dark.style"), ("icons/bold.rgi", "icons/bold.rgi")):
            with open(os.path.join(SOURCE, "examples", source), "rb") as f:
                write(os.path.join(game, inside), f.read())
        return game

    def fused(self, folder, name):
        out = os.path.join(self.tmp, name)
        p = fuse(folder, out, "--windows=" + EXE)
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertIn(f"{os.path.getsize(out)} bytes", p.stdout, "the size is printed")
        return out

    def test_archive_comes_first_and_disk_second_with_windows_paths(self):
        game = self.game_folder()
        # In a folder whose name the ANSI code page cannot spell, started by a relative path with
        # Windows separators: the program opens its own file by its wide-character name, and arg[0]
        # names the folder as Windows passes it.
        os.makedirs(os.path.join(self.tmp, "spiel-ü-ゲーム"))
        self.fused(game, os.path.join("spiel-ü-ゲーム", "game.exe"))
        p = run_windows("..\\spiel-ü-ゲーム\\game.exe", "a", "b c", cwd=self.elsewhere)
        self.assertEqual(p.returncode, 0, p.stderr)
        found = dict(line.split("=", 1) for line in p.stdout.splitlines())
        found.pop("zero")
        self.assertEqual(found, MAIN_FINDS)

        # The folder itself, run by dravel.exe, finds what the fused game finds; arg[-1] names the program,
        # arg[0] the folder without a separator at its end, so that `here` is the folder around it.
        for named in ("..\\game", "..\\game\\"):
            with self.subTest(folder=named):
                p = run_windows(EXE, named, "a", "b c", cwd=self.elsewhere)
                self.assertEqual(p.returncode, 0, p.stderr)
                found = dict(line.split("=", 1) for line in p.stdout.splitlines())
                self.assertTrue(found.pop("args").startswith("2 a,b c first=true minus1="), p.stdout)
                self.assertEqual(found.pop("zero"), "..\\game here=..")
                self.assertEqual(found, {k: v for k, v in MAIN_FINDS.items() if k != "args"})

    def test_dravel_exe_fuses_a_game_by_itself(self):
        game = self.game_folder()
        # The Windows program runs the packer with Windows paths and no Linux program or tool at hand.
        p = run_windows(EXE, FUSE, "..\\game", "..\\game.exe", cwd=self.elsewhere)
        self.assertEqual(p.returncode, 0, p.stderr)
        out = os.path.join(self.tmp, "game.exe")
        self.assertIn(f"{os.path.getsize(out)} bytes", p.stdout, "the size is printed")
        with open(out, "rb") as f:
            with open(EXE, "rb") as program:
                self.assertTrue(f.read(os.path.getsize(EXE)) == program.read(), "a copy of the running program")
        listing = subprocess.run(["unzip", "-Z1", out], capture_output=True, text=True)
        self.assertEqual(listing.returncode, 0, listing.stderr)
        shipped = ["dravel/" + name for name in os.listdir(os.path.join(SOURCE, "lua", "dravel")) if name.endswith(".lua")]
        self.assertEqual(sorted(listing.stdout.split()), sorted([
            "data/note.txt", "data/tiny.png", "icons/bold.rgi", "lib/helper.lua", "main.lua", "styles/dark.style",
            *shipped]))
        p = run_windows(out, "a", "b c", cwd=self.elsewhere)
        self.assertEqual(p.returncode, 0, p.stderr)
        found = dict(line.split("=", 1) for line in p.stdout.splitlines())
        found.pop("zero")
        self.assertEqual(found, MAIN_FINDS)

    def test_fused_example_game_draws_the_linux_fused_games_picture(self):
        folder = os.path.join(self.tmp, "catch")
        write(os.path.join(folder, "main.lua"), GAME_WRAPPER)
        shutil.copy(os.path.join(SOURCE, "examples", "game.lua"), folder)
        windows_game = self.fused(folder, "catch.exe")
        linux_game = os.path.join(self.tmp, "catch.bin")
        p = fuse(folder, linux_game)
        self.assertEqual(p.returncode, 0, p.stderr)

        linux = subprocess.run([linux_game, os.path.join(self.tmp, "linux.png")], capture_output=True, text=True,
                               timeout=120, cwd=self.elsewhere, env=ENV)
        self.assertEqual(linux.returncode, 0, linux.stderr)
        windows = run_windows(windows_game, "..\\windows.png", cwd=self.elsewhere)
        self.assertEqual(windows.returncode, 0, windows.stderr)
        drawn, kept, beyond, worst = difference(os.path.join(self.tmp, "windows.png"),
                                                os.path.join(self.tmp, "linux.png"))
        self.assertEqual(drawn, kept)
        self.assertLessEqual(beyond, outliers_allowed(kept),
                             f"the Windows game draws another picture ({beyond} pixels differ, by up to {worst})")

    def test_bad_archives_end_with_one_error_line(self):
        folder = os.path.join(self.tmp, "small")
        write(os.path.join(folder, "main.lua"), 'print("started")')
        write(os.path.join(folder, "data", "filler.txt"), "x" * 4000)
        with open(self.fused(folder, "small.exe"), "rb") as f:
            whole = f.read()
        image = os.path.getsize(EXE)

        def flip(data, at):
            return data[:at] + bytes(b ^ 0x5A for b in data[at:at + 16]) + data[at + 16:]

        def by_hand(files):
            """dravel.exe with a zip of `files` appended, made without the packer's checks."""
            inside = os.path.join(self.tmp, "by_hand")
            shutil.rmtree(inside, ignore_errors=True)
            for path, text in files.items():
                write(os.path.join(inside, path), text)
            archive = os.path.join(self.tmp, "by_hand.zip")
            if os.path.exists(archive):
                os.remove(archive)
            subprocess.run(["zip", "-q", "-r", archive, "."], cwd=inside, check=True)
            with open(EXE, "rb") as program, open(archive, "rb") as zipped:
                return program.read() + zipped.read()

        damaged = "the game archive appended to this program is damaged or incomplete"
        # The sizes and name lengths of the central directory's first entry; the stored bytes of
        # main.lua, right after its local header's name.
        directory = whole.index(b"PK\x01\x02", image) + 20
        contents = whole.index(b"main.lua", image) + len("main.lua")
        cases = [  # (name, executable's bytes, what its error line says, only that line)
            ("truncated_end", whole[:-30], damaged, True),
            ("truncated_half", whole[:image + (len(whole) - image) // 2], damaged, True),
            ("central_directory", flip(whole, directory), damaged, True),
            ("main_lua_contents", flip(whole, contents), "main.lua is damaged in the game archive", True),
            ("no_main", by_hand({"other.lua": "return 1"}), "the game archive has no main.lua", True),
            ("syntax", by_hand({"main.lua": "local x = = 1\n"}), "main.lua:1: unexpected symbol near '='", True),
            # Raised while main.lua runs: the traceback follows, as for any script.
            ("module_syntax", by_hand({"main.lua": 'require "lib.bad"', "lib/bad.lua": "return {\n"}),
             "error loading module 'lib.bad' from file 'lib/bad.lua':", False),
        ]
        for name, data, message, one_line in cases:
            with self.subTest(case=name):
                exe = os.path.join(self.tmp, name + ".exe")
                write(exe, data)
                p = run_windows(exe, cwd=self.elsewhere)
                self.assertEqual(p.returncode, 1, p.stderr)
                self.assertNotIn("started", p.stdout)
                lines = p.stderr.splitlines()
                if one_line:
                    self.assertEqual(len(lines), 1, p.stderr)
                self.assertTrue(lines[0].startswith("[ERROR] dravel: "), p.stderr)
                self.assertIn(message, lines[0])

    def test_header_fields_the_loader_ignores_but_claiming_past_the_file_mean_no_archive(self):
        folder = os.path.join(self.tmp, "small")
        write(os.path.join(folder, "main.lua"), 'print("the game")')
        with open(self.fused(folder, "small.exe"), "rb") as f:
            whole = bytearray(f.read())
        pe = struct.unpack_from("<I", whole, 0x3C)[0]
        coff, optional = pe + 4, pe + 24
        symbols = struct.unpack_from("<I", whole, coff + 8)[0]
        self.assertNotEqual(symbols, 0, "the build's dravel.exe keeps its symbol table")
        far = len(whole) + 4096
        cases = [  # (name, offset of a 32-bit field, value): Windows loads the program all the same
            ("symbol_table_past_the_end", coff + 8, far),
            ("symbol_count_past_the_end", coff + 12, 0x7FFFFFFF),
            ("signature_past_the_end", optional + 144, far),
        ]
        script = os.path.join(self.tmp, "script.lua")
        write(script, 'print("the script")')
        for name, at, value in cases:
            with self.subTest(case=name):
                exe = os.path.join(self.tmp, name + ".exe")
                damaged = bytearray(whole)
                struct.pack_into("<I", damaged, at, value)
                if name.startswith("signature"):
                    struct.pack_into("<I", damaged, at + 4, 64)
                write(exe, bytes(damaged))
                p = run_windows(exe, script, cwd=self.tmp)
                self.assertEqual((p.returncode, p.stdout), (0, "the script\n"), p.stderr)

    def test_modules_planted_beside_the_game_or_where_it_starts_are_never_run(self):
        # LuaJIT's default path on Windows looks in the current folder and beside the program (a
        # Downloads folder holding the game): a game looks in its archive only.
        compiler = "x86_64-w64-mingw32-gcc"
        if not shutil.which(compiler):
            self.skipTest("no mingw-w64 compiler to build the planted native module")
        game = os.path.join(self.tmp, "game")
        write(os.path.join(game, "main.lua"), OPTIONAL)
        downloads = os.path.join(self.tmp, "downloads")
        os.makedirs(downloads)
        self.fused(game, os.path.join("downloads", "game.exe"))
        write(os.path.join(downloads, "optional.c"), PLANTED_NATIVE)
        built = subprocess.run([compiler, "-shared", "-o", os.path.join(downloads, "optional.dll"),
                                os.path.join(downloads, "optional.c")], capture_output=True, text=True)
        self.assertEqual(built.returncode, 0, built.stderr)
        planted = 'print("planted Lua module ran") return true'
        write(os.path.join(downloads, "optional.lua"), planted)
        write(os.path.join(downloads, "lua", "optional.lua"), planted)
        env = dict(ENV, LUA_PATH=".\\?.lua;;", LUA_CPATH=".\\?.dll;;", LUA_INIT='print("LUA_INIT ran")')
        p = subprocess.run([*EMULATOR, "game.exe"], capture_output=True, text=True, timeout=120, cwd=downloads,
                           env=env)
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertEqual(p.stdout.splitlines()[1:], ["optional=absent"], p.stdout)

    def test_missing_or_wrong_windows_program_is_named(self):
        folder = os.path.join(self.tmp, "small")
        write(os.path.join(folder, "main.lua"), 'print("started")')
        cases = [
            ([], "no dravel.exe beside dravel-fuse"),
            (["--windows=" + os.path.join(self.tmp, "nowhere.exe")], "cannot read"),
            (["--windows=" + LINUX_DRAVEL], "is not a Windows program"),
        ]
        for options, message in cases:
            with self.subTest(options=options):
                out = os.path.join(self.tmp, "out.exe")
                p = fuse(folder, out, *(options or ["--windows"]))
                self.assertEqual(p.returncode, 1, p.stdout)
                self.assertIn(message, p.stderr)
                self.assertFalse(os.path.exists(out))


if __name__ == "__main__":
    unittest.main()
