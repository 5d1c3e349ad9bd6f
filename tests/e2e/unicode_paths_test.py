"""Paths and arguments outside every single-byte code page, on Linux and on Windows (under Wine): from a
folder named with such letters, a script runs; arg[0] and arg[1] arrive as UTF-8; Lua's io reads and
writes files so named; raylib's loaders and savers (LoadImage, LoadTexture, LoadFileText, SaveFileText,
TakeScreenshot in the working folder) and the GUI's style and icon loaders open them; printed, such a
path arrives intact; and a game fused there by the same program runs there."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from fused_game_test import png, write  # noqa: E402

DRAVEL = os.environ["DRAVEL"]
SOURCE = os.environ["DRAVEL_SOURCE_DIR"]
FUSE = os.path.join(SOURCE, "fuse", "dravel-fuse.lua")
WINDOWS = os.environ.get("DRAVEL_TARGET") == "windows"
FOLDER = "Zo\u00eb \u674e \u03a9\u03bc\u03ad\u03b3\u03b1"
WORD = "J\u00fcrgen \u674e \u03a9"

SCRIPT = r'''
local api = require "dravel.api"
local ffi = api.ffi
local function report(name, value) print(name .. "=" .. tostring(value)) end
local function text(pointer)
  if pointer == nil then return "nil" end
  local s = ffi.string(pointer); api.UnloadFileText(pointer); return s
end
api.SetTraceLogLevel(api.LOG_NONE)
report("arg0", arg[0])
report("arg1", arg[1])
local f = io.open("écrit 李.txt", "wb"); f:write("written by io"); f:close()
f = io.open("écrit 李.txt", "rb"); report("io_round_trip", f:read("*a")); f:close()
f = io.open("notes 李.txt", "rb"); report("io_read", f and f:read("*a")); if f then f:close() end
report("LoadFileText", text(api.LoadFileText("notes 李.txt")))
report("SaveFileText", api.SaveFileText("saved Ω.txt", "saved by raylib"))
local image = api.LoadImage("picture Ω.png")
report("LoadImage", image.width .. "x" .. image.height); api.UnloadImage(image)
api.SetConfigFlags(api.FLAG_WINDOW_HIDDEN)
api.InitWindow(64, 48, "unicode paths")
local texture = api.LoadTexture("picture Ω.png")
report("LoadTexture", texture.width .. "x" .. texture.height); api.UnloadTexture(texture)
api.BeginDrawing(); api.ClearBackground(api.RED); api.EndDrawing()
api.TakeScreenshot("shot Ω.png")
local before = api.GuiGetStyle(0, 0)
api.GuiLoadStyle("style Ω.style")
report("GuiLoadStyle", api.GuiGetStyle(0, 0) ~= before)
report("GuiLoadIcons", api.GuiLoadIcons("icons Ω.rgi", true) ~= nil)
report("working_folder", ffi.string(api.GetWorkingDirectory()))
api.CloseWindow()
'''

# The fused game reads one file from its archive and one from the disk, both named outside ASCII.
GAME = r'''
local api = require "dravel.api"
local ffi = api.ffi
api.SetTraceLogLevel(api.LOG_NONE)
local function text(name)
  local t = api.LoadFileText(name)
  if t == nil then return "nil" end
  local s = ffi.string(t); api.UnloadFileText(t); return s
end
print("game_arg0=" .. arg[0])
print("game_archived=" .. text("données/李.txt"))
print("game_disk=" .. text("notes 李.txt"))
'''


class UnicodePaths(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.tmp)
        self.folder = os.path.join(self.tmp, FOLDER)
        write(os.path.join(self.folder, "script.lua"), SCRIPT)
        write(os.path.join(self.folder, "notes \u674e.txt"), "notes on the disk")
        write(os.path.join(self.folder, "picture \u03a9.png"), png(3, 2))
        shutil.copy(os.path.join(SOURCE, "examples", "styles", "dark-text.style"),
                    os.path.join(self.folder, "style \u03a9.style"))
        shutil.copy(os.path.join(SOURCE, "examples", "icons", "bold.rgi"), os.path.join(self.folder, "icons \u03a9.rgi"))

    def run_here(self, program, *args):
        env = {k: v for k, v in os.environ.items() if k != "LUA_PATH"} if program != DRAVEL else None
        p = subprocess.run([program, *args], capture_output=True, timeout=120, cwd=self.folder, env=env)
        out, err = p.stdout.decode("utf-8", "replace"), p.stderr.decode("utf-8", "replace")
        self.assertEqual(p.returncode, 0, err)
        return dict(line.split("=", 1) for line in out.splitlines() if "=" in line), err

    def test_every_kind_of_path_outside_every_single_byte_code_page(self):
        script = os.path.join("..", FOLDER, "script.lua")
        found, err = self.run_here(DRAVEL, script, WORD)
        self.assertEqual(err, "")
        expected = {
            "arg0": script,
            "arg1": WORD,
            "io_round_trip": "written by io",
            "io_read": "notes on the disk",
            "LoadFileText": "notes on the disk",
            "SaveFileText": "true",
            "LoadImage": "3x2",
            "LoadTexture": "3x2",
            "GuiLoadStyle": "true",
            "GuiLoadIcons": "true",
        }
        for case, want in expected.items():
            with self.subTest(case=case):
                self.assertEqual(found.get(case), want)
        with self.subTest(case="printed working folder"):
            self.assertTrue(found.get("working_folder", "").endswith(FOLDER), found.get("working_folder"))
        for case, name, start in (("SaveFileText on the disk", "saved \u03a9.txt", b"saved by raylib"),
                                  ("TakeScreenshot on the disk", "shot \u03a9.png", b"\x89PNG")):
            with self.subTest(case=case):
                path = os.path.join(self.folder, name)
                self.assertTrue(os.path.exists(path), os.listdir(self.folder))
                with open(path, "rb") as f:
                    self.assertTrue(f.read().startswith(start))

    def test_game_fused_and_run_in_such_a_folder(self):
        game = os.path.join(self.folder, "jeu \u674e")
        write(os.path.join(game, "main.lua"), GAME)
        write(os.path.join(game, "donn\u00e9es", "\u674e.txt"), "from the archive")
        output = "jeu \u03a9.exe" if WINDOWS else "jeu \u03a9"
        p = subprocess.run([DRAVEL, FUSE, "jeu \u674e", output], capture_output=True, timeout=120, cwd=self.folder)
        self.assertEqual(p.returncode, 0, p.stderr.decode("utf-8", "replace"))
        program = os.path.join(self.folder, output)
        listing = subprocess.run(["unzip", "-Z1", program], capture_output=True)
        self.assertIn("donn\u00e9es/\u674e.txt", listing.stdout.decode().split("\n"))
        if WINDOWS:
            emulator = [os.environ.get("DRAVEL_EMULATOR", "wine")]
            found, _ = self.run_here(*emulator, program)
        else:
            found, _ = self.run_here(program)
        self.assertTrue(found.get("game_arg0", "").endswith(output), found)
        self.assertEqual(found.get("game_archived"), "from the archive")
        self.assertEqual(found.get("game_disk"), "notes on the disk")


if __name__ == "__main__":
    unittest.main()
