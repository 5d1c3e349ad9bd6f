-- Every control dravel.ui draws at a caller's rectangle gives the same pixels
-- as the declared call at that rectangle. The layer calls the controls through
-- its own function pointers (the rectangle travelling as two doubles on
-- x86-64 Linux), so a parameter list out of step with the header or a
-- rectangle whose bits change on the way shows here. Each case is
-- drawn for enough frames that LuaJIT compiles the layer's calls.
local t = require "support"
local ffi, C = t.ffi, t.C
local ui = require "dravel.ui"

ffi.cdef "int memcmp(const void *a, const void *b, size_t n);"

t.open(400, 300, "ui calls")
local WHITE = t.color(255, 255, 255)
local ITEMS = { "One", "Two", "Three" }
local ptrs = ffi.new("const char *[3]", ITEMS)
local int, float, bool = ffi.new("int[1]"), ffi.new("float[1]"), ffi.new("bool[1]")
local text, vec, color = ffi.new("char[256]"), ffi.new("Vector2[1]"), ffi.new("Color[1]")
local scrollIndex, focus = ffi.new("int[1]"), ffi.new("int[1]")

-- Fractions, negative coordinates, a negative zero, and a y that is a NaN
-- (the layer hands that one to the declared call).
local RECTS = {
  t.rect(20.5, 30.25, 180.75, 40.5),
  t.rect(-7, 0, 250, 33),
  t.rect(0, -0.0, 120, 60),
}
local nan = ffi.new("union { float f; uint32_t u; }")
nan.u = 0x7fff0000
RECTS[4] = t.rect(12, nan.f, 100, 30)

