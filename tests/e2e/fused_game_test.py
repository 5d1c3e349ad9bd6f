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
print("zero=" .. arg[0] .. " here=" .. here)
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


def without_zero(out):
    """MAIN's lines but the one with arg[0]."""
    return [line for line in out.splitlines() if not line.startswith("zero=")]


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
        self.assertEqual(found.pop("zero"), f"{game} here={self.tmp}")
        self.assertEqual(found, MAIN_FINDS)
        self.assertEqual(p.stderr, "")

    def test_started_through_a_relative_path_the_game_still_finds_its_files(self):
        game = self.fused()
        p = subprocess.run(["../game.bin"], capture_output=True, text=True, timeout=60, cwd=self.elsewhere, env=ENV)
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertIn("viahere=in the archive", p.stdout)
        self.assertIn("args=0  first=true", p.stdout)

    def test_a_game_folder_runs_as_its_fused_game_whatever_the_current_folder(self):
        fused = subprocess.run([self.fused(), "a", "b c"], capture_output=True, text=True, timeout=60,
                               cwd=self.elsewhere, env=ENV)
        self.assertEqual((fused.returncode, fused.stderr), (0, ""))
        for named in (self.game, os.path.relpath(self.game, self.elsewhere), self.game + "/"):
            with self.subTest(folder=named):
                p = subprocess.run([DRAVEL, named, "a", "b c"], capture_output=True, text=True, timeout=60,
                                   cwd=self.elsewhere, env=ENV)
                self.assertEqual((p.returncode, p.stderr), (0, ""))
                # arg[0] names the folder without the separator at its end, and `here` is the folder
                # around it, as it is around the fused game.
                zero = named.rstrip("/")
                self.assertIn(f"zero={zero} here={os.path.dirname(zero)}\n", p.stdout)
                # The same lines, but for the program in arg[-1] (the fused game is program and script
                # at once) and for arg[0].
                self.assertEqual(without_zero(p.stdout.replace(f"minus1={DRAVEL}\n", "minus1=nil\n")),
                                 without_zero(fused.stdout))

    def test_a_folder_without_main_lua_is_one_error_line(self):
        os.remove(os.path.join(self.game, "main.lua"))
        p = subprocess.run([DRAVEL, self.game], capture_output=True, text=True, timeout=60, cwd=self.elsewhere,
                           env=ENV)
        self.assertEqual((p.returncode, p.stdout), (1, ""))
        self.assertEqual(p.stderr, f"[ERROR] dravel: {self.game}: the game folder has no main.lua\n")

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

    def test_game_carries_the_modules_but_not_the_editor_definitions(self):
        listing = subprocess.run(["unzip", "-Z1", self.fused()], capture_output=True, text=True).stdout.split()
        self.assertIn("dravel/api.lua", listing)
        self.assertIn("dravel/ui.lua", listing)
        self.assertEqual([n for n in listing if n.startswith("dravel/meta")], [])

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


# A game that takes an optional module if there is one, and says what arg[0] names.
OPTIONAL = r'''
local found, value = pcall(require, "optional")
print("arg0=" .. arg[0])
print("optional=" .. (found and "found" or "absent"))
'''
# A native module that says it was loaded (its luaopen_ function returns no value).
PLANTED_NATIVE = r'''
#include <stdio.h>
int luaopen_optional(void *L) { (void)L; puts("planted native module ran"); fflush(stdout); return 0; }
'''


