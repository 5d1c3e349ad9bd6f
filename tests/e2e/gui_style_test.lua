-- The GUI's style table, icon codes, icon table and text measuring, reached
-- through ffi.C the way scripts reach them; internal helpers are not reachable.
local t = require "support"
local ffi, C = t.ffi, t.C

-- Internal helpers, declared only to show that they do not resolve.
ffi.cdef [[
void GuiDrawText(const char *text, Rectangle bounds, int alignment, Color tint);
void GuiDrawRectangle(Rectangle rec, int borderWidth, Color borderColor, Color color);
int GuiScrollBar(Rectangle bounds, int value, int minValue, int maxValue);
]]

-- Before any window: the default style loads on first access, the font waits.
t.eq(C.GuiGetFont().texture.id, 0, "font before any style access")
t.eq(C.GuiGetStyle(0, 16), 10, "text size")
t.eq(bit.tohex(C.GuiGetStyle(0, 0)), "838383ff", "border colour")
t.eq(C.GuiGetStyle(2, 12), 2, "button border width")
t.eq(C.GuiGetStyle(14, 19), 16, "scroll slider size")
t.eq(C.GuiGetStyle(16, 0), 0, "slot outside the table")
t.eq(C.GuiGetTextWidth("abc"), 0, "width without a font")

-- Slot 0 base properties reach every slot; extended ones stay in slot 0.
C.GuiSetStyle(0, 12, 3)
for slot = 0, 15 do t.eq(C.GuiGetStyle(slot, 12), 3, "border width of slot " .. slot) end
C.GuiSetStyle(0, 16, 20)
t.eq(C.GuiGetStyle(0, 16), 20, "text size in slot 0")
t.eq(C.GuiGetStyle(4, 16), 16, "slider width untouched")
C.GuiLoadStyleDefault()
t.eq(C.GuiGetStyle(5, 12), 1, "default border width back")

-- Icon codes and the icon table.
t.eq(ffi.string(C.GuiIconText(7, "Save")), "#007#Save", "icon text")
t.eq(ffi.string(C.GuiIconText(128, nil)), "#128#", "icon code")
local icons = C.GuiGetIcons()
t.eq(bit.tohex(icons[121 * 8 + 4]), "1ffc0ff8", "word 4 of the up arrow")
t.eq(icons[0], 0, "icon 0 is empty")

-- With a window the default font is installed and text measures as the
-- graphics library measures it, plus the spacing after the last glyph.
t.open(200, 100, "style")
C.GuiLoadStyleDefault()
t.eq(C.GuiGetFont().texture.id, C.GetFontDefault().texture.id, "GUI font is the default font")
local m = C.MeasureTextEx(C.GetFontDefault(), "Hello", 10, 1)
t.eq(C.GuiGetTextWidth("Hello"), math.floor(m.x) + 1, "width of Hello")
t.eq(C.GuiGetTextWidth("#005#Hello"), C.GuiGetTextWidth("Hello") + 20, "icon allowance")
t.eq(C.GuiGetTextWidth("Hi\nHello"), C.GuiGetTextWidth("Hello"), "widest line")

-- Internal helpers are not exported; exported functions are.
for _, name in ipairs { "GuiDrawText", "GuiDrawRectangle", "GuiScrollBar" } do
  local ok = pcall(function() return C[name] end)
  t.eq(ok, false, name .. " reachable")
end
t.eq(pcall(function() return C.GuiGetTextWidth end), true, "GuiGetTextWidth reachable")
C.CloseWindow()
