-- GuiDrawIcon in a real (hidden) window: the pixels of a built-in icon at
-- pixel size 2, and of an icon patched through GuiGetIcons.
local t = require "support"
local ffi, C = t.ffi, t.C

t.open(160, 120, "icons")
local icons = C.GuiGetIcons()
icons[300 * 8] = 1  -- icon 300: one pixel at its top left

local img = t.pixels_after(function()
  C.ClearBackground(t.color(255, 255, 255))
  C.GuiDrawIcon(121, 10, 20, 2, t.color(200, 0, 0))
  C.GuiDrawIcon(300, 100, 60, 4, t.color(0, 0, 200))
end)

local function is(x, y, r, g, b, what)
  local pr, pg, pb = t.pixel(img, x, y)
  t.eq(string.format("%d,%d,%d", pr, pg, pb), string.format("%d,%d,%d", r, g, b), what)
end

-- Up arrow: row 8 spans columns 3-11, row 9 columns 2-12 (2x2 screen pixels each).
is(10 + 3 * 2, 20 + 8 * 2, 200, 0, 0, "row 8, column 3")
is(10 + 11 * 2 + 1, 20 + 8 * 2 + 1, 200, 0, 0, "row 8, column 11")
is(10 + 2 * 2, 20 + 8 * 2, 255, 255, 255, "row 8, column 2")
is(10 + 2 * 2, 20 + 9 * 2, 200, 0, 0, "row 9, column 2")
is(10 + 13 * 2, 20 + 9 * 2, 255, 255, 255, "row 9, column 13")
is(10 + 7 * 2, 20 + 4 * 2, 200, 0, 0, "tip of the arrow")

-- 36 set bits, 4 screen pixels each, and nothing outside the 32x32 square.
local red = 0
for y = 10, 60 do
  for x = 0, 50 do
    local r, g, b = t.pixel(img, x, y)
    if r == 200 and g == 0 and b == 0 then
      red = red + 1
      assert(x >= 10 and x < 42 and y >= 20 and y < 52, "red pixel outside the icon")
    end
  end
end
t.eq(red, 36 * 4, "red pixels")

-- The patched icon: a 4x4 square at (100, 60).
is(100, 60, 0, 0, 200, "patched icon, first pixel")
is(103, 63, 0, 0, 200, "patched icon, last pixel")
is(104, 60, 255, 255, 255, "right of the patched pixel")
is(100, 64, 255, 255, 255, "below the patched pixel")

C.UnloadImage(img)
C.CloseWindow()
