-- ui_layer.lua: the cost of dravel.ui against the same controls called
-- straight through ffi.C.
--
--   dravel bench/ui_layer.lua [FRAMES]
--
-- One window, no frame cap. Frames alternate between two ways of drawing the
-- same form of 48 controls: through the layer (layout, plain Lua values,
-- kept text buffers), and through ffi.C with the rectangles the layer chose
-- in the first frame and values in caller-held FFI records. The CPU time of
-- this thread around each frame's drawing code is measured; after a warm-up,
-- FRAMES frames of each way count. Then, with the collector stopped, the
-- memory the layer's frames allocate is measured over as many frames.
-- Prints one line: uilayer frames=N controls=N layer_ms=... raw_ms=...
-- ratio=... garbage_bytes_per_frame=...
local ffi = require "ffi"
local api = require "dravel.api"
local ui = require "dravel.ui"
local C = ffi.C

ffi.cdef [[
struct dravel_uibench_time { long tv_sec; long tv_nsec; };
int clock_gettime(int clock, struct dravel_uibench_time *time);
]]
local CLOCK_THREAD_CPUTIME_ID = 3
local now = ffi.new("struct dravel_uibench_time")
local function cpu()
  C.clock_gettime(CLOCK_THREAD_CPUTIME_ID, now)
  return tonumber(now.tv_sec) * 1e3 + tonumber(now.tv_nsec) / 1e6
end

local frames = tonumber(arg[1]) or 300
local warmup = 40
local COLUMNS, ROWS = 2, 8

-- ------------------------------------------------------------------ through the layer

local CHOICES = { "Red", "Green", "Blue" }
local values = {}
for c = 1, COLUMNS do
  values[c] = { name = "Field " .. c, volume = 0.25 * c, on = c % 2 == 0, count = 7 * c,
                pick = c, fast = false, level = 0.5, kind = 1 }
end

local placed = {}          -- rectangles of the first layer frame, for the raw frames
local function note(i)
  if not placed[i] then placed[i] = ffi.new("Rectangle", ui.last()) end
end

local function drawLayer()
  ui.begin()
  ui.row(nil, 0.5, "fill")
  local i = 0
  for c = 1, COLUMNS do
    local v = values[c]
    ui.column()
    for r = 1, 1 do
      ui.row(nil, 0.35, "fill"); ui.label("Name");   i = i + 1; note(i); v.name = ui.textbox(v.name); i = i + 1; note(i); ui.done()
      ui.row(nil, 0.35, "fill"); ui.label("Volume"); i = i + 1; note(i); v.volume = ui.slider(v.volume, 0, 1); i = i + 1; note(i); ui.done()
      ui.row(nil, 0.35, "fill"); ui.label("Count");  i = i + 1; note(i); v.count = ui.valuebox(v.count, 0, 100); i = i + 1; note(i); ui.done()
      ui.row(nil, 0.35, "fill"); ui.label("Colour"); i = i + 1; note(i); v.pick = ui.combobox(CHOICES, v.pick); i = i + 1; note(i); ui.done()
      ui.row(nil, 0.35, "fill"); ui.label("Kind");   i = i + 1; note(i); v.kind = ui.dropdown(CHOICES, v.kind); i = i + 1; note(i); ui.done()
      ui.row(nil, 0.35, "fill"); ui.label("Level");  i = i + 1; note(i); ui.progressbar(v.level, 0, 1); i = i + 1; note(i); ui.done()
      v.on = ui.checkbox("Enabled", v.on); i = i + 1; note(i)
      v.fast = ui.toggle("Fast", v.fast); i = i + 1; note(i)
      ui.row()
      ui.button("Apply"); i = i + 1; note(i)
      ui.button("Reset"); i = i + 1; note(i)
      ui.button("Cancel"); i = i + 1; note(i)
      ui.labelbutton("Help"); i = i + 1; note(i)
      ui.done()
      ui.row(nil, 0.5, "fill"); ui.label("Status"); i = i + 1; note(i); ui.statusbar("All good"); i = i + 1; note(i); ui.done()
    end
    ui.done()
  end
  ui.done()
  ui.finish()
  return i
