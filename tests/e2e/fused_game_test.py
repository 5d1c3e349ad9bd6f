"""Self-contained games: dravel-fuse appends a zip of a game folder to a copy of dravel, and the copy
runs the folder's main.lua with the command line as arg; require, raylib's file loaders and the GUI's
style and icon loaders look in the archive first and on the disk second. Damaged archives, a missing
main.lua and a syntax error end with one error line and status 1."""
import os
import shutil
import struct
import subprocess
import tempfile
import unittest
import zlib

DRAVEL = os.environ["DRAVEL"]
SOURCE = os.environ["DRAVEL_SOURCE_DIR"]
FUSE = os.path.join(SOURCE, "fuse", "dravel-fuse.lua")
SANITIZED = bool(os.environ.get("DRAVEL_SANITIZED"))
# The games find everything they need in their archive: no search path from the tests.
ENV = {k: v for k, v in os.environ.items() if k != "LUA_PATH"}

# Reports what it finds as name=value lines; `here` is the folder of arg[0], as scripts name their files.
MAIN = r'''
local api = require "dravel.api"
local ffi = api.ffi
local here = arg[0]:match("^(.*)[/\\]") or "."
local function text(name)
  local t = api.LoadFileText(name)
  if t == nil then return "nil" end
  local s = ffi.string(t); api.UnloadFileText(t); return (s:gsub("\n", ""))
end
api.SetTraceLogLevel(api.LOG_NONE)
print("args=" .. #arg .. " " .. table.concat(arg, ",") .. " first=" .. tostring(arg[0] ~= nil) .. " minus1=" .. tostring(arg[-1]))
print("module=" .. require("lib.helper").name)
print("archived=" .. text("data/note.txt"))
print("viahere=" .. text(here .. "/data/note.txt"))
print("dotted=" .. text("./lib/../data/note.txt"))
print("disk=" .. text("only_on_disk.txt"))
local size = ffi.new("int[1]")
local bytes = api.LoadFileData("data/note.txt", size)
print("bytes=" .. size[0]); api.UnloadFileData(bytes)
local image = api.LoadImage("data/tiny.png")
print("image=" .. image.width .. "x" .. image.height); api.UnloadImage(image)
local before = api.GuiGetStyle(0, 0)
api.GuiLoadStyle(here .. "/styles/dark.style")
print("style=" .. tostring(api.GuiGetStyle(0, 0) ~= before))
print("icons=" .. tostring(api.GuiLoadIcons("icons/bold.rgi", true) ~= nil))
'''
# What MAIN prints when started with the arguments "a" and "b c" beside the disk's files of setUp.
MAIN_FINDS = {
    "args": "2 a,b c first=true minus1=nil",
    "module": "archive",
    "archived": "in the archive", "viahere": "in the archive", "dotted": "in the archive",
    "disk": "from the disk",
    "bytes": "15",
    "image": "3x2",
    "style": "true",
    "icons": "true",
}


