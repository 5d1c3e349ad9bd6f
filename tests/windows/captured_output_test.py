"""Under Wine, the output of a run that a test captures ends when the program ends, even while
another Windows program keeps the session's desktop in use: no process the run starts on the
way (the desktop's own, or the debugger a crash starts) holds the run's output pipes open after it
(scripts/with-wine.sh)."""
import os
import subprocess
import tempfile
import unittest

DRAVEL = os.environ["DRAVEL"]
ENV = {k: v for k, v in os.environ.items() if k != "LUA_PATH"}

# Opens a window, says so on its output, draws arg[1] frames at 60 a second and closes.
WINDOW = """
local ffi = require "ffi"
ffi.cdef[[
void SetTraceLogLevel(int level);
void InitWindow(int width, int height, const char *title);
void SetTargetFPS(int fps);
void BeginDrawing(void);
void EndDrawing(void);
void CloseWindow(void);
]]
ffi.C.SetTraceLogLevel(4)
ffi.C.InitWindow(240, 120, "captured")
ffi.C.SetTargetFPS(60)
io.write("open\\n")
io.flush()
for _ = 1, tonumber(arg[1]) do
  ffi.C.BeginDrawing()
  ffi.C.EndDrawing()
end
ffi.C.CloseWindow()
"""


class CapturedOutput(unittest.TestCase):
    def test_output_ends_with_the_program_while_another_window_stays_open(self):
        with tempfile.TemporaryDirectory() as tmp:
            script = os.path.join(tmp, "window.lua")
            with open(script, "w") as f:
                f.write(WINDOW)
            run = subprocess.Popen([DRAVEL, script, "5"], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                   text=True, env=ENV)
            first = run.stdout.readline()
            # The other program starts once the captured run has its window, so that the run is
            # the one that needed the desktop first.
            beside = subprocess.Popen([DRAVEL, script, "300"], stdout=subprocess.DEVNULL,
                                      stderr=subprocess.PIPE, text=True, env=ENV)
            try:
                rest, err = run.communicate(timeout=100)
                beside_running = beside.poll() is None
            finally:
                _, beside_err = beside.communicate(timeout=120)
            self.assertEqual((first, rest, run.returncode), ("open\n", "", 0), err)
            self.assertTrue(beside_running, "the captured run's output stayed open until the other program ended")
            self.assertEqual(beside.returncode, 0, beside_err)

    def test_a_crash_ends_the_run_at_once_and_says_so(self):
        with tempfile.TemporaryDirectory() as tmp:
            script = os.path.join(tmp, "crash.lua")
            with open(script, "w") as f:
                f.write('io.write("before\\n") io.flush()\n'
                        'require("ffi").cast("void (*)(void)", 0x259D937EA)()\n')
            p = subprocess.run([DRAVEL, script], capture_output=True, text=True, timeout=60, env=ENV)
            self.assertEqual(p.stdout, "before\n")
            self.assertNotEqual(p.returncode, 0)
            self.assertIn("Unhandled page fault", p.stderr)


if __name__ == "__main__":
    unittest.main()
