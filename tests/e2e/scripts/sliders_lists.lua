-- A slider above a second slider and a list view, driven by real pointer
-- events: prints every change of the first slider's value, the list's scroll
-- index and its selection, and the whole state whenever the left button is
-- released.
local d = require "driven"
local ffi = require "ffi"
ffi.cdef [[
bool IsMouseButtonReleased(int button);
int GuiSlider(Rectangle bounds, const char *textLeft, const char *textRight, float *value, float minValue, float maxValue);
int GuiListViewEx(Rectangle bounds, const char **text, int count, int *scrollIndex, int *active, int *focus);
]]
local C = ffi.C

local slider = ffi.new("Rectangle", 100, 40, 200, 20)
local second = ffi.new("Rectangle", 100, 70, 200, 20)
local list = ffi.new("Rectangle", 100, 100, 200, 100)

local value, other = ffi.new("float[1]", 0), ffi.new("float[1]", 30)
local scroll, active, focus = ffi.new("int[1]", 0), ffi.new("int[1]", -1), ffi.new("int[1]", -1)
local names = {}
for i = 0, 9 do names[i + 1] = "item " .. i end
local items = ffi.new("const char *[10]", names)

local lastScroll = 0
d.run(400, 300, function()
  if C.GuiSlider(slider, "min", "max", value, 0, 100) == 2 then print(string.format("slider %.3f", value[0])) end
  C.GuiSlider(second, nil, nil, other, 0, 100)
  if C.GuiListViewEx(list, items, 10, scroll, active, focus) == 2 then print("active " .. active[0]) end
  if scroll[0] ~= lastScroll then lastScroll = scroll[0]; print("scroll " .. lastScroll) end
  if C.IsMouseButtonReleased(0) then
    print(string.format("release slider=%.3f second=%.3f focus=%d active=%d", value[0], other[0], focus[0], active[0]))
  end
end)
