"""The two programs of docs/guide.md run, and draw the same screen: the one laid out by dravel.ui
and the one written with the raw calls give the same pixels. The lines of its Pitfalls that say
what they draw or print do so."""
import os
import re
import subprocess
import tempfile
import unittest

DRAVEL = os.environ["DRAVEL"]
SOURCE = os.environ["DRAVEL_SOURCE_DIR"]
WINDOWS = os.environ.get("DRAVEL_TARGET") == "windows"

# Runs a program for a few frames and saves the screen of its third frame.
SHOT = r"""
local api = require "dravel.api"
local out, program = arg[1], arg[2]
local frames = 0
api.EndDrawing = function()
  api.C.EndDrawing()
  frames = frames + 1
  if frames == 3 then api.C.TakeScreenshot(out) end
end
api.SetTraceLogLevel(api.LOG_WARNING)
arg = { [0] = program, "4" }
dofile(program)
"""


# Runs one line of the guide with n = 42, DrawText printing the text it is given.
CLAIM = r"""
ffi = require "ffi"                    -- globals: the line is a chunk of its own
api = require "dravel.api"
api.SetTraceLogLevel(api.LOG_WARNING)
api.DrawText = function(text) print(type(text) == "string" and text or ffi.string(text)) end
n = 42
assert(load(arg[1]))()
"""


def pitfall_claims():
    """(line, what it says it draws or prints) for every such line of the guide's Pitfalls."""
    with open(os.path.join(SOURCE, "docs", "guide.md")) as f:
        text = f.read()
    section = text[text.index("## Pitfalls"):]
    return re.findall(r"^(api\.\w+\(.*?\))\s*-- (?:wrong|right): (?:draws|prints) \"(.*)\"$", section, re.M)


# Runs a program of the guide whose "Quit" button is clicked in its third frame.
QUIT = r"""
local ui = require "dravel.ui"
local frames, button = 0, ui.button
ui.button = function(text, ...)
  local clicked = button(text, ...)
  if text == "Quit" then frames = frames + 1; return clicked or frames == 3 end
  return clicked
end
require("dravel.api").SetTraceLogLevel(4)
local program = arg[1]
arg = { [0] = program }
dofile(program)
"""


def quit_programs():
    """The Pitfalls' programs with a Quit button (quit_wrong, quit_right), by name: their code, with
    what the guide shows of their run in comments after it."""
    with open(os.path.join(SOURCE, "docs", "guide.md")) as f:
        text = f.read()
    return {m.group(2): m.group(1) for m in re.finditer(r"```lua\n(-- (quit_\w+)\.lua:.*?)```", text, re.S)}


def programs():
    with open(os.path.join(SOURCE, "docs", "guide.md")) as f:
        text = f.read()
    return {m.group(1): m.group(0)[len("```lua\n"):-len("```")]
            for m in re.finditer(r"```lua\n-- (new_game\w*)\.lua:.*?```", text, re.S)}


class Guide(unittest.TestCase):
    def test_the_layer_and_the_raw_calls_draw_the_same_screen(self):
        found = programs()
        self.assertEqual(sorted(found), ["new_game", "new_game_raw"])
        with tempfile.TemporaryDirectory() as tmp:
            shot = os.path.join(tmp, "shot.lua")
            with open(shot, "w") as f:
                f.write(SHOT)
            pictures = {}
            for name, code in found.items():
                program = os.path.join(tmp, name + ".lua")
                with open(program, "w") as f:
                    f.write(code)
                p = subprocess.run([DRAVEL, shot, name + ".png", program], capture_output=True, text=True,
                                   timeout=60, cwd=tmp)
                self.assertEqual(p.returncode, 0, p.stderr[-2000:])
                with open(os.path.join(tmp, name + ".png"), "rb") as f:
                    pictures[name] = f.read()
            self.assertTrue(pictures["new_game"] == pictures["new_game_raw"], "the two screens differ")


    def test_pitfall_lines_draw_and_print_what_the_guide_says(self):
        claims = pitfall_claims()
        self.assertGreaterEqual(len(claims), 5)
        with tempfile.TemporaryDirectory() as tmp:
            script = os.path.join(tmp, "claim.lua")
            with open(script, "w") as f:
                f.write(CLAIM)
            for line, says in claims:
                with self.subTest(line=line):
                    p = subprocess.run([DRAVEL, script, line], capture_output=True, text=True, timeout=60, cwd=tmp)
                    self.assertEqual(p.returncode, 0, p.stderr)
                    self.assertEqual(p.stdout.strip(), says)


    def test_closing_the_window_from_a_quit_button_crashes_as_shown_and_the_flag_quits(self):
        found = quit_programs()
        self.assertEqual(sorted(found), ["quit_right", "quit_wrong"])
        with tempfile.TemporaryDirectory() as tmp:
            harness = os.path.join(tmp, "quit.lua")
            with open(harness, "w") as f:
                f.write(QUIT)
            runs = {}
            for name, code in found.items():
                with open(os.path.join(tmp, name + ".lua"), "w") as f:
                    f.write(code)
                runs[name] = subprocess.run([DRAVEL, harness, name + ".lua"], capture_output=True, text=True,
                                            timeout=60, cwd=tmp)
            right = runs["quit_right"]
            self.assertEqual((right.returncode, right.stderr), (0, ""))
            wrong = runs["quit_wrong"]
            self.assertNotEqual(wrong.returncode, 0)
            # The error line names the signal, and the traceback the line the guide shows, the
            # frame's EndDrawing.
            code = found["quit_wrong"].splitlines()
            shown = re.search(r"quit_wrong\.lua:(\d+): in main chunk", found["quit_wrong"])
            self.assertIsNotNone(shown, "the guide shows the traceback's line")
            self.assertEqual(code[int(shown.group(1)) - 1].strip(), "api.EndDrawing()")
            signal = "access violation" if WINDOWS else "SIGSEGV"
            self.assertTrue(wrong.stderr.startswith(f"[ERROR] dravel: invalid memory access ({signal})"),
                            wrong.stderr)
            self.assertIn("in function 'EndDrawing'\n\tquit_wrong.lua:%s: in main chunk" % shown.group(1),
                          wrong.stderr)


if __name__ == "__main__":
    unittest.main()
