"""dravel.live in a running window: a module rewritten on disk draws anew, an error in it is shown
over the frame while the script runs on, and the fix carries on with the state the main script
kept. The script reports the colour under a point of its window whenever it changes, so the test
waits for what the screen shows, never for a time."""
import os
import queue
import subprocess
import tempfile
import threading
import unittest

DRAVEL = os.environ["DRAVEL"]
SOURCE = os.environ["DRAVEL_SOURCE_DIR"]
WINDOWS = os.environ.get("DRAVEL_TARGET") == "windows"

MAIN = r'''
local api = require "dravel.api"
local live = require "dravel.live"
local scene = require "scene"
api.SetTraceLogLevel(api.LOG_WARNING)
api.SetConfigFlags(api.FLAG_WINDOW_HIDDEN)
api.InitWindow(320, 200, "live")
api.SetTargetFPS(60)
local state = { frames = 0 }
local draw = scene.draw           -- a reference kept in a local follows the reloads too
local last
while not api.WindowShouldClose() do
  api.BeginDrawing()
  api.ClearBackground(api.BLACK)
  draw(state)
  api.EndDrawing()
  local image = api.LoadImageFromScreen()
  local c = api.GetImageColor(image, 314, 100)
  api.UnloadImage(image)
  local seen = string.format("%d,%d,%d", c.r, c.g, c.b)
  if seen ~= last then
    last = seen
    print(string.format("pixel %s frames %d error %s", seen, state.frames, tostring(live.error() ~= nil)))
    io.stdout:flush()
  end
  if io.open("stop", "rb") then break end
end
api.CloseWindow()
'''

# A module drawing the whole window in one colour and counting frames in the caller's state.
def scene(colour, extra=""):
    return f'''local api = require "dravel.api"
local M = {{}}
function M.draw(state)
  state.frames = state.frames + 1
  api.DrawRectangle(0, 0, 320, 200, api.{colour})
  {extra}
end
return M
'''


class LiveReload(unittest.TestCase):
    def command(self):
        return [DRAVEL, "main.lua"]

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name
        self.write("main.lua", MAIN)
        self.write("scene.lua", scene("RED"))
        self.proc = subprocess.Popen(self.command(), cwd=self.dir, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, text=True, bufsize=1)
        self.lines = queue.Queue()
        threading.Thread(target=self.pump, daemon=True).start()

    def tearDown(self):
        self.write("stop", "")
        try:
            self.proc.wait(timeout=30)
        finally:
            if self.proc.poll() is None:
                self.proc.kill()
            self.proc.stdout.close()
            self.proc.stderr.close()
            self.tmp.cleanup()

    def pump(self):
        for line in self.proc.stdout:
            self.lines.put(line.rstrip("\n"))
        self.lines.put(None)

    def write(self, name, text):
        # a new file moved into place: the script never reads half of it
        path = os.path.join(self.dir, name)
        with open(path + ".part", "w") as f:
            f.write(text)
        os.replace(path + ".part", path)

    def shows(self, rgb, error):
        """Waits for the report of the colour `rgb`; returns the frame count then."""
        seen = []
        while True:
            try:
                line = self.lines.get(timeout=60)
            except queue.Empty:
                line = None
            if line is None:
                self.fail(f"no report of {rgb}; saw {seen}; stderr: {self.stderr()}")
            seen.append(line)
            fields = line.split()
            if fields[:2] == ["pixel", rgb]:
                self.assertEqual(fields[5], str(error).lower(), line)
                return int(fields[3])

    def stderr(self):
        if self.proc.poll() is None:
            return "(still running)"
        return self.proc.stderr.read()[-3000:]

    def finish(self):
        self.write("stop", "")
        self.assertEqual(self.proc.wait(timeout=30), 0)
        return self.proc.stderr.read()

    def test_an_edit_draws_anew_and_the_main_scripts_state_carries_on(self):
        before = self.shows("230,41,55", False)                 # RED
        self.write("scene.lua", scene("GREEN"))
        after = self.shows("0,228,48", False)
        self.assertGreater(after, before, "the frame count the main script keeps went on")
        err = self.finish()
        self.assertIn("reloaded", err)

    def test_a_syntax_error_is_shown_in_the_window_and_the_fix_resumes(self):
        self.shows("230,41,55", False)
        self.write("scene.lua", scene("GREEN").replace("function M.draw", "function M.draw("))
        # the sheet over the frame darkens the red of the last good version, which still draws
        self.assert_sheet()
        self.write("scene.lua", scene("BLUE"))
        self.shows("0,121,241", False)
        err = self.finish()
        self.assertRegex(err, r"\[ERROR\] dravel\.live: .*scene\.lua:3: ")

    def test_an_error_while_drawing_is_shown_and_the_script_runs_on(self):
        self.shows("230,41,55", False)
        self.write("scene.lua", scene("GREEN", extra='error("the scene broke")'))
        self.assert_sheet()
        self.write("scene.lua", scene("BLUE"))
        self.shows("0,121,241", False)
        err = self.finish()
        self.assertIn("the scene broke", err)
        self.assertIn("stack traceback", err)
        self.assertEqual(err.count("the scene broke"), 1, "told once, not every frame")

    def assert_sheet(self):
        while True:
            line = self.lines.get(timeout=60)
            if line is None:
                self.fail(f"the script ended; stderr: {self.stderr()}")
            fields = line.split()
            if fields[0] == "pixel" and fields[5] == "true":
                r, g, b = map(int, fields[1].split(","))
                self.assertLess(max(r, g, b), 60, f"a dark sheet over the frame: {line}")
                return


class LiveReloadInAGameFolder(LiveReload):
    """`dravel <folder>` finds the modules in the folder, not on the search path: they reload too."""
    def command(self):
        return [DRAVEL, self.dir]


class Fused(unittest.TestCase):
    @unittest.skipIf(WINDOWS, "the Linux program fuses its own games; the module is the same Lua")
    def test_a_fused_game_never_reloads_and_a_plain_run_does(self):
        with tempfile.TemporaryDirectory() as tmp:
            game = os.path.join(tmp, "game")
            os.mkdir(game)
            with open(os.path.join(game, "main.lua"), "w") as f:
                f.write('print("live " .. tostring(require("dravel.live").enabled))\n')
            plain = subprocess.run([DRAVEL, os.path.join(game, "main.lua")], capture_output=True, text=True,
                                   timeout=60)
            self.assertEqual((plain.returncode, plain.stdout), (0, "live true\n"), plain.stderr)
            out = os.path.join(tmp, "game.bin")
            p = subprocess.run([DRAVEL, os.path.join(SOURCE, "fuse", "dravel-fuse.lua"), game, out],
                               capture_output=True, text=True, timeout=120)
            self.assertEqual(p.returncode, 0, p.stderr)
            fused = subprocess.run([out], capture_output=True, text=True, timeout=60, cwd=tmp)
            self.assertEqual((fused.returncode, fused.stdout), (0, "live false\n"), fused.stderr)


if __name__ == "__main__":
    unittest.main()
