-- A script opens a hidden window, draws, and reads the pixels back.
local t = require "support"
local C = t.C

t.open(320, 200, "pixels")
local img = t.pixels_after(function()
  C.ClearBackground(t.color(10, 20, 30))
  C.DrawRectangle(40, 50, 30, 20, t.color(250, 100, 0))
end)
local function check(x, y, r, g, b)
  local pr, pg, pb = t.pixel(img, x, y)
  t.eq(string.format("%d,%d,%d", pr, pg, pb), string.format("%d,%d,%d", r, g, b),
       string.format("pixel (%d,%d)", x, y))
end
check(40, 50, 250, 100, 0)      -- rectangle's first pixel
check(69, 69, 250, 100, 0)      -- rectangle's last pixel
check(70, 50, 10, 20, 30)       -- just right of it
check(40, 70, 10, 20, 30)       -- just below it
check(5, 5, 10, 20, 30)
C.UnloadImage(img)
C.CloseWindow()
