-- realpath.lua: the GUI's drawing in the real dravel, in a real window, under callgrind.
--
--   valgrind --tool=callgrind --toggle-collect='bench_*' \
--     dravel bench/realpath.lua HELPER SCENE PRIMITIVES N1 N2
--
-- HELPER is bench/frames.c built as a shared library: its bench_* functions
-- run the measured drawing in C. SCENE and PRIMITIVES come from
-- scene_capture: 1000 mixed controls, and every rectangle and glyph the GUI
-- draws for them. After warm-up frames, each measured call gets a frame of
-- its own and starts with an empty batch:
--   bench_button N1, N2    GuiButton with a 10-glyph label, N times
--   bench_label  N1, N2    GuiLabel with 10 glyphs, N times
--   bench_label  N1, N2    GuiLabel with 20 glyphs, N times
--   bench_gui_frame        the 1000 controls through the GUI, flush included
--   bench_raw_frame        the same primitives through DrawRectangle and
--                          DrawTextCodepoint, flush included
-- Prints the order of the calls as one line ("realpath order NAME:N ..."), then
-- the scene's counts; callgrind writes one profile per call, in that order.
local ffi = require "ffi"
local api = require "dravel.api"  -- declarations of raylib and the GUI
local C = ffi.C

local usage = "usage: realpath.lua HELPER SCENE PRIMITIVES N1 N2"
local helperPath, scenePath, primitivesPath = assert(arg[1], usage), assert(arg[2], usage), assert(arg[3], usage)
local n1, n2 = assert(tonumber(arg[4]), usage), assert(tonumber(arg[5]), usage)

ffi.cdef [[
typedef struct BenchControl {
  int kind; Rectangle bounds; const char *text; bool flag; float value; int active; char buffer[32];
} BenchControl;
typedef struct BenchPrimitive {
  int glyph; int codepoint; Vector2 position; int width, height; float size; Color color;
} BenchPrimitive;
void bench_gui_frame(BenchControl *controls, int count);
void bench_raw_frame(const BenchPrimitive *primitives, int count, const Font *font);
void bench_button(Rectangle bounds, const char *text, int count);
void bench_label(Rectangle bounds, const char *text, int count);
void rlDrawRenderBatchActive(void);
]]
local helper = ffi.load(helperPath)

-- ------------------------------------------------------------------ the scene

local kinds = {button = 1, label = 2, checkbox = 3, slider = 4, toggle = 5, progressbar = 6,
               statusbar = 7, textbox = 8, combobox = 9}
local lines = {}
for line in io.lines(scenePath) do lines[#lines + 1] = line end
local controls = ffi.new("BenchControl[?]", #lines)
local texts = {}  -- keeps the label strings alive
for i, line in ipairs(lines) do
  local k, x, y, w, h, value, label = line:match("^(%a+)\t(%S+)\t(%S+)\t(%S+)\t(%S+)\t(%S+)\t(.*)$")
  assert(k and kinds[k], "bad scene line: " .. line)
  local c = controls[i - 1]
  c.kind = kinds[k]
  c.bounds = ffi.new("Rectangle", tonumber(x), tonumber(y), tonumber(w), tonumber(h))
  texts[i] = label
  c.text = label
  c.flag = tonumber(value) ~= 0
  c.value = tonumber(value)
  c.active = tonumber(value)
  ffi.copy(c.buffer, label:sub(1, 31))
end
assert(#lines == 1000, "expected 1000 controls, got " .. #lines)

-- ------------------------------------------------------------------ the primitives

local records = {}
for line in io.lines(primitivesPath) do records[#records + 1] = line end
local primitives = ffi.new("BenchPrimitive[?]", #records)
local rectangles, glyphs = 0, 0
for i, line in ipairs(records) do
  local p = primitives[i - 1]
  local f = {}
  for field in line:gmatch("%S+") do f[#f + 1] = field end
  if f[1] == "R" then
    p.glyph, p.position.x, p.position.y, p.width, p.height = 0, tonumber(f[2]), tonumber(f[3]), tonumber(f[4]), tonumber(f[5])
    rectangles = rectangles + 1
  else
    assert(f[1] == "G", "bad primitive line: " .. line)
    p.glyph, p.codepoint, p.position.x, p.position.y, p.size = 1, tonumber(f[2]), tonumber(f[3]), tonumber(f[4]), tonumber(f[5])
    glyphs = glyphs + 1
  end
  p.color.r, p.color.g, p.color.b, p.color.a = tonumber(f[6]), tonumber(f[7]), tonumber(f[8]), tonumber(f[9])
end

-- ------------------------------------------------------------------ the run

C.SetTraceLogLevel(api.LOG_WARNING)
C.SetConfigFlags(0)  -- no FLAG_VSYNC_HINT
C.InitWindow(1200, 780, "dravel: real path")
C.SetTargetFPS(0)
local font = ffi.new("Font[1]", C.GetFontDefault())

-- The pointer rests at (4, 4): outside every control of the scene, as in the
-- capture, and over the measured button and labels, whose bounds hold it.
local pointer = api.Vector2(4, 4)
local single = api.Rectangle(0, 0, 200, 30)
local ten, twenty = "Open files", "Open filesOpen files"
local background = api.Color(245, 245, 245, 255)

local calls = {
  {"button", n1, function() helper.bench_button(single, ten, n1) end},
  {"button", n2, function() helper.bench_button(single, ten, n2) end},
  {"label10", n1, function() helper.bench_label(single, ten, n1) end},
  {"label10", n2, function() helper.bench_label(single, ten, n2) end},
  {"label20", n1, function() helper.bench_label(single, twenty, n1) end},
  {"label20", n2, function() helper.bench_label(single, twenty, n2) end},
  {"gui_frame", 1, function() helper.bench_gui_frame(controls, #lines) end},
  {"raw_frame", 1, function() helper.bench_raw_frame(primitives, #records, font) end},
}

-- Warm-up: the first frames install the style and bring the window's first
-- events in (they would move the pointer back); then every call runs twice,
-- and run.py keeps the second pass's profiles.
local function frame(call)
  C.BeginDrawing()
  C.ClearBackground(background)
  C.rlDrawRenderBatchActive()
  call()
  C.EndDrawing()
end
for f = 1, 6 do
  if f == 3 then C.SetMousePosition(pointer.x, pointer.y) end
  frame(function() end)
end
local order = {}
for pass = 1, 2 do
  for _, c in ipairs(calls) do
    local now = C.GetMousePosition()
    assert(now.x == pointer.x and now.y == pointer.y, "the pointer left its place")
    frame(c[3])
    order[#order + 1] = c[1] .. ":" .. c[2]
  end
end
C.CloseWindow()
print("realpath order " .. table.concat(order, " "))
print(string.format("realpath controls=%d rectangles=%d glyphs=%d", #lines, rectangles, glyphs))
