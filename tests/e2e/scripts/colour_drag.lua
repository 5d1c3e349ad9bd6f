-- A colour picker (panel at 20,20 200x150, hue bar right of it) and an alpha
-- bar (20,200 200x20) under real pointer drags; prints the values each time
-- the left button goes up: "released <r> <g> <b> <alpha>".
local d = require "driven"
local ffi = require "ffi"
ffi.cdef [[
bool IsMouseButtonReleased(int button);
int GuiColorPicker(Rectangle bounds, const char *text, Color *color);
int GuiColorBarAlpha(Rectangle bounds, const char *text, float *alpha);
]]
local C = ffi.C
local color = ffi.new("Color", 255, 0, 0, 255)
local alpha = ffi.new("float[1]", 0.5)
d.run(400, 300, function()
  C.GuiColorPicker(ffi.new("Rectangle", 20, 20, 200, 150), nil, color)
  C.GuiColorBarAlpha(ffi.new("Rectangle", 20, 200, 200, 20), nil, alpha)
  if C.IsMouseButtonReleased(0) then
    print(string.format("released %d %d %d %.2f", color.r, color.g, color.b, alpha[0]))
  end
end, 60 * 60)
