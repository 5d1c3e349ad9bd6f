-- ui_layer.lua: the cost of dravel.ui against the same controls called
-- straight through ffi.C.
--
--   dravel bench/ui_layer.lua time [FRAMES]
--   valgrind --tool=callgrind --zero-before=GetRandomValue --dump-before=SetRandomSeed \
--     dravel bench/ui_layer.lua count
--
-- One window, no frame cap, one form of 40 controls drawn two ways: through
-- the layer (layout, plain Lua values, kept text buffers), and through ffi.C
-- with the rectangles the layer chose in the first frame, the same texts and
-- values in caller-held FFI records. Both first run for WARMUP frames each, so
-- that the JIT has compiled what it will compile.
--
-- time: FRAMES rounds, each with three frames: the layer's form alone, the raw
--   form alone (caches cold after the buffer swap, whose software rasteriser
--   under Xvfb evicts them), in alternating order; then both forms drawn once
--   untimed and again timed, in alternating order (caches warm). The CPU time
--   of this thread around each form; medians. Then, with the collector
--   stopped and the JIT off and flushed (so that every allocation of the
--   layer's code counts, none is sunk by a trace, and the traces LuaJIT makes
--   do not), the memory the layer's frames allocate. Prints: uilayer time frames=N controls=N cold_layer_ms=...
--   cold_raw_ms=... cold_ratio=... warm_layer_ms=... warm_raw_ms=...
--   warm_ratio=... garbage_bytes_per_frame=...
-- count: under callgrind, ROUNDS rounds of three regions, each in a frame of
--   its own between a call of GetRandomValue (counters zeroed) and one of
--   SetRandomSeed (counters dumped): nothing (the cost of the two calls), the
--   layer's form, the raw form. Prints the regions in order as one line
--   (uilayer order NAME ...); callgrind writes one profile per region, in
--   that order, after the one that InitWindow's own SetRandomSeed ends.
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

local mode = arg[1] or "time"
assert(mode == "time" or mode == "count", "usage: ui_layer.lua time [FRAMES] | count")
local frames = tonumber(arg[2]) or 300
local WARMUP, ROUNDS = 300, 2
local COLUMNS = 2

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

-- One frame around draw (nil: an empty frame); returns draw's CPU time in ms.
local function frame(draw)
  C.BeginDrawing()
  C.ClearBackground(api.RAYWHITE)
  local t0 = cpu()
  draw()
  local t1 = cpu()
  C.EndDrawing()
  return t1 - t0
end

local function timed(draw)
  local t0 = cpu()
  draw()
  return cpu() - t0
end

frame(drawLayer)
R = false
local controls = #placed
assert(drawRaw() == controls, "the two forms differ")
for _ = 1, WARMUP do frame(drawLayer); frame(drawRaw) end

if mode == "count" then
  local function nothing() end
  local order = {}
  for _ = 1, ROUNDS do
    for _, region in ipairs { { "empty", nothing }, { "layer", drawLayer }, { "raw", drawRaw } } do
      C.BeginDrawing()
      C.ClearBackground(api.RAYWHITE)
      C.GetRandomValue(0, 0)
      region[2]()
      C.SetRandomSeed(1)
      C.EndDrawing()
      order[#order + 1] = region[1]
    end
  end
  C.CloseWindow()
  print(string.format("uilayer order %s", table.concat(order, " ")))
  print(string.format("uilayer controls=%d", controls))
  return
end

-- Both forms measured by `measure`, the layer's first on even rounds.
local function pair(f, measure)
  if f % 2 == 0 then
    local layer = measure(drawLayer)
    return layer, measure(drawRaw)
  end
  local raw = measure(drawRaw)
  return measure(drawLayer), raw
end

local coldLayer, coldRaw, warmLayer, warmRaw = {}, {}, {}, {}
for f = 1, frames do
  coldLayer[f], coldRaw[f] = pair(f, frame)
  C.BeginDrawing()
  C.ClearBackground(api.RAYWHITE)
  drawLayer(); drawRaw()
  warmLayer[f], warmRaw[f] = pair(f, timed)
  C.EndDrawing()
end
local function median(t) table.sort(t); return t[math.floor(#t / 2) + 1] end
local cl, cr, wl, wr = median(coldLayer), median(coldRaw), median(warmLayer), median(warmRaw)

local function plain()
  C.BeginDrawing(); C.ClearBackground(api.RAYWHITE); drawLayer(); C.EndDrawing()
end
jit.off()
jit.flush()
for _ = 1, 10 do plain() end                  -- whatever the interpreter sets up once
collectgarbage("collect")
collectgarbage("stop")
-- A full collection halves a Lua stack it finds mostly unused, and the frames after it grow it back
-- once (about 1 KB, whatever the number of frames): a first round of frames absorbs that, and the
-- second is counted.
for _ = 1, frames do plain() end
local before = collectgarbage("count")
for _ = 1, frames do plain() end
local garbage = (collectgarbage("count") - before) * 1024 / frames
collectgarbage("restart")
jit.on()

C.CloseWindow()
print(string.format("uilayer time frames=%d controls=%d cold_layer_ms=%.4f cold_raw_ms=%.4f cold_ratio=%.3f "
  .. "warm_layer_ms=%.4f warm_raw_ms=%.4f warm_ratio=%.3f garbage_bytes_per_frame=%.1f",
  frames, controls, cl, cr, cl / cr, wl, wr, wl / wr, garbage))