class SearchPath(unittest.TestCase):
    """A game's require finds what the game holds and dravel's own modules, nothing from the folder it
    is started in or from LUA_PATH, LUA_CPATH or LUA_INIT; a plain script keeps LuaJIT's default path."""

    def test_modules_planted_where_a_game_starts_are_never_run(self):
        if not shutil.which("cc"):
            self.skipTest("no C compiler to build the planted native module")
        with tempfile.TemporaryDirectory() as tmp:
            game = os.path.join(tmp, "game")
            write(os.path.join(game, "main.lua"), OPTIONAL)
            fused = os.path.join(tmp, "game.bin")
            self.assertEqual(fuse(game, fused).returncode, 0)
            downloads = os.path.join(tmp, "downloads")
            os.makedirs(downloads)
            write(os.path.join(downloads, "optional.c"), PLANTED_NATIVE)
            built = subprocess.run(["cc", "-shared", "-fPIC", "-o", os.path.join(downloads, "optional.so"),
                                    os.path.join(downloads, "optional.c")], capture_output=True, text=True)
            self.assertEqual(built.returncode, 0, built.stderr)
            planted = {
                "lua": ("optional.lua", 'print("planted Lua module ran") return true', "planted Lua module ran"),
                "native": (None, None, "planted native module ran"),
            }
            runs = {"fused": [fused], "folder": [DRAVEL, game], "script": [DRAVEL, os.path.join(game, "main.lua")]}
            for kind, (name, text, says) in planted.items():
                if name:
                    write(os.path.join(downloads, name), text)
                for how, command in runs.items():
                    with self.subTest(planted=kind, run=how):
                        env = dict(ENV, LUA_PATH="./?.lua;;", LUA_CPATH="./?.so;;",
                                   LUA_INIT='print("LUA_INIT ran")')
                        p = subprocess.run(command, capture_output=True, text=True, timeout=60, cwd=downloads,
                                           env=env)
                        self.assertEqual((p.returncode, p.stderr), (0, ""))
                        self.assertNotIn("LUA_INIT ran", p.stdout)
                        arg0 = {"fused": fused, "folder": game, "script": command[-1]}[how]
                        if how == "script":         # today's behaviour: the current folder comes first
                            self.assertEqual(p.stdout, f"{says}\narg0={arg0}\noptional=found\n")
                        else:
                            self.assertEqual(p.stdout, f"arg0={arg0}\noptional=absent\n")
                if name:
                    os.remove(os.path.join(downloads, name))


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
            from_folder = subprocess.run([DRAVEL, folder, os.path.join(tmp, "folder.png")], capture_output=True,
                                         text=True, timeout=120, cwd="/", env=ENV)
            self.assertEqual(from_folder.returncode, 0, from_folder.stderr)
            pictures = {}
            for name in ("plain", "fused", "folder"):
                with open(os.path.join(tmp, name + ".png"), "rb") as f:
                    pictures[name] = f.read()
            self.assertGreater(len(pictures["plain"]), 1000, "a real picture")
            self.assertTrue(pictures["plain"] == pictures["fused"], "the fused game draws a different picture")
            self.assertTrue(pictures["folder"] == pictures["fused"], "the game run from its folder draws another")
            self.assertEqual(from_folder.stdout, fused.stdout)


# Stops examples/game.lua right after it has set its window icon (the call that follows it) and says
# so with the X window's id; goes on for one frame once it reads a line.
ICON_WRAPPER = r'''
local api = require "dravel.api"
api.ffi.cdef "void *glfwGetCurrentContext(void); unsigned long glfwGetX11Window(void *window);"
api.SetConfigFlags(api.FLAG_WINDOW_HIDDEN)
local set_target_fps = api.SetTargetFPS
api.SetTargetFPS = function(fps)
  io.write("window ", tostring(tonumber(api.C.glfwGetX11Window(api.C.glfwGetCurrentContext()))), "\n")
  io.flush()
  io.read("*l")
  set_target_fps(fps)
end
arg[1] = "1"
require "game"
'''


class FusedExampleIcon(unittest.TestCase):
    def test_fused_example_game_sets_its_window_icon_from_the_archive(self):
        with tempfile.TemporaryDirectory() as tmp:
            folder = os.path.join(tmp, "catch")
            write(os.path.join(folder, "main.lua"), ICON_WRAPPER)
            for name in ("game.lua", "icon.png"):
                shutil.copy(os.path.join(SOURCE, "examples", name), folder)
            game = os.path.join(tmp, "catch.bin")
            p = fuse(folder, game)
            self.assertEqual(p.returncode, 0, p.stderr)
            started = subprocess.Popen([game], stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                       text=True, cwd="/", env=ENV)
            try:
                line = started.stdout.readline()
                while line and not line.startswith("window "):
                    line = started.stdout.readline()
                self.assertTrue(line.startswith("window "), started.stderr.read() if not line else line)
                icon = subprocess.run(["xprop", "-id", line.split()[1], "-f", "_NET_WM_ICON", "32c", " = $0, $1, $2",
                                       "_NET_WM_ICON"], capture_output=True, text=True, timeout=30)
                started.stdin.write("go on\n")
                started.stdin.flush()
                self.assertEqual(started.wait(timeout=60), 0)
            finally:
                started.kill()
                started.wait()
            # Width, height, then the pixels as ARGB: the top left one is the icon's background.
            self.assertIn("=", icon.stdout, icon.stdout + icon.stderr)
            values = [int(v, 0) for v in icon.stdout.split("=", 1)[1].split(",")]
            self.assertEqual(values, [32, 32, 0xFF181C28], icon.stdout)


if __name__ == "__main__":
    unittest.main()