-- name, through the layer, through the declared call (r: the rectangle)
local CASES = {
  { "label", function(r) ui.label("Label text", r) end, function(r) C.GuiLabel(r, "Label text") end },
  { "line", function(r) ui.line("Line", r) end, function(r) C.GuiLine(r, "Line") end },
  { "button", function(r) ui.button("Press", r) end, function(r) C.GuiButton(r, "Press") end },
  { "labelbutton", function(r) ui.labelbutton("Link", r) end, function(r) C.GuiLabelButton(r, "Link") end },
  { "statusbar", function(r) ui.statusbar("Status", r) end, function(r) C.GuiStatusBar(r, "Status") end },
  { "dummy", function(r) ui.dummy("Dummy", r) end, function(r) C.GuiDummyRec(r, "Dummy") end },
  { "toggle", function(r) ui.toggle("On", true, r) end,
    function(r) bool[0] = true; C.GuiToggle(r, "On", bool) end },
  { "checkbox", function(r) ui.checkbox("Check", true, r) end,
    function(r) bool[0] = true; C.GuiCheckBox(r, "Check", bool) end },
  { "togglegroup", function(r) ui.togglegroup(ITEMS, 2, r) end,
    function(r) int[0] = 1; C.GuiToggleGroup(r, "One;Two;Three", int) end },
  { "toggleslider", function(r) ui.toggleslider(ITEMS, 3, r) end,
    function(r) int[0] = 2; C.GuiToggleSlider(r, "One;Two;Three", int) end },
  { "combobox", function(r) ui.combobox(ITEMS, 2, r) end,
    function(r) int[0] = 1; C.GuiComboBox(r, "One;Two;Three", int) end },
  { "dropdown", function(r) ui.dropdown(ITEMS, 2, r) end,
    function(r) int[0] = 1; C.GuiDropdownBox(r, "One;Two;Three", int, false) end },
  { "tabs", function(r) ui.tabs(ITEMS, 2, r) end,
    function(r) int[0] = 1; C.GuiTabBarEx(r, ptrs, 3, 0, int, 0) end },
  { "listview", function(r) ui.listview(ITEMS, 2, r) end,
    function(r) int[0], scrollIndex[0], focus[0] = 1, 0, -1; C.GuiListViewEx(r, ptrs, 3, scrollIndex, int, focus) end },
  { "slider", function(r) ui.slider(0.25, 0, 1, r) end,
    function(r) float[0] = 0.25; C.GuiSlider(r, nil, nil, float, 0, 1) end },
  { "sliderbar", function(r) ui.sliderbar(7, 0, 10, r) end,
    function(r) float[0] = 7; C.GuiSliderBar(r, nil, nil, float, 0, 10) end },
  { "progressbar", function(r) ui.progressbar(0.5, 0, 2, r) end,
    function(r) float[0] = 0.5; C.GuiProgressBar(r, nil, nil, float, 0, 2) end },
  { "textbox", function(r) ui.textbox("Some text", r) end,
    function(r) ffi.copy(text, "Some text"); C.GuiTextBox(r, text, 256, false) end },
  { "valuebox", function(r) ui.valuebox(42, 0, 100, r) end,
    function(r) int[0] = 42; C.GuiValueBox(r, nil, int, 0, 100, false) end },
  { "spinner", function(r) ui.spinner(-3, -10, 10, r) end,
    function(r) int[0] = -3; C.GuiSpinner(r, nil, int, -10, 10, false) end },
  { "floatbox", function(r) ui.floatbox(1.5, r) end,
    function(r) ffi.copy(text, "1.5"); float[0] = 1.5; C.GuiValueBoxFloat(r, nil, text, float, false) end },
  { "colorpanel", function(r) ui.colorpanel(0x3366ccff, r) end,
    function(r) color[0] = t.color(0x33, 0x66, 0xcc); C.GuiColorPanel(r, nil, color) end },
  { "colorpicker", function(r) ui.colorpicker(0xcc6633ff, r) end,
    function(r) color[0] = t.color(0xcc, 0x66, 0x33); C.GuiColorPicker(r, nil, color) end },
  { "huebar", function(r) ui.huebar(120, r) end,
    function(r) float[0] = 120; C.GuiColorBarHue(r, nil, float) end },
  { "alphabar", function(r) ui.alphabar(0.5, r) end,
    function(r) float[0] = 0.5; C.GuiColorBarAlpha(r, nil, float) end },
  { "gridlines", function(r) ui.gridlines(10, 2, r) end,
    function(r) C.GuiGrid(r, nil, 10, 2, vec) end },
  { "messagebox", function(r) ui.messagebox("Title", "Message", "Yes;No", r) end,
    function(r) C.GuiMessageBox(r, "Title", "Message", "Yes;No", int) end },
  { "textinputbox", function(r) ui.textinputbox("Title", "Message", "Ok", "typed", r) end,
    function(r) ffi.copy(text, "typed"); C.GuiTextInputBox(r, "Title", "Message", text, 256, "Ok", int, nil) end },
  { "group", function(r) ui.group("Group", nil, r); ui.done() end, function(r) C.GuiGroupBox(r, "Group") end },
  { "panel", function(r) ui.panel("Panel", nil, r); ui.done() end, function(r) C.GuiPanel(r, "Panel") end },
  { "window", function(r) ui.window("Window", nil, r); ui.done() end, function(r) C.GuiWindowBox(r, "Window") end },
}

local function screen(draw)
  C.BeginDrawing()
  C.ClearBackground(WHITE)
  draw()
  C.EndDrawing()
end

local function shot(draw)
  local img = t.pixels_after(function() C.ClearBackground(WHITE); draw() end)
  local size = img.width * img.height * 4   -- LoadImageFromScreen: 8-bit RGBA
  return img, size
end

local differ = {}
for _, case in ipairs(CASES) do
  local name, layer, raw = case[1], case[2], case[3]
  for i, r in ipairs(RECTS) do
    local function throughLayer() ui.begin(); layer(r); ui.finish() end
    for _ = 1, 30 do screen(throughLayer) end
    local a, size = shot(throughLayer)
    local b = shot(function() raw(r) end)
    if C.memcmp(a.data, b.data, size) ~= 0 then differ[#differ + 1] = name .. " at rectangle " .. i end
    C.UnloadImage(a); C.UnloadImage(b)
  end
end
C.CloseWindow()
t.eq(table.concat(differ, ", "), "", "controls whose pixels differ from the declared call's")
