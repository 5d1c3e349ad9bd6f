-- realpath.lua: the GUI's frame time against raw drawing of the same primitives.
--
--   dravel bench/realpath.lua SCENE PRIMITIVES [FRAMES]
--
-- SCENE and PRIMITIVES come from scene_capture: 1000 mixed controls, and
-- every rectangle and glyph the GUI draws for them. In one window, without
-- vsync or a frame rate cap, frames alternate between the two ways of drawing
-- the same picture: the controls through the GUI, and the primitives straight
-- through raylib's DrawRectangle and DrawTextCodepoint. The CPU time of this
-- thread around each frame's drawing code is measured (BeginDrawing,
-- ClearBackground and EndDrawing stay outside, and so does the rasteriser's
-- own threads' work); after a warm-up, FRAMES frames of each way count.
-- Prints one line: realpath frames=N gui_ms=... raw_ms=... ratio=...
-- (medians of the per-frame times, and their ratio GUI / raw).
local ffi = require "ffi"
local api = require "dravel.api"  -- declarations of raylib and the GUI
local C = ffi.C

ffi.cdef [[
struct dravel_timespec { long tv_sec; long tv_nsec; };
int clock_gettime(int clock, struct dravel_timespec *time);
]]
local CLOCK_THREAD_CPUTIME_ID = 3

local scenePath, primitivesPath = assert(arg[1], "usage: realpath.lua SCENE PRIMITIVES [FRAMES]"), assert(arg[2])
local frames = tonumber(arg[3]) or 300
local warmup = 40

-- ------------------------------------------------------------------ the scene

local kinds = {button = 1, label = 2, checkbox = 3, slider = 4, toggle = 5, progressbar = 6,
               statusbar = 7, textbox = 8, combobox = 9}
local n = 0
local kind, text, bounds = {}, {}, {}
local flags, floats, ints, buffers = {}, {}, {}, {}
for line in io.lines(scenePath) do
  local k, x, y, w, h, value, label = line:match("^(%a+)\t(%S+)\t(%S+)\t(%S+)\t(%S+)\t(%S+)\t(.*)$")
  assert(k and kinds[k], "bad scene line: " .. line)
  n = n + 1
  kind[n], text[n] = kinds[k], label
  bounds[n] = ffi.new("Rectangle", tonumber(x), tonumber(y), tonumber(w), tonumber(h))
  flags[n] = ffi.new("bool[1]", tonumber(value) ~= 0)
  floats[n] = ffi.new("float[1]", tonumber(value))
  ints[n] = ffi.new("int[1]", tonumber(value))
  buffers[n] = ffi.new("char[32]", label)
end
assert(n == 1000, "expected 1000 controls, got " .. n)

local function drawGui()
  for i = 1, n do
    local k, b = kind[i], bounds[i]
    if k == 1 then C.GuiButton(b, text[i])
    elseif k == 2 then C.GuiLabel(b, text[i])
    elseif k == 3 then C.GuiCheckBox(b, text[i], flags[i])
    elseif k == 4 then C.GuiSlider(b, text[i], nil, floats[i], 0, 100)
    elseif k == 5 then C.GuiToggle(b, text[i], flags[i])
    elseif k == 6 then C.GuiProgressBar(b, nil, nil, floats[i], 0, 100)
    elseif k == 7 then C.GuiStatusBar(b, text[i])
    elseif k == 8 then C.GuiTextBox(b, buffers[i], 32, false)
    else C.GuiComboBox(b, text[i], ints[i]) end
  end
end

-- ------------------------------------------------------------------ the primitives

ffi.cdef [[
typedef struct BenchPrimitive { int glyph; int codepoint; Vector2 position; int width, height; float size; Color color; } BenchPrimitive;
]]
local count = 0
for _ in io.lines(primitivesPath) do count = count + 1 end
local primitives = ffi.new("BenchPrimitive[?]", count)
local rectangles, glyphs = 0, 0
do
  local i = 0
  for line in io.lines(primitivesPath) do
    local p = primitives[i]
    local f = {}
    for field in line:gmatch("%S+") do f[#f + 1] = field end
    if f[1] == "R" then
      p.glyph, p.position.x, p.position.y, p.width, p.height = 0, tonumber(f[2]), tonumber(f[3]), tonumber(f[4]), tonumber(f[5])
      p.color.r, p.color.g, p.color.b, p.color.a = tonumber(f[6]), tonumber(f[7]), tonumber(f[8]), tonumber(f[9])
      rectangles = rectangles + 1
    else
      assert(f[1] == "G", "bad primitive line: " .. line)
      p.glyph, p.codepoint, p.position.x, p.position.y, p.size = 1, tonumber(f[2]), tonumber(f[3]), tonumber(f[4]), tonumber(f[5])
      p.color.r, p.color.g, p.color.b, p.color.a = tonumber(f[6]), tonumber(f[7]), tonumber(f[8]), tonumber(f[9])
      glyphs = glyphs + 1
    end
    i = i + 1
  end
end

local font  -- raylib's default font, the GUI's font in the default style

local function drawRaw()
  for i = 0, count - 1 do
    local p = primitives[i]
    if p.glyph == 0 then
      C.DrawRectangle(p.position.x, p.position.y, p.width, p.height, p.color)
    else
      C.DrawTextCodepoint(font, p.codepoint, p.position, p.size, p.color)
    end
  end
end

-- ------------------------------------------------------------------ the run

local clock = ffi.new("struct dravel_timespec")
local function cpu()
  C.clock_gettime(CLOCK_THREAD_CPUTIME_ID, clock)
  return tonumber(clock.tv_sec) + tonumber(clock.tv_nsec) * 1e-9
end

C.SetTraceLogLevel(api.LOG_WARNING)
C.SetConfigFlags(0)  -- no FLAG_VSYNC_HINT
C.InitWindow(1200, 780, "dravel: real path")
C.SetTargetFPS(0)
font = C.GetFontDefault()

local background = api.Color(245, 245, 245, 255)
local times = {gui = {}, raw = {}}
for frame = 1, warmup + 2 * frames do
  local gui = frame % 2 == 1
  C.BeginDrawing()
  C.ClearBackground(background)
  local start = cpu()
  if gui then drawGui() else drawRaw() end
  local spent = cpu() - start
  C.EndDrawing()
  -- The pointer goes outside every control, as in the capture, once the
  -- window's first events have come in (they would move it back).
  if frame == 4 then C.SetMousePosition(4, 4) end
  if frame > warmup then
    local pointer = C.GetMousePosition()
    assert(pointer.x == 4 and pointer.y == 4, "the pointer left its place outside the controls")
    table.insert(gui and times.gui or times.raw, spent)
  end
end
C.CloseWindow()

local function median(list)
  table.sort(list)
  local m = #list
  return m % 2 == 1 and list[(m + 1) / 2] or (list[m / 2] + list[m / 2 + 1]) / 2
end
local guiMs, rawMs = median(times.gui) * 1000, median(times.raw) * 1000
print(string.format("realpath frames=%d controls=%d rectangles=%d glyphs=%d gui_ms=%.3f raw_ms=%.3f ratio=%.3f",
                    #times.gui, n, rectangles, glyphs, guiMs, rawMs, guiMs / rawMs))