end

-- ------------------------------------------------------------------ straight through ffi.C

local raw = {}
for c = 1, COLUMNS do
  local v = values[c]
  raw[c] = { name = ffi.new("char[256]", v.name), volume = ffi.new("float[1]", v.volume),
             count = ffi.new("int[1]", v.count), pick = ffi.new("int[1]", v.pick - 1),
             kind = ffi.new("int[1]", v.kind - 1), level = ffi.new("float[1]", v.level),
             on = ffi.new("bool[1]", v.on), fast = ffi.new("bool[1]", v.fast) }
end
local JOINED = table.concat(CHOICES, ";")

local function drawRaw()
  local p = placed
  local i = 0
  for c = 1, COLUMNS do
    local v = raw[c]
    C.GuiLabel(p[i + 1], "Name");   C.GuiTextBox(p[i + 2], v.name, 256, false)
    C.GuiLabel(p[i + 3], "Volume"); C.GuiSlider(p[i + 4], nil, nil, v.volume, 0, 1)
    C.GuiLabel(p[i + 5], "Count");  C.GuiValueBox(p[i + 6], nil, v.count, 0, 100, false)
    C.GuiLabel(p[i + 7], "Colour"); C.GuiComboBox(p[i + 8], JOINED, v.pick)
    C.GuiLabel(p[i + 9], "Kind");   C.GuiDropdownBox(p[i + 10], JOINED, v.kind, false)
    C.GuiLabel(p[i + 11], "Level"); C.GuiProgressBar(p[i + 12], nil, nil, v.level, 0, 1)
    C.GuiCheckBox(p[i + 13], "Enabled", v.on)
    C.GuiToggle(p[i + 14], "Fast", v.fast)
    C.GuiButton(p[i + 15], "Apply"); C.GuiButton(p[i + 16], "Reset"); C.GuiButton(p[i + 17], "Cancel")
    C.GuiLabelButton(p[i + 18], "Help")
    C.GuiLabel(p[i + 19], "Status"); C.GuiStatusBar(p[i + 20], "All good")
    i = i + 20
  end
  return i
end

-- ------------------------------------------------------------------ measuring

C.SetTraceLogLevel(api.LOG_WARNING)
C.InitWindow(900, 560, "dravel ui layer bench")
C.SetTargetFPS(0)

local function frame(draw)
  C.BeginDrawing()
  C.ClearBackground(api.RAYWHITE)
  local t0 = cpu()
  local n = draw()
  local t1 = cpu()
  C.EndDrawing()
  return t1 - t0, n
end

local _, controls = frame(drawLayer)
assert(drawRaw() == controls, "the two forms differ")

local layerT, rawT = {}, {}
for f = 1, warmup + frames do
  local a, b
  if f % 2 == 0 then a = frame(drawLayer); b = frame(drawRaw) else b = frame(drawRaw); a = frame(drawLayer) end
  if f > warmup then layerT[#layerT + 1], rawT[#rawT + 1] = a, b end
end
table.sort(layerT); table.sort(rawT)
local function median(t) return t[math.floor(#t / 2) + 1] end

collectgarbage("collect")
collectgarbage("stop")
local before = collectgarbage("count")
for _ = 1, frames do
  C.BeginDrawing(); C.ClearBackground(api.RAYWHITE); drawLayer(); C.EndDrawing()
end
local garbage = (collectgarbage("count") - before) * 1024 / frames
collectgarbage("restart")

C.CloseWindow()
print(string.format("uilayer frames=%d controls=%d layer_ms=%.4f raw_ms=%.4f ratio=%.3f garbage_bytes_per_frame=%.1f",
  frames, controls, median(layerT), median(rawT), median(layerT) / median(rawT), garbage))
