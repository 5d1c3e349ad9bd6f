-- ui_layer.lua: the cost of dravel.ui against the same controls called
-- straight through ffi.C.
--
--   dravel bench/ui_layer.lua [FRAMES]
--
-- One window, no frame cap. Frames alternate between two ways of drawing the
-- same form of 40 controls: through the layer (layout, plain Lua values,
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

-- The rectangles of the first layer frame, for the raw frames: `if R then mark() end`
-- after each control records them then, and costs one test afterwards.
local placed, R = {}, true
local function mark() placed[#placed + 1] = ffi.new("Rectangle", ui.last()) end

local function drawLayer()
  ui.begin()
  ui.row(nil, 0.5, "fill")
  for c = 1, COLUMNS do
    local v = values[c]
    ui.column()
    ui.row(nil, 0.35, "fill")
    ui.label("Name"); if R then mark() end
    v.name = ui.textbox(v.name); if R then mark() end
    ui.done()
    ui.row(nil, 0.35, "fill")
    ui.label("Volume"); if R then mark() end
    v.volume = ui.slider(v.volume, 0, 1); if R then mark() end
    ui.done()
    ui.row(nil, 0.35, "fill")
    ui.label("Count"); if R then mark() end
    v.count = ui.valuebox(v.count, 0, 100); if R then mark() end
    ui.done()
    ui.row(nil, 0.35, "fill")
    ui.label("Colour"); if R then mark() end
    v.pick = ui.combobox(CHOICES, v.pick); if R then mark() end
    ui.done()
    ui.row(nil, 0.35, "fill")
    ui.label("Kind"); if R then mark() end
    v.kind = ui.dropdown(CHOICES, v.kind); if R then mark() end
    ui.done()
    ui.row(nil, 0.35, "fill")
    ui.label("Level"); if R then mark() end
    ui.progressbar(v.level, 0, 1); if R then mark() end
    ui.done()
    v.on = ui.checkbox("Enabled", v.on); if R then mark() end
    v.fast = ui.toggle("Fast", v.fast); if R then mark() end
    ui.row()
    ui.button("Apply"); if R then mark() end
    ui.button("Reset"); if R then mark() end
    ui.button("Cancel"); if R then mark() end
    ui.labelbutton("Help"); if R then mark() end
    ui.done()
    ui.row(nil, 0.5, "fill")
    ui.label("Status"); if R then mark() end
    ui.statusbar("All good"); if R then mark() end
    ui.done()
    ui.done()
  end
  ui.done()
  ui.finish()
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
  draw()
  local t1 = cpu()
  C.EndDrawing()
  return t1 - t0
end

frame(drawLayer)
R = false
local controls = #placed
assert(drawRaw() == controls, "the two forms differ")

-- Warm: both forms in one frame, in alternating order, each timed alone.
-- Cold: each form in a frame of its own, right after the buffer swap (whose
-- software rasteriser under Xvfb leaves the processor's caches cold).
local warmLayer, warmRaw, coldLayer, coldRaw = {}, {}, {}, {}
local function timed(draw)
  local t0 = cpu()
  draw()
  return cpu() - t0
end
for f = 1, warmup + frames do
  C.BeginDrawing()
  C.ClearBackground(api.RAYWHITE)
  local a, b
  if f % 2 == 0 then a = timed(drawLayer); b = timed(drawRaw) else b = timed(drawRaw); a = timed(drawLayer) end
  C.EndDrawing()
  local c, d
  if f % 2 == 0 then c = frame(drawLayer); d = frame(drawRaw) else d = frame(drawRaw); c = frame(drawLayer) end
  if f > warmup then
    warmLayer[#warmLayer + 1], warmRaw[#warmRaw + 1] = a, b
    coldLayer[#coldLayer + 1], coldRaw[#coldRaw + 1] = c, d
  end
end
local function median(t) table.sort(t); return t[math.floor(#t / 2) + 1] end
local wl, wr, cl, cr = median(warmLayer), median(warmRaw), median(coldLayer), median(coldRaw)

collectgarbage("collect")
collectgarbage("stop")
local before = collectgarbage("count")
for _ = 1, frames do
  C.BeginDrawing(); C.ClearBackground(api.RAYWHITE); drawLayer(); C.EndDrawing()
end
local garbage = (collectgarbage("count") - before) * 1024 / frames
collectgarbage("restart")

C.CloseWindow()
print(string.format("uilayer frames=%d controls=%d layer_ms=%.4f raw_ms=%.4f ratio=%.3f "
  .. "cold_layer_ms=%.4f cold_raw_ms=%.4f cold_ratio=%.3f garbage_bytes_per_frame=%.1f",
  frames, controls, wl, wr, wl / wr, cl, cr, cl / cr, garbage))
