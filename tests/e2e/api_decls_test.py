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
local parts = {}                                    -- every declaration the module hands the FFI
for block in io.open(arg[1]):read("*a"):gmatch("%[==%[(.-)%]==%]") do parts[#parts + 1] = block end
local text = table.concat(parts, "\n")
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
-- Floating-point #defines carry the value a C program computes with: PI is a float.
local ffi = require "ffi"
local function float(x) return tonumber(ffi.new("float", x)) end
print("floats", api.PI == float(math.pi), api.DEG2RAD == float(api.PI / 180), api.RAD2DEG == float(180 / api.PI),
  api.EPSILON == float(1e-6), api.Vector2Equals(api.Vector2(1, 0), api.Vector2(1 + api.EPSILON / 2, 0)))
"""

# A constructor for every record the headers define, and for the aliases of records; each makes a
# zeroed value of the very type the functions take (a constructed value passes where one is expected).
CONSTRUCTORS = r"""
local ffi = require "ffi"
local api = require "dravel.api"
local text = io.open(arg[1]):read("*a")
local missing, count = {}, 0
for name in text:gmatch("typedef struct ([%w_]+) {") do
  count = count + 1
  if not (pcall(function() return api[name]() end) and ffi.istype(name, api[name]())) then missing[#missing + 1] = name end
end
for _, name in ipairs({ "Vector2", "Vector3", "Vector4", "Quaternion", "Matrix", "Camera2D", "Camera3D", "Camera",
                        "Ray", "BoundingBox", "Rectangle", "Color", "Image", "Texture", "Texture2D", "Font", "Sound",
                        "Wave", "Music" }) do
  if not (pcall(function() return api[name]() end) and ffi.istype(name, api[name]())) then missing[#missing + 1] = name end
end
local q = api.QuaternionMultiply(api.Quaternion(0, 0, 0, 1), api.Quaternion(0, 0, 0, 1))
local box = api.BoundingBox(api.Vector3(-1, -1, -1), api.Vector3(1, 1, 1))
local hit = api.GetRayCollisionBox(api.Ray(api.Vector3(0, 0, -5), api.Vector3(0, 0, 1)), box)
local m = api.MatrixMultiply(api.MatrixIdentity(), api.Matrix(1, 0, 0, 7, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1))
print(count, table.concat(missing, ","), q.w, hit.hit, hit.distance, m.m12)
"""

# What happens when a script declared some of the headers' types itself, then requires the module.
COEXIST = r"""
local ffi = require "ffi"
ffi.cdef(arg[1])
local ok, api = pcall(require, "dravel.api")
if not ok then print("error", api) return end
local r = api.Rectangle(0, 0, 10, 10)
print("ok", api.CheckCollisionRecs(r, api.Rectangle(5, 5, 10, 10)), api.KEY_B, api.ColorToInt(api.WHITE),
  ffi.istype(ffi.typeof("Rectangle"), r), api.Vector2Length(api.Vector2(3, 4)))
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

    def test_every_record_has_a_constructor_of_its_own_type(self):
        p = dravel(CONSTRUCTORS, os.path.join(SOURCE, "lua", "dravel", "api.lua"))
        self.assertEqual(p.returncode, 0, p.stderr)
        count, missing, qw, hit, distance, m12 = p.stdout.rstrip("\n").split("\t")
        self.assertEqual(missing, "", "records without a constructor")
        self.assertGreater(int(count), 30)
        self.assertEqual((qw, hit, distance, m12), ("1", "true", "4", "7"))

    def test_a_script_declaration_of_the_same_records_is_kept_or_refused_with_a_reason(self):
        same = "typedef struct Rectangle { float x, y, width, height; } Rectangle;"
        cases = [
            # (the script's own declarations, what requiring the module then gives)
            (same, "ok\ttrue\t66\t-1\ttrue\t5"),
            (same + "typedef struct Color { unsigned char r, g, b, a; } Color; void InitWindow(int w, int h, const char *t);",
             "ok\ttrue\t66\t-1\ttrue\t5"),
            ("struct Rectangle { float x; float y; float width; float height; };", "ok\ttrue\t66\t-1\ttrue\t5"),
            ("typedef struct Vector2 { float x, y; } Vector2; typedef struct Quaternion { float x, y, z, w; } Quaternion;",
             "ok\ttrue\t66\t-1\ttrue\t5"),
            ("enum { KEY_A = 65 };", "ok\ttrue\t66\t-1\ttrue\t5"),
            ("typedef struct { float x, y; } Vector2;", "ok\ttrue\t66\t-1\ttrue\t5"),
            ("typedef struct Color Color; typedef struct Texture Texture2D;", "ok\ttrue\t66\t-1\ttrue\t5"),
            ("typedef struct Foo Color;",
             "error\tdravel.api: the script declared Color before requiring dravel.api, unlike the headers "
             "(it is declared without its fields): remove the script's declaration"),
            ("typedef struct Color { int r, g, b, a; } Color;",
             "error\tdravel.api: the script declared Color before requiring dravel.api, unlike the headers "
             "(it has 16 bytes, the headers' has 4): remove the script's declaration"),
            ("typedef struct Vector2 { int x, y; } Vector2;",
             "error\tdravel.api: the script declared Vector2 before requiring dravel.api, unlike the headers "
             "(its field x has another type): remove the script's declaration"),
            ("typedef struct Color { signed char r, g, b, a; } Color;",
             "error\tdravel.api: the script declared Color before requiring dravel.api, unlike the headers "
             "(its field r has another type): remove the script's declaration"),
            ("typedef struct Rectangle { float x, y, w, h; } Rectangle;",
             "error\tdravel.api: the script declared Rectangle before requiring dravel.api, unlike the headers "
             "(it has no field width): remove the script's declaration"),
            ("typedef struct Rectangle { float x, y, height, width; } Rectangle;",
             "error\tdravel.api: the script declared Rectangle before requiring dravel.api, unlike the headers "
             "(its field width is at byte 12, the headers' at byte 8): remove the script's declaration"),
            ("typedef struct Quaternion { double x, y, z, w; } Quaternion;",
             "error\tdravel.api: the script declared Quaternion before requiring dravel.api, unlike the headers "
             "(it has 32 bytes, the headers' has 16): remove the script's declaration"),
            ("enum { KEY_A = 1 };",
             "error\tdravel.api: the script declared KEY_A before requiring dravel.api, unlike the headers "
             "(KEY_A = 1, the headers say 65): remove the script's declaration"),
        ]
        for declared, result in cases:
            with self.subTest(declared=declared):
                p = dravel(COEXIST, declared)
                self.assertEqual(p.returncode, 0, p.stderr)
                self.assertEqual(p.stdout.rstrip("\n"), result)

    def test_scripts_call_every_family_without_a_cdef(self):
        p = dravel(CALLS)
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertEqual(p.stdout.splitlines(), [
            "math\t11\t22\t3\t1",
            "rlgl\ttrue\t4\t7",
            "gui\t10\t144",
            "defines\ttrue\t256\t128\t7\t0\ttrue",
            "colours\t245\t245\t245\t0\t0",
            "floats\ttrue\ttrue\ttrue\ttrue\t1",
        ])


if __name__ == "__main__":
    unittest.main()
