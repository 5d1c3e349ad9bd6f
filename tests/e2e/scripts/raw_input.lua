-- Reports real pointer clicks as the graphics library sees them; driven.lua
-- reports the wheel.
local d = require "driven"
local ffi = require "ffi"
local C = ffi.C
d.run(300, 200, function()
  if C.IsMouseButtonReleased(0) then local p = C.GetMousePosition(); print(string.format("click %d %d", p.x, p.y)) end
end, 600)
