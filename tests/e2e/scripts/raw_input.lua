-- Reports real pointer clicks and wheel steps as the graphics library sees them.
local d = require "driven"
local ffi = require "ffi"
local C = ffi.C
d.run(300, 200, function()
  if C.IsMouseButtonReleased(0) then local p = C.GetMousePosition(); print(string.format("click %d %d", p.x, p.y)) end
  local w = C.GetMouseWheelMove(); if w ~= 0 then print("wheel " .. w) end
end, 600)