def png(width, height):
    """A small RGB PNG, every pixel grey."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\0" + b"\x80" * 3 * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data.encode() if isinstance(data, str) else data)


def fuse(folder, output, cwd=None):
    return subprocess.run([DRAVEL, FUSE, folder, output], capture_output=True, text=True, timeout=120, cwd=cwd,
                          env=ENV)


class FusedGame(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.tmp)
        self.game = os.path.join(self.tmp, "game")
        write(os.path.join(self.game, "main.lua"), MAIN)
        write(os.path.join(self.game, "lib", "helper.lua"), 'return { name = "archive" }')
        write(os.path.join(self.game, "data", "note.txt"), "in the archive\n")
        write(os.path.join(self.game, "data", "tiny.png"), png(3, 2))
        for source, inside in (("styles/dark-text.style", "styles/dark.style"), ("icons/bold.rgi", "icons/bold.rgi")):
            with open(os.path.join(SOURCE, "examples", source), "rb") as f:
                write(os.path.join(self.game, inside), f.read())
        # Where the game is started: files of the same names on the disk, and one only there.
        self.elsewhere = os.path.join(self.tmp, "elsewhere")
        write(os.path.join(self.elsewhere, "lib", "helper.lua"), 'return { name = "disk" }')
        write(os.path.join(self.elsewhere, "data", "note.txt"), "on the disk\n")
        write(os.path.join(self.elsewhere, "only_on_disk.txt"), "from the disk\n")

    def fused(self, name="game.bin"):
        out = os.path.join(self.tmp, name)
        p = fuse(self.game, out)
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertIn(f"{os.path.getsize(out)} bytes", p.stdout, "the size is printed")
        return out

    def test_archive_comes_first_and_disk_second_for_modules_files_styles_and_icons(self):
        game = self.fused()
        p = subprocess.run([game, "a", "b c"], capture_output=True, text=True, timeout=60, cwd=self.elsewhere,
                           env=ENV)
        self.assertEqual(p.returncode, 0, p.stderr)
        found = dict(line.split("=", 1) for line in p.stdout.splitlines())
        self.assertEqual(found, MAIN_FINDS)
        self.assertEqual(p.stderr, "")

    def test_started_through_a_relative_path_the_game_still_finds_its_files(self):
        game = self.fused()
        p = subprocess.run(["../game.bin"], capture_output=True, text=True, timeout=60, cwd=self.elsewhere, env=ENV)
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertIn("viahere=in the archive", p.stdout)
        self.assertIn("args=0  first=true", p.stdout)

    def test_fifos_and_folders_on_the_disk_are_refused_without_waiting(self):
        # Nothing ever writes to the FIFO: a loader that opened it would wait for ever.
        write(os.path.join(self.game, "main.lua"), r'''
local api = require "dravel.api"
local ffi = api.ffi
api.SetTraceLogLevel(api.LOG_NONE)
local size = ffi.new("int[1]", 7)
for _, name in ipairs({ "pipe", "folder" }) do
  print(name .. " text=" .. tostring(api.LoadFileText(name) == nil))
  print(name .. " data=" .. tostring(api.LoadFileData(name, size) == nil) .. " " .. size[0])
end
print("file=" .. (ffi.string(api.LoadFileText("only_on_disk.txt")):gsub("\n", "")))
''')
        game = self.fused()
        os.mkfifo(os.path.join(self.elsewhere, "pipe"))
        os.mkdir(os.path.join(self.elsewhere, "folder"))
        p = subprocess.run([game], capture_output=True, text=True, timeout=60, cwd=self.elsewhere, env=ENV)
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertEqual(p.stdout.splitlines(), ["pipe text=true", "pipe data=true 0", "folder text=true",
                                                 "folder data=true 0", "file=from the disk"])

    def test_folder_without_main_lua_is_refused(self):
        os.remove(os.path.join(self.game, "main.lua"))
        p = fuse(self.game, os.path.join(self.tmp, "out"))
        self.assertEqual(p.returncode, 1)
        self.assertIn("has no main.lua", p.stderr)
        self.assertFalse(os.path.exists(os.path.join(self.tmp, "out")))

    def test_output_inside_the_game_folder_is_not_packed_into_itself(self):
        fuse(self.game, os.path.join(self.game, "game.bin"))
        p = fuse(self.game, os.path.join(self.game, "game.bin"))
        self.assertEqual(p.returncode, 0, p.stderr)
        listing = subprocess.run(["unzip", "-Z1", os.path.join(self.game, "game.bin")], capture_output=True,
                                 text=True).stdout.split()
        self.assertIn("main.lua", listing)
        self.assertNotIn("game.bin", listing)

    def damaged(self, name, change):
        with open(self.fused(), "rb") as f:
            data = bytearray(f.read())
        data = change(data, os.path.getsize(DRAVEL))
        path = os.path.join(self.tmp, name)
        write(path, bytes(data))
        os.chmod(path, 0o755)
        return path

    def test_bad_archives_end_with_one_error_line(self):
        def flip(at):
            def change(data, image):
                where = at(data, image)
                data[where:where + 16] = bytes(b ^ 0x5A for b in data[where:where + 16])
                return data
            return change

        def entry(data, name):
            return data.rindex(name.encode())   # the name in the central directory

        def data_of_main(data, image):
            return data.index(b"main.lua", image) + len("main.lua") + 4  # past the local header of main.lua

        cases = [
            ("truncated_end", lambda data, image: data[:-30], "damaged or incomplete"),
            ("truncated_half", lambda data, image: data[:image + (len(data) - image) // 2], "damaged or incomplete"),
            ("no_zip_at_all", lambda data, image: data[:image] + b"\0" * 100, "damaged or incomplete"),
            ("central_directory", flip(lambda data, image: entry(data, "main.lua") - 30), "damaged or incomplete"),
            ("main_lua_contents", flip(data_of_main), "main.lua is damaged in the game archive"),
        ]
        for name, change, message in cases:
            with self.subTest(case=name):
                game = self.damaged(name, change)
                p = subprocess.run([game], capture_output=True, text=True, timeout=60, cwd=self.elsewhere, env=ENV)
                self.assertEqual(p.returncode, 1, p.stderr)
                lines = p.stderr.splitlines()
                self.assertEqual(len(lines), 1, p.stderr)
                self.assertTrue(lines[0].startswith("[ERROR] dravel: "), p.stderr)
                self.assertIn(message, lines[0])

    def test_archive_without_main_lua_and_main_lua_with_a_syntax_error(self):
        cases = [
            ("no_main", {"other.lua": "return 1"}, "[ERROR] dravel: {game}: the game archive has no main.lua"),
            ("syntax", {"main.lua": "local x = = 1\n"}, "[ERROR] dravel: main.lua:1: unexpected symbol near '='"),
            ("module_syntax", {"main.lua": 'require "lib.bad"', "lib/bad.lua": "return {\n"},
             "[ERROR] dravel: error loading module 'lib.bad' from file 'lib/bad.lua':"),
        ]
        for name, files, expected in cases:
            with self.subTest(case=name):
                folder = os.path.join(self.tmp, name)
                for path, text in files.items():
                    write(os.path.join(folder, path), text)
                archive = os.path.join(self.tmp, name + ".zip")
                subprocess.run(["zip", "-q", "-r", archive, "."], cwd=folder, check=True)
                game = os.path.join(self.tmp, name + ".bin")
                with open(game, "wb") as out, open(DRAVEL, "rb") as program, open(archive, "rb") as zipped:
                    out.write(program.read() + zipped.read())
                os.chmod(game, 0o755)
                p = subprocess.run([game], capture_output=True, text=True, timeout=60, cwd=self.elsewhere, env=ENV)
                self.assertEqual(p.returncode, 1, p.stderr)
                self.assertTrue(p.stderr.startswith(expected.format(game=game)), p.stderr)


# Runs examples/game.lua for one frame in a hidden window and saves the screen to arg[1]: the same
# wrapper runs from a folder and fused, and the two pictures must be the same.
GAME_WRAPPER = r'''
local api = require "dravel.api"
local out = arg[1]
api.SetConfigFlags(api.FLAG_WINDOW_HIDDEN)
api.CloseWindow = function()
  local image = api.LoadImageFromScreen()
  assert(api.ExportImage(image, out), "could not write " .. out)
  api.UnloadImage(image)
  api.C.CloseWindow()
end
arg[1] = "1"
require "game"
'''


class FusedExample(unittest.TestCase):
    @unittest.skipIf(SANITIZED, "pixels are compared in the normal build")
    def test_fused_example_game_draws_what_it_draws_from_its_folder(self):
        with tempfile.TemporaryDirectory() as tmp:
            folder = os.path.join(tmp, "catch")
            write(os.path.join(folder, "main.lua"), GAME_WRAPPER)
            shutil.copy(os.path.join(SOURCE, "examples", "game.lua"), folder)
            game = os.path.join(tmp, "catch.bin")
            p = fuse(folder, game)
            self.assertEqual(p.returncode, 0, p.stderr)

            plain_env = dict(ENV, LUA_PATH=f"{folder}/?.lua;{SOURCE}/lua/?.lua;;")
            plain = subprocess.run([DRAVEL, os.path.join(folder, "main.lua"), os.path.join(tmp, "plain.png")],
                                   capture_output=True, text=True, timeout=120, cwd=tmp, env=plain_env)
            self.assertEqual(plain.returncode, 0, plain.stderr)
            fused = subprocess.run([game, os.path.join(tmp, "fused.png")], capture_output=True, text=True,
                                   timeout=120, cwd="/", env=ENV)
            self.assertEqual(fused.returncode, 0, fused.stderr)
            with open(os.path.join(tmp, "plain.png"), "rb") as a, open(os.path.join(tmp, "fused.png"), "rb") as b:
                plain_png, fused_png = a.read(), b.read()
            self.assertGreater(len(plain_png), 1000, "a real picture")
            self.assertTrue(plain_png == fused_png, "the fused game draws a different picture")


if __name__ == "__main__":
    unittest.main()
