"""lua/dravel/api.lua is up to date with the headers, every function it declares resolves in
dravel, and scripts call the graphics library, its GL layer, its math helpers and the GUI through
it without a cdef of their own."""
import os
import subprocess
import sys
import tempfile
import unittest

DRAVEL = os.environ["DRAVEL"]
SOURCE = os.environ["DRAVEL_SOURCE_DIR"]

# Prints: the number of declared functions, of GUI and GL-layer functions among them, of math
# helpers in raymath.h; the declared functions that do not resolve, the math helpers not declared.
RESOLVE_ALL = r"""
local api = require "dravel.api"
local text = io.open(arg[1]):read("*a"):match("ffi%.cdef %[==%[(.-)%]==%]")
local TYPES = { void = true, _Bool = true, char = true, int = true, float = true, double = true }
local seen, count, missing = {}, { all = 0, Gui = 0, rl = 0 }, {}
for name in text:gmatch("([%a_][%w_]*)%s*%(") do   -- a function pointer's name is followed by ")"
  if not seen[name] and not TYPES[name] then
    seen[name] = true
    count.all = count.all + 1
    local family = name:match("^Gui") or name:match("^rl")
    if family then count[family] = count[family] + 1 end
    if not pcall(function() return api.C[name] end) then missing[#missing + 1] = name end
  end
end
local math, undeclared = 0, {}                      -- raymath.h defines its functions in the header
for name in io.open(arg[2]):read("*a"):gmatch("\nRMAPI [^\n(]-([%a_][%w_]*)%(") do
  math = math + 1
  if not seen[name] then undeclared[#undeclared + 1] = name end
end
print(count.all, count.Gui, count.rl, math, table.concat(missing, ","), table.concat(undeclared, ","))
"""

# Calls one function of each family with no cdef of its own; prints what they return.
CALLS = r"""
local api = require "dravel.api"
local v = api.Vector2Add(api.Vector2(1, 2), api.Vector2(10, 20))        -- math helper, records by value
local q = api.QuaternionFromEuler(0, 0, 0)
print("math", v.x, v.y, api.Clamp(5, 0, 3), q.w)
print("rlgl", api.rlGetVersion() >= 0, api.RL_TRIANGLES, api.RL_QUADS)
print("gui", api.GuiGetStyle(api.GUI_CTRL_DEFAULT, api.GUI_PROP_TEXT_SIZE), api.GUI_ICON_OK)
print("defines", api.MOUSE_LEFT_BUTTON == api.MOUSE_BUTTON_LEFT, api.KEY_ESCAPE, api.FLAG_WINDOW_HIDDEN,
  api.GAMEPAD_BUTTON_RIGHT_FACE_DOWN, api.BLEND_ALPHA, api.RAYLIB_VERSION_MAJOR > 0)
print("colours", api.RAYWHITE.r, api.RAYWHITE.g, api.RAYWHITE.b, api.BLANK.a, api.MAGENTA.g)
"""


def dravel(script, *args):
    with tempfile.NamedTemporaryFile("w", suffix=".lua", delete=False) as f:
        f.write(script)
    try:
        return subprocess.run([DRAVEL, f.name, *args], capture_output=True, text=True, timeout=30,
                              env=dict(os.environ, LUA_PATH=os.path.join(SOURCE, "lua", "?.lua") + ";;"))
    finally:
        os.unlink(f.name)


class Declarations(unittest.TestCase):
    def test_generated_file_matches_the_headers(self):
        p = subprocess.run([sys.executable, os.path.join(SOURCE, "scripts", "gen_api.py"), "--check"],
                           capture_output=True, text=True)
        self.assertEqual(p.returncode, 0, p.stderr)

    def test_every_declared_function_resolves_in_dravel(self):
        deps = os.environ["DRAVEL_DEPS_PREFIX"]
        p = dravel(RESOLVE_ALL, os.path.join(SOURCE, "lua", "dravel", "api.lua"),
                   os.path.join(deps, "include", "raymath.h"))
        self.assertEqual(p.returncode, 0, p.stderr)
        total, gui, rlgl, math, missing, undeclared = p.stdout.rstrip("\n").split("\t")
        self.assertEqual(missing, "", "declared functions that do not resolve")
        self.assertEqual(undeclared, "", "math helpers without a declaration")
        self.assertEqual(gui, "61")
        self.assertEqual(rlgl, "163")
        self.assertEqual(math, "146")
        self.assertGreater(int(total), 61 + 163 + 146 + 500, "the graphics library's functions are declared")

    def test_scripts_call_every_family_without_a_cdef(self):
        p = dravel(CALLS)
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertEqual(p.stdout.splitlines(), [
            "math\t11\t22\t3\t1",
            "rlgl\ttrue\t4\t7",
            "gui\t10\t144",
            "defines\ttrue\t256\t128\t7\t0\ttrue",
            "colours\t245\t245\t245\t0\t0",
        ])


if __name__ == "__main__":
    unittest.main()
